/*
 * Adapts the general comment list to an article by overriding its hooks. Answered pages leave
 * their total in replyTotalCount as text, which headerText puts into the section header the next
 * time the table asks for one. Deleting takes two presses, tracked by clickDelete: the action
 * sheet handler arms it, and cancelling or the answer to the deletion clears it.
 */
#include "app/article/view/theory/ArticleReplyViewController.h"

#include "app/screen/widget/EmptyView.h"
#include "app/service/model/PageRows.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/TapGestureRecognizer.h"

using pf::ui::Rect;

ArticleReplyViewController::ArticleReplyViewController()
    : CommentListViewController({.visitorsLike = false, .serverRefusalText = false, .retriesFailedPage = false}) {}

void ArticleReplyViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    CommentListViewController::handleScreenSignal(signal);
    // The visitor's prompt may have signed a learner in meanwhile: own comments are theirs now.
    if (signal == pf::fw::ScreenSignal::WillAppear && userInfoModel) userInfoModel->loadCache();
}

void ArticleReplyViewController::buildEmptyView() {
    auto empty = emptyView();
    if (!empty) return;
    empty->setEmptyImg(std::string("article_null_list"), std::string("暂无评论"), std::nullopt);
    empty->textLab()->setFont(pf::ui::Font::systemFont(15));
    empty->textLab()->textColor = pf::ui::Color::rgba(1.0 / 3, 1.0 / 3, 1.0 / 3);
    // Covers the table's area, so mTableView must exist before this runs.
    empty->setFrame(Rect{0, mTableView->frame().origin.y, view()->bounds().size.width, mTableView->frame().size.height});
    empty->setHidden(true);
    // The tap handler is kept by a view the controller owns; a strong pointer in it would keep the
    // controller alive in a cycle. The lock keeps a late tap from using a controller that is gone.
    std::weak_ptr<pf::ui::ViewController> weak = weak_from_this();
    empty->addGestureRecognizer(std::make_shared<pf::ui::TapGestureRecognizer>(this, [this, weak](pf::ui::GestureRecognizer&) {
        if (weak.lock()) emptyViewClick();
    }));
    view()->bringSubviewToFront(empty.get());
}

void ArticleReplyViewController::pagesAnswered(const Pages& pages) {
    for (const auto& entity : pages) {
        auto page = std::dynamic_pointer_cast<GetCommentInfo>(entity);
        if (!page) continue;
        // Each page overwrites the total, so the last one wins; a missing total counts as 0.
        replyTotalCount = pf::format("%ld", page->TotalCount.value_or(0));
        // Compares addresses, which works because the loop takes the elements by reference. A lone
        // page leaves lastPageEnded untouched; from two pages on, only the last decides. Were
        // kPageSize 10, a last page of 4 rows would set it to true and a full one of 10 to false.
        if (&entity != &pages.back() || pages.size() < 2) continue;
        lastPageEnded = page_rows::rowsOf<GetCommentInfo, GetCommentItem>({entity}).size() < static_cast<std::size_t>(kPageSize);
    }
}

const char* ArticleReplyViewController::leavingNotice() const {
    return objectType == CommentObjectType::kTheoryArticle ? kDetailNeedUpdate : nullptr;
}

void ArticleReplyViewController::showStoredList() { mTableView->reloadData(); }

void ArticleReplyViewController::deleteAnswered(bool accepted) {
    // Cleared on refusal too, so the next attempt starts with a new confirmation; the rows are
    // fetched again only after success.
    clickDelete = false;
    if (accepted) QLTableViewDelegate_beginLoadData_Header();
}

std::string ArticleReplyViewController::headerText() const { return pf::format("全部评论(%@)", replyTotalCount); }

std::shared_ptr<pf::ui::View> ArticleReplyViewController::tableView_viewForHeaderInSection(pf::ui::TableView* table, int) {
    const double width = table ? table->frame().size.width : pf::ui::mainScreenBounds().size.width;
    auto header = pf::ui::make<pf::ui::View>(Rect{0, 0, width, kHeaderHeight});
    header->setBackgroundColor(pf::ui::Color::hex(0xF8F8F8));
    auto label = pf::ui::make<pf::ui::Label>(Rect{15, 0, width * 2 / 3, kHeaderHeight});
    label->setBackgroundColor(pf::ui::Color::clear());
    label->textColor = pf::ui::Color::hex(0x777777);
    label->setFont(pf::ui::Font::named("TrebuchetMS", 15));
    label->setText(headerText());
    header->addSubview(label);
    return header;
}

// Once confirmed, the sheet stays armed until the deletion is answered (deleteAnswered).
void ArticleReplyViewController::actionSheet_clickedButtonAtIndex(pf::ui::ActionSheet&, int index) {
    // Button 0 means two things: unarmed it asks for confirmation, armed it deletes. Without a
    // selected comment it does nothing. Button 1 only disarms.
    const bool selected = selectedComment() != nullptr;
    if (index == 0 && selected && !clickDelete) {
        clickDelete = true;
        // The return matters: clickDelete is now true, so going on would meet the next condition
        // and delete without confirmation.
        return showSheet(std::string(kConfirmTitle));
    }
    if (index == 0 && selected && clickDelete) return deleteSelected();
    if (index == 1 && clickDelete) clickDelete = false;
}
