/*
 * Supplies what the shared comment list leaves open for party and hometown articles: the empty
 * view, the rule for the last page, the notice on leaving and the analytics event before sending.
 * The last two depend on objectType, and other kinds get neither.
 */
#include "app/article/view/comment/RurIviduReplyViewController.h"

#include "app/article/view/comment/ArticlePageParts.h"
#include "app/screen/widget/EmptyView.h"
#include "app/service/log/UMengAnalysisManager.h"
#include "app/service/model/PageRows.h"

using pf::ui::Rect;

void RurIviduReplyViewController::buildEmptyView() {
    // Takes the table's frame, so the table must be built before this runs.
    const Rect frame = mTableView->frame();
    std::weak_ptr<pf::ui::ViewController> weak = weak_from_this();
    auto empty = article_parts::installEmptyView(*this, Rect{0, frame.origin.y, view()->bounds().size.width, frame.size.height},
                                                  "暂无评论", [this, weak] {
                                                      if (weak.lock()) emptyViewClick();
                                                  });
    empty->setHidden(true);
}

void RurIviduReplyViewController::pagesAnswered(const Pages& pages) {
    // An empty first page alone does not set the flag. With 20 comments in pages of 10, an empty
    // third page would, though isLoadingFinish may stop sooner by the total.
    lastPageEnded = pages.size() > 1 && page_rows::rowsOf<GetCommentInfo, GetCommentItem>({pages.back()}).empty();
}

const char* RurIviduReplyViewController::leavingNotice() const {
    if (objectType == CommentObjectType::kPartyArticle) return kPartyNeedUpdate;
    if (objectType == CommentObjectType::kHometownArticle) return kHometownNeedUpdate;
    return nullptr;
}

void RurIviduReplyViewController::willSendComment() {
    if (objectType == CommentObjectType::kPartyArticle) UMengAnalysisManager::sharedInstance().analysisEvent(5005);
    else if (objectType == CommentObjectType::kHometownArticle) UMengAnalysisManager::sharedInstance().analysisEvent(5006);
}
