/*
 * Runs the screen before an exercise: it shows the question count and best result, and starts,
 * continues, restarts or looks back at an attempt. CreateViews styles the outlets, then LoadData
 * asks the shared data centre for the best result and sets the buttons from exerciseStatus. A
 * button press sends a start request, and its successful reply pushes the answer screen. Replies
 * come back through the two data centre callbacks, so this screen must be the centre's delegate
 * while it waits. A notification from the answer view can close the screen.
 */
#include "app/question/answer/prepare/AnswerPrepareViewController.h"

#include <algorithm>
#include <cmath>

#include "app/question/answer/AnswerImages.h"
#include "app/question/answer/AnswerLayout.h"
#include "app/question/answer/prepare/AnswerPrepareLayout.h"
#include "app/question/answer/result/ProgressRing.h"
#include "app/question/answer/screen/AnswerViewController.h"
#include "app/question/store/AnswerStateStore.h"
#include "app/screen/extension/LabelAutoHeightAndWidth.h"
#include "app/shell/ColorScheme.h"
#include "platform/foundation/Format.h"
#include "platform/ui/LayoutRegistry.h"
#include "platform/ui/NavigationController.h"

namespace {

PF_REGISTER_LAYOUT(AnswerPrepareViewController::kLayout, answer_ui::buildPrepareLayout);

constexpr const char* kAnswerViewNotification = "AnswerView_msgCenter";

// The package carries no description the screen could show, so the area says how practice goes.
constexpr const char* kInfoText =
    "练习可以反复进行，系统记录你的最好成绩。\n"
    "中途离开后，可以继续上次练习；完成后，可以回顾上次练习的答题和解析，或重新练习。";

void styleButton(pf::ui::Button* button, const char* normal, const char* pressed) {
    if (!button) return;
    button->setBackgroundImage(answer_ui::stretched(normal));
    button->setBackgroundImage(answer_ui::stretched(pressed), pf::ui::ControlStateHighlighted);
}

void moveTopTo(pf::ui::View* view, double top) {
    if (!view) return;
    const auto frame = view->frame();
    view->setFrame(pf::ui::Rect(frame.origin.x, top, frame.size.width, frame.size.height));
}

// Sets the height to half a point and keeps position and width, whatever height the layout gave
// the line.
void thinLine(pf::ui::View* line) {
    if (!line) return;
    const auto frame = line->frame();
    line->setFrame(pf::ui::Rect(frame.origin.x, frame.origin.y, frame.size.width, 0.5));
}

void clearLabel(pf::ui::Label* label) {
    if (label) label->setBackgroundColor(pf::ui::Color::clear());
}

// An absent count shows as "--", so an unknown result can't be mistaken for a real 0.
void setCount(pf::ui::Label* label, const std::optional<std::int64_t>& count) {
    if (label) label->setText(count ? std::to_string(*count) : std::string("--"));
}

}  // namespace

std::shared_ptr<AnswerPrepareViewController> AnswerPrepareViewController::create() {
    auto screen = pf::fw::makeBoard<AnswerPrepareViewController>();
    screen->setNibName(std::string(kLayout));
    // dataCenter_ is set here and used without a null check in loadData and later, so the screen
    // has to be made through create().
    screen->dataCenter_ = QuestionDataCenterManager::sharedInstance();
    screen->dataCenter_->setDelegate(screen->selfAsDataDelegate());
    return screen;
}

// The screen is registered under its own address in loadData, and the same address removes it
// here.
AnswerPrepareViewController::~AnswerPrepareViewController() { pf::NotificationCenter::defaultCenter().removeObserver(this); }

// The returned pointer shares ownership of the screen but points at its delegate base.
std::shared_ptr<QuestionDataCenterManagerDelegate> AnswerPrepareViewController::selfAsDataDelegate() {
    return {shared_from_this(), static_cast<QuestionDataCenterManagerDelegate*>(this)};
}

void AnswerPrepareViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    switch (signal) {
    case pf::fw::ScreenSignal::CreateViews: createViews(); break;
    case pf::fw::ScreenSignal::LoadData: loadData(); break;
    default: break;
    }
}

