/*
 * Builds, fills and measures an answer row, and runs the deletion of its answer. fill works on a
 * row that may have shown another answer before, so it sets again whatever depends on the answer,
 * and it leaves the final height in rowHeight for the table. A deletion goes from the sheet
 * through a delay to a request, and its result comes back to ApiRoutine. From the confirmation
 * until endDeleting the row holds a reference to itself, so each way out of a deletion has to
 * reach endDeleting.
 */
#include "app/qa/view/question/QAAnswerCell.h"

#include "app/qa/util/QAMeasure.h"
#include "app/qa/util/QARelativeTime.h"
#include "app/qa/view/editor/MyQACreateCtrl.h"
#include "app/screen/widget/BaseActionSheet.h"
#include "app/service/util/PubFunction.h"
#include "app/shell/ColorScheme.h"
#include "app/shell/CommonData.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/framework/TipCenter.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextMetrics.h"

using pf::fw::MessageState;
using pf::ui::Color;
using pf::ui::Rect;

namespace {

std::shared_ptr<pf::ui::Image> answerCellStyled(const char* name) { return pf::ui::Image::named(CommonData::chgResourceName(name)); }

std::shared_ptr<pf::ui::Label> label(Rect frame, std::uint32_t colour) {
    auto made = pf::ui::make<pf::ui::Label>(frame);
    made->setFont(pf::ui::Font::systemFont(12));
    made->textColor = Color::hex(colour);
    made->setBackgroundColor(Color::clear());
    return made;
}

}  // namespace

QAAnswerCell::~QAAnswerCell() {
    // The cast picks the same Responder part that asObserver registered; the row has several base
    // classes, whose addresses can differ.
    if (myQADeleteModel) myQADeleteModel->removeObserver(static_cast<pf::fw::Responder*>(this));
}

// Shares ownership with the row while pointing at its Responder part, so no second owner is
// created.
std::shared_ptr<pf::fw::Responder> QAAnswerCell::asObserver() { return {shared(), static_cast<pf::fw::Responder*>(this)}; }

void QAAnswerCell::buildCommon(const Color& textColor) {
    registerHandler("ApiRoutine:", [this](pf::fw::Message& m) { ApiRoutine(static_cast<::ApiRoutine&>(m)); });
    setBackgroundColor(Color::whiteColor());
    selectionStyle = pf::ui::TableViewCellSelectionStyle::None;
    auto content = contentView();
    // The button callbacks hold this weak pointer beside a raw this. A strong one would let the
    // row's own buttons keep it alive for good.
    std::weak_ptr<pf::ui::View> weak = shared();

    LogoImage = pf::ui::make<pf::fw::CachingImageView>(Rect{15, 11.5, 30, 30});
    // Half of the 30 pt side, which makes the picture a circle; clipping is needed for the image
    // itself to be cut to it.
    LogoImage->layer().cornerRadius = 15;
    LogoImage->setClipsToBounds(true);
    LogoImage->setBackgroundColor(Color::rgba(1, 0.5, 0));
    LogoImage->contentMode = pf::ui::ContentMode::ScaleToFill;
    content->addSubview(LogoImage);
    logoBtn = pf::ui::make<pf::ui::Button>(LogoImage->frame());
    logoBtn->addTarget(
        this,
        [this, weak](pf::ui::Control&, pf::ui::ControlEvent) {
            if (!weak.lock()) return;
            if (auto screen = delegate.lock()) screen->logoBtnClick(*this);
        },
        pf::ui::ControlEventTouchUpInside);
    content->addSubview(logoBtn);

    NameLabel = label({57, 15, 80, 12}, 0x777777);
    discLabel = label({137, 15, 80, 12}, 0xB2B2B2);
    discLabel->setText("我");
    timeLable = label({155, 16, 150, 11}, 0xB2B2B2);
    timeLable->textAlignment = pf::ui::TextAlignment::Right;
    QAContent = pf::ui::make<pf::ui::Label>(Rect{57, 35.5, 248, 20});
    QAContent->setFont(pf::ui::Font::systemFont(15));
    QAContent->textColor = textColor;
    QAContent->setBackgroundColor(Color::clear());
    QAContent->numberOfLines = 0;
    QAContent->lineBreakMode = pf::ui::LineBreakMode::WordWrap;

    btnShowAll = pf::ui::make<pf::ui::Button>(Rect{47, 0, 85, 18});
    btnShowAll->setTitleColor(ColorScheme::sharedInstance().TabWordColor);
    btnShowAll->titleLabel().setFont(pf::ui::Font::systemFont(12));
    // Taken as top, left, bottom, right, the insets leave 50 by 12 pt of the 85 by 18 button for
    // the title and 7 by 8 pt near the right edge for the arrow image.
    btnShowAll->setTitleEdgeInsets({1.5, 0, 4.5, 35});
    btnShowAll->setImageEdgeInsets({6, 71, 4, 7});
    btnShowAll->addTarget(
        this,
        [this, weak](pf::ui::Control&, pf::ui::ControlEvent) {
            if (weak.lock()) showAllTapped();
        },
        pf::ui::ControlEventTouchUpInside);
    for (const auto& view : std::initializer_list<std::shared_ptr<pf::ui::View>>{NameLabel, discLabel, timeLable, QAContent, btnShowAll})
        content->addSubview(view);
}