void AnswerPrepareViewController::createViews() {
    view()->setBackgroundColor(pf::ui::Color::hex(0xF5F5F5));
    navigationView()->setTitle(std::string("练习"), std::nullopt);
    navigationView()->setLeftBtnTitle(std::nullopt, std::string("nav_back"), std::string("nav_back_hover"), 1);
    styleInfo();
    styleButtons();
    styleBestResult();
    styleHead();
}

void AnswerPrepareViewController::styleInfo() {
    if (auto* info = infoView.get()) info->setImage(answer_ui::stretched("common_bg_e8.jpg"));
    if (auto* label = infoLabel.get()) {
        clearLabel(label);
        label->setText(std::string("练习说明:"));
        label->textColor = pf::ui::Color::hex(0x999999);
        label->setFont(pf::ui::Font::systemFont(14));
    }
    auto* label = infoContentLabel.get();
    if (!label) return;
    clearLabel(label);
    label->textColor = pf::ui::Color::black();
    label->setFont(pf::ui::Font::systemFont(15));
    // Zero lifts the limit on lines, which the text with its line break needs. Font, line limit
    // and text must all be set before autoHeight, because the fitted height depends on them.
    label->numberOfLines = 0;
    label->setText(std::string(kInfoText));
    LabelAutoHeightAndWidth::autoHeight(label);
    // Read after the label has been fitted, so the scroll area's content ends exactly at the
    // label's bottom.
    if (auto* scroll = infoScrollView.get())
        scroll->setContentSize({scroll->frame().size.width, label->frame().origin.y + label->frame().size.height});
}

void AnswerPrepareViewController::styleButtons() {
    if (auto* mask = maskImageView.get()) mask->setImage(answer_ui::stretched("answer_btn_bg"));
    if (auto* practice = praticeButton.get()) {
        practice->setTitle(std::string("开始练习"));
        practice->setTitleColor(pf::ui::Color::hex(0x333333));
        practice->setBackgroundColor(pf::ui::Color::clear());
        moveTopTo(practice, 286);
    }
    // This is the starting look. updateAnswerStatus puts the other pair of images on the button
    // when the exercise is new or under way.
    styleButton(praticeButton.get(), "btn_white_rect", "btn_white_rect_hover");
    if (auto* explain = explainButton.get()) {
        explain->setTitle(std::string("回顾上次练习"));
        explain->setTitleColor(pf::ui::Color::whiteColor());
        explain->setBackgroundColor(pf::ui::Color::clear());
        moveTopTo(explain, 345);
    }
    styleButton(explainButton.get(), "btn_chakanjiexi_normal", "btn_chakanjiexi_click");
}

void AnswerPrepareViewController::styleBestResult() {
    if (auto* label = bestScoreLabel.get()) {
        label->setText(std::string("  最好成绩"));
        label->textColor = pf::ui::Color::hex(0x999999);
        label->setFont(pf::ui::Font::systemFont(12));
        label->setBackgroundColor(pf::ui::Color::hex(0xF5F5F5));
    }
    if (auto* picture = scoreImageView.get()) picture->setImage(answer_ui::image("answer_prepare_rate"));
    // Either outlet may be null: thinLine returns at once, and the image is set after a check.
    for (auto* separator : {rightCountSeparator.get(), wrongCountSeparator.get()}) {
        thinLine(separator);
        if (separator) separator->setImage(answer_ui::stretched("separator"));
    }
}

void AnswerPrepareViewController::styleHead() {
    if (auto* label = answerSubTitleLabel.get()) {
        clearLabel(label);
        label->setFont(pf::ui::Font::systemFont(14));
        label->textColor = pf::ui::Color::hex(0xFFFFFF);
    }
    clearLabel(precentLabel.get());
    clearLabel(correctRateLabel.get());
    if (auto* label = correctRateLabel.get()) label->setText(std::string("正确率"));
    if (auto* label = progressValueLabel.get()) {
        label->setFont(pf::ui::Font::systemFont(54));
        label->textColor = pf::ui::Color::whiteColor();
    }
    for (auto* line : {specLabel1.get(), specLabel2.get(), specLabel3.get()}) {
        thinLine(line);
        if (line) line->setBackgroundColor(pf::ui::Color::whiteColor());
    }
    if (auto* head = topBgView.get()) {
        head->setBackgroundColor(ColorScheme::sharedInstance().TabWordColor);
        // Same top as kHeadTop in the layout file, so the two have to change together.
        moveTopTo(head, 64);
        view()->bringSubviewToFront(head);
    }
}

void AnswerPrepareViewController::loadData() {
    if (catalogTitle && !catalogTitle->empty()) navigationView()->setTitle(catalogTitle, std::nullopt);
    loadBestResultData();
    // Shows the total the screen already holds, and a best result that arrives later writes the
    // label again.
    updateAnswerCount(totoalCount);
    // An absent status counts as 0, not started. The model is left in the shared data centre,
    // where firstStudyOfStatusModel picks it up again.
    if (exerciseStatus.value_or(0) == 0) {
        auto status = pf::fw::Model::modelWithObserver<GetExerciseStatusModel>(nullptr);
        status->unitResourceId = unitResourceId;
        dataCenter_->getStatusModel = status;
        status->saveFirstStudyStatus();
    }
    updateAnswerStatus();
    std::weak_ptr<pf::ui::ViewController> weak = weak_from_this();
    // The handler holds a weak pointer, so the registration doesn't keep the screen alive, and a
    // notification that comes after its end is dropped.
    pf::NotificationCenter::defaultCenter().addObserver(
        this, kAnswerViewNotification, nullptr,
        [weak, this](const pf::Notification& note) {
            if (weak.lock()) answerViewNotification(note);
        },
        weak);
}

void AnswerPrepareViewController::loadBestResultData() {
    auto best = pf::fw::Model::modelWithObserver<BestResultModel>(nullptr);
    best->courseId = courseId;
    best->unitResourceId = unitResourceId;
    best->exerciseType = exerciseType;
    // The answer comes to the callbacks under the type Best, and bestResultArrived or
    // updateBestScoreShow(false) takes it from there.
    dataCenter_->requestExerciseDataType_withModel(QuestionDataCenterManager::Best, best);
}

void AnswerPrepareViewController::updateAnswerCount(std::int64_t count) {
    // The cast matches the 64-bit count to the %d in the format.
    if (auto* label = answerSubTitleLabel.get()) label->setText(pf::format("本练习共 %d 题", static_cast<int>(count)));
}

// Uses the data centre's status model if there is one and a fresh one otherwise. It writes this
// screen's unit id into that model, so shared state changes even though the method is const.
bool AnswerPrepareViewController::firstStudyOfStatusModel() const {
    auto status = dataCenter_->getStatusModel ? dataCenter_->getStatusModel
                                              : pf::fw::Model::modelWithObserver<GetExerciseStatusModel>(nullptr);
    status->unitResourceId = unitResourceId;
    return status->getFirstStudyStatus();
}

// Sets titles and visibility from the exercise status: 0 or absent is new, 1 is under way, 2 is
// finished. Another value leaves the look from createViews. If one of the three views is missing,
// nothing is changed.
void AnswerPrepareViewController::updateAnswerStatus() {
    auto* practice = praticeButton.get();
    auto* explain = explainButton.get();
    auto* best = bestScoreView.get();
    if (!practice || !explain || !best) return;
    switch (exerciseStatus.value_or(0)) {
    case 0:
    case 1: {
        const bool started = exerciseStatus.value_or(0) == 1;
        practice->setTitle(std::string(started ? "继续上次练习" : "开始练习"));
        practice->setTitleColor(pf::ui::Color::whiteColor());
        styleButton(practice, "btn_chakanjiexi_normal", "btn_chakanjiexi_click");
        explain->setHidden(true);
        // The best result shows in state 1 when this isn't the first study. In state 0 the first
        // test already decides, and the model isn't asked.
        best->setHidden(!started || firstStudyOfStatusModel());
        break;
    }
    case 2:
        practice->setTitle(std::string("重新练习"));
        // The title colour isn't touched in this state, so after styleButtons it is still the dark
        // 0x333333, which suits the white button image.
        styleButton(practice, "btn_white_rect", "btn_white_rect_hover");
        explain->setHidden(false);
        best->setHidden(false);
        break;
    default: break;
    }
}