// On an own answer the name label is as wide as its measured text, so that "我" can follow it
// directly; other names get a fixed 80 pt and "我" is hidden. The time moves with the row width: at
// 320 pt it starts at 144 for an own answer and at 155 for another's.
void QAAnswerCell::placeNameAndTime(double width) {
    Rect name = NameLabel->frame();
    name.size.width = own ? pf::ui::TextMetrics::sizeOf(NameLabel->text(), pf::ui::Font::systemFont(17), {247, 150},
                                                        pf::ui::LineBreakMode::TailTruncation).width
                          : 80;
    NameLabel->setFrame(name);
    Rect me = discLabel->frame();
    me.origin.x = name.maxX();
    discLabel->setFrame(me);
    discLabel->setHidden(!own);
    Rect time = timeLable->frame();
    time.origin.x = width - (own ? 176 : 165);
    timeLable->setFrame(time);
}

// Sets the texts first, then measures, then places the parts that depend on the height. The row's
// current width is kept, so it must be right before this is called.
void QAAnswerCell::fill(const EntityQAConteList3& answer, bool isShowAll, const std::optional<std::int64_t>& showAllCellTag) {
    own = answer.User && qa::isSignedInUser(answer.User->UserId);
    replyId = answer.Id;
    cellTag = answer.Id;
    const auto placeholder = answerCellStyled("common_userPic_defult");
    const std::string logo = answer.User ? answer.User->UserLogo.value_or("") : "";
    if (logo.empty()) {
        // Set directly, as there is nothing to fetch; it also replaces the picture of the answer
        // shown here before.
        LogoImage->setImage(placeholder);
    } else {
        LogoImage->GET(CommonData::sharedInstance().getFullQAUserLogo(logo), true, placeholder);
    }
    logoBtn->setEnabled(!own);
    NameLabel->setText(answer.User ? answer.User->UserName.value_or("") : "");
    timeLable->setText(qa::relativeTime(answer.CreateTime));
    const double width = frame().size.width;
    placeNameAndTime(width);

    QAContent->setText(answer.Content.value_or(""));
    Rect text = QAContent->frame();
    const double measured = pf::ui::TextMetrics::sizeOf(QAContent->text(), QAContent->font(), {text.size.width, 2000},
                                                        pf::ui::LineBreakMode::WordWrap).height;
    double extra = shortExtra();
    // The limit lies 4 pt above the collapsed height, so a text of 112 pt is shown whole instead
    // of being cut by 2 pt. With the default shortExtra, a 60 pt text gives a row of 60 + 54 =
    // 114.
    if (measured < kShortLimit) {
        text.size.height = measured;
        btnShowAll->setHidden(true);
    } else {
        // The flag alone is not enough: the id must match too, so an answer without an id stays
        // collapsed.
        const bool expanded = isShowAll && showAllCellTag && answer.Id && *showAllCellTag == *answer.Id;
        text.size.height = expanded ? measured : kCollapsedHeight;
        btnShowAll->setTitle(std::string(expanded ? "收起全文" : "显示全文"));
        btnShowAll->setImage(answerCellStyled(expanded ? "QA-detail-showBack" : "QA-detail-showAll"));
        btnShowAll->setHidden(false);
        Rect button = btnShowAll->frame();
        // For a collapsed text the bottom is 35.5 + 110 = 145.5, so the button starts at 150.5 and
        // ends at 168.5, inside the row height of 110 + 74 = 184.
        button.origin.y = text.maxY() + 5;
        btnShowAll->setFrame(button);
        extra = 74;
    }
    QAContent->setFrame(text);
    rowHeight = text.size.height + extra;
    setFrame({frame().origin.x, frame().origin.y, width, rowHeight});
    contentView()->setFrame({0, 0, width, rowHeight});
    // Comes last because the subclass places its parts by the final height, with the row and
    // content frames already set.
    layoutOwnParts(rowHeight);
}