void AnswerPrepareViewController::bestResultArrived(const BestResultEntity& best) {
    const std::int64_t bestDone = best.DoneCount.value_or(0);
    // The right and done counts never go down here: with 12 right held and 10 arriving, 12 stays.
    // An absent count is taken as 0 and so changes nothing when the held count is 0 or more.
    rigntCount = std::max(rigntCount, best.CorrectCount.value_or(0));
    doneCount = std::max(doneCount, bestDone);
    totoalCount = totoalCount < bestDone ? bestDone : best.TotalCount.value_or(0);
    updateBestScoreShow(true);
}

// Wrong and unanswered are differences: 12 right, 15 done and 20 in total give 3 and 5, and a rate
// of 0.6. When the result isn't known the three counts show "--".
void AnswerPrepareViewController::updateBestScoreShow(bool known) {
    updateAnswerCount(totoalCount);
    setCount(rightCountLabel.get(), known ? std::optional(rigntCount) : std::nullopt);
    setCount(wrongCountLabel.get(), known ? std::optional(doneCount - rigntCount) : std::nullopt);
    setCount(undoCountLabel.get(), known ? std::optional(totoalCount - doneCount) : std::nullopt);
    if (!known) return setCorrectRate(-1);
    // A total of 0 gives a rate of 0 and avoids the division.
    setCorrectRate(totoalCount == 0 ? 0.0 : static_cast<double>(rigntCount) / static_cast<double>(totoalCount));
}

// Takes the rate as a fraction, so 0.6 shows as 60. A negative value means unknown: a message
// replaces the number, the sign is hidden and the ring is left as it was. Fractions of a percent
// are cut and not rounded, so 2 of 3 shows 66 and 199 of 200 shows 99.
void AnswerPrepareViewController::setCorrectRate(double rate) {
    auto* value = progressValueLabel.get();
    auto* percent = progressPercentage.get();
    if (rate < 0) {
        if (value) {
            value->setText(std::string("请联网获取"));
            value->setFont(pf::ui::Font::systemFont(18));
            value->textColor = pf::ui::Color::whiteColor();
        }
        if (percent) percent->setHidden(true);
        return;
    }
    // A rate such as 29 / 100 lies a hair under its whole percent in binary; the cut must not
    // take a point off it.
    const int whole = std::fabs(rate) < 0.001 ? 0 : static_cast<int>(std::floor(rate * 100 + 1e-9));
    if (value) value->setText(std::to_string(whole));
    if (percent) {
        percent->setHidden(false);
        // Needs the new text in the label, since the sign is placed by the number.
        if (value) answer_ui::keepSignAfterNumber(*value, *percent);
    }
    auto* ring = progressView.get();
    if (!ring) return;
    // The ring is reset before each fill, so a second result doesn't build on the first.
    answer_ui::resetRing(*ring, kRingImage);
    answer_ui::fillRing(std::static_pointer_cast<pf::ui::CircularProgressView>(ring->shared_from_this()), whole);
}

void AnswerPrepareViewController::startAnswerBtnPress() {
    // A start request is still open. The flag keeps a second tap from sending another request and
    // pushing two answer screens.
    if (starting_) return;
    // A finished exercise has its stored answers cleared before the new attempt is requested.
    // States 0 and 1 skip this, so an attempt under way can be continued.
    if (exerciseStatus.value_or(0) == 2) AnswerStateStore(unitResourceId, std::nullopt).clearForNewAttempt();
    isFromLookBack_ = false;
    exerciseStart(true);
}

void AnswerPrepareViewController::explainBtnPress() {
    if (starting_) return;
    // Kept in a field because the answer screen is made later, when the reply arrives, and
    // pushAnswerViewCtrl reads it then.
    isFromLookBack_ = true;
    exerciseStart(false);
}

void AnswerPrepareViewController::exerciseStart(bool isStart) {
    std::shared_ptr<pf::fw::Responder> observer(shared_from_this(), static_cast<pf::fw::Responder*>(this));
    auto start = pf::fw::Model::modelWithObserver<ExerciseStartModel>(observer);
    start->courseId = courseId;
    start->unitResourceId = unitResourceId;
    start->exerciseType = exerciseType;
    start->catalogId = catalogId;
    start->exerciseTitle = answerTitle;
    start->isStart = isStart ? 1 : 0;
    // Set before the request goes out. If a reply came during the request call, setting the flag
    // afterwards would leave both buttons blocked.
    starting_ = true;
    // The data centre is shared and other screens, such as the question card, also set its
    // delegate. It is claimed again here so that the start reply reaches this screen.
    dataCenter_->setDelegate(selfAsDataDelegate());
    dataCenter_->requestExerciseDataType_withModel(QuestionDataCenterManager::Start, start);
}

void AnswerPrepareViewController::pushAnswerViewCtrl(const ExerciseStartData::AnswerInfo& info) {
    auto* navigation = navigationController();
    if (!navigation) return;
    auto answer = AnswerViewController::create();
    // Flags, entry parameters and last state are set before the push, so the answer screen has
    // them when it appears.
    answer->isFromMiniLookBackScreen = isFromLookBack_;
    answer->isFromDownloadLookBack = isFromLookBack_;
    answer->setEntryParameters(info);
    auto status = dataCenter_->statusData();
    answer->lastExerciseState = status ? status->Status : std::nullopt;
    // A look-back is pushed without animation, since the question card is opened right after it.
    navigation->pushViewController(answer, !isFromLookBack_);
    if (answer->isFromMiniLookBackScreen) answer->openQuestionCardCtrlFromLastReview(true);
    // An absent last state compares unequal to 3, so nothing is restarted without a status.
    if (answer->lastExerciseState == 3) answer->questionCardRestartIncorrectAnswer();
}

void AnswerPrepareViewController::popViewContrller() {
    auto keep = shared_from_this();
    auto* navigation = navigationController();
    // Pops only while this screen is on top, as the pop would otherwise remove whichever screen is
    // above it. The local reference keeps the screen alive through the pop.
    if (navigation && navigation->topViewController().get() == this) navigation->popViewControllerAnimated(true);
}

void AnswerPrepareViewController::answerViewNotification(const pf::Notification& notification) {
    // The command may be missing from the notification. Other commands under the same notification
    // name are ignored.
    const pf::Value* command = notification.userInfo.get("MsgCenter_Key");
    if (command && command->textOr() == "preparerViewClose") popViewContrller();
}

void AnswerPrepareViewController::dataCenterManagerType_withSuccessResult(std::int64_t type, const DataCenterResult& result) {
    if (type == QuestionDataCenterManager::Best) {
        // A success without a stored best result is shown as unknown, the same as a failure.
        if (auto best = dataCenter_->bestResult) return bestResultArrived(*best);
        return updateBestScoreShow(false);
    }
    if (type != QuestionDataCenterManager::Start) return;
    // Cleared before the data is checked, so a reply without start data still lets the user tap
    // again.
    starting_ = false;
    auto start = result.modelAs<ExerciseStartModel>();
    if (!start || !start->exerciseStartData) return;
    emptyView()->setHidden(true);
    pushAnswerViewCtrl(start->exerciseStartData->getAnswerInfo());
}

void AnswerPrepareViewController::dataCenterManagerType_withFailResult(std::int64_t type, const DataCenterResult&) {
    if (type == QuestionDataCenterManager::Best) updateBestScoreShow(false);
    // A failed start frees the buttons for another try, and no answer screen is pushed.
    if (type == QuestionDataCenterManager::Start) starting_ = false;
}