void QAAnswerCell::showAllTapped() {
    // The row does not expand itself. The screen records the id and reloads the table, and fill
    // then picks the new height.
    if (auto screen = delegate.lock()) screen->showAll(cellTag);
}

void QAAnswerCell::deleteReply() {
    // Copied before the sheet opens, because fill overwrites replyId when the row is given another
    // answer.
    deletingReplyId_ = replyId;
    if (superview()) tipHost_ = superview()->shared();
    auto sheet = pf::ui::make<BaseActionSheet>(
        std::string("确定删除该回答吗？"),
        std::shared_ptr<pf::ui::ActionSheetDelegate>(shared(), static_cast<pf::ui::ActionSheetDelegate*>(this)),
        std::string("取消"), std::string("删除"));
    sheet->showInView(*this);
}

// A screen gone in the half second sends nothing.
void QAAnswerCell::actionSheet_clickedButtonAtIndex(pf::ui::ActionSheet&, int index) {
    if (index != 0) return;
    // From here the row owns itself, which keeps the raw this in the timer valid. The screen is
    // copied as well, since a reused row can be given a new delegate.
    keptWhileDeleting_ = shared();
    std::weak_ptr<QAAnswerCellDelegate> screen = delegate;
    pf::RunLoop::main().schedule(kDeleteDelay, [this, screen] {
        if (screen.lock()) deleteAction();
        else endDeleting();
    });
}

void QAAnswerCell::deleteAction() {
    // Detaches from the model of an earlier deletion, so that a late result from it no longer
    // reaches this row.
    if (myQADeleteModel) myQADeleteModel->removeObserver(static_cast<pf::fw::Responder*>(this));
    myQADeleteModel = pf::fw::Model::modelWithObserver<QADeleteModel>(asObserver());
    // "true" goes with the id of an answer; QuestionDetailScreen passes "false" with the id of a
    // question.
    myQADeleteModel->deleteData(deletingReplyId_, std::string("true"));
}

// The row may hold its own last reference: it is let go at the next turn of the loop, outside
// the handler or timer that ends the deletion.
void QAAnswerCell::endDeleting() {
    tipHost_.reset();
    // The move leaves the member empty, so a second call posts nothing. The row's reference lives
    // in the posted closure until the loop has run it.
    if (keptWhileDeleting_) pf::RunLoop::main().post([kept = std::move(keptWhileDeleting_)] {});
}

void QAAnswerCell::ApiRoutine(::ApiRoutine& routine) {
    // Messages that do not come from the current deletion model are ignored.
    if (!myQADeleteModel || routine.responder().get() != myQADeleteModel.get()) return;
    // Locked before endDeleting clears tipHost_, and held to the end so that the view outlives the
    // tips below. Without a host, the tip falls back to the present parent view, then to the row
    // itself.
    auto host = tipHost_.lock();
    pf::ui::View* tipView = host ? host.get() : superview() ? superview() : this;
    // Tied to the request being finished rather than to success or failure, so that the row is
    // also let go when neither branch below applies.
    if (routine.isFinished()) endDeleting();
    if (routine.state() == MessageState::Succeeded) {
        pf::fw::TipCenter::shared().presentSuccessTips("删除成功", tipView);
        auto& centre = pf::NotificationCenter::defaultCenter();
        // A detail screen that observes this reloads its answers, which is how the deleted row
        // leaves the table.
        centre.post(MyQACreateCtrl::kReplyListNeedToUpdate);
        centre.post(MyQACreateCtrl::kMyQAListNeedToUpdate);
    } else if (routine.state() == MessageState::Failed) {
        pf::fw::TipCenter::shared().presentFailureTips(PubFunction::isConnectNetWork() ? "删除失败" : offlineDeleteFailure(),
                                                       tipView);
    }
}
