/*
 * Builds one of three sets of subviews according to the kind given at construction, and fills and
 * lays them out again on each reset. The owner sets the entity or the totals first and then calls
 * reset; members that a kind does not build stay null, so each reset branch touches only its own
 * kind's views. Sizes depend on a 480-point-high screen and on the stored header mode, both looked
 * up anew at each use. Taps leave the page by two routes: the failure page posts a notification,
 * and the task entry calls back to push the study screen.
 */
#include "app/shell/view/MainHeadView.h"

#include "app/plan/view/MyStudyViewController.h"
#include "app/service/log/UMengAnalysisManager.h"
#include "app/service/util/StringExtension.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/framework/Board.h"
#include "platform/ui/Image.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/ViewController.h"

using pf::ui::Rect;

namespace {

// Tests for exactly 480 points, so a screen of any other height gets the regular sizes.
bool small() { return pf::ui::mainScreenBounds().size.height == 480; }

// Adds the label to the parent but sets no frame; the builder or a later layout pass has to place
// it.
std::shared_ptr<pf::ui::Label> makeLabel(pf::ui::View& parent, double size, double alpha = 1) {
    auto label = pf::ui::make<pf::ui::Label>();
    label->textAlignment = pf::ui::TextAlignment::Center;
    label->textColor = pf::ui::Color::white(1, alpha);
    label->setBackgroundColor(pf::ui::Color::clear());
    label->setFont(pf::ui::Font::systemFont(size));
    parent.addSubview(label);
    return label;
}

void place(pf::ui::View& view, double x, double y, double w, double h) { view.setFrame(Rect(x, y, w, h)); }

double bottom(const pf::ui::View& view) { return view.frame().maxY(); }

}  // namespace

// Read from the store on each call and not kept, so a change of mode shows at the next reset. The
// page's own height is chosen only in createSelf, so a page needs to be made again to get the
// other height.
bool MainHeadView::tallHeader() { return pf::UserDefaults::standard().integer("isUserEntire") == 0; }

std::optional<std::string> MainHeadView::numberText(const std::optional<double>& value) {
    if (!value) return std::nullopt;
    return StringExtension::isRemainInt(pf::Value(*value).toText(), true, true, 1);
}

std::shared_ptr<MainHeadView> MainHeadView::createSelf(int kind) {
    const bool tall = tallHeader();
    const double width = pf::ui::mainScreenBounds().size.width - 30;
    // Together with the top margin these heights must fit the strip height from
    // MainViewController::headerHeight: 15 + 215 = 230 of 234 for tall and 15 + 153 = 168 of 168
    // for compact. On the short screen it is 10 + 170 = 180 of 184 and 10 + 130 = 140 of 140.
    const double height = small() ? (tall ? 170 : 130) : (tall ? 215 : 153);
    return pf::ui::make<MainHeadView>(Rect(15, small() ? 10 : 15, width, height), kind);
}

MainHeadView::MainHeadView(Rect frame, int kind) : View(frame), headType(kind) {
    setBackgroundColor(pf::ui::Color::rgb255(228, 74, 56));
    layer().cornerRadius = 5;
    // Without clipping, subviews would draw over the rounded corners.
    setClipsToBounds(true);
    layer().borderWidth = 1;
    layer().borderColor = pf::ui::Color::rgb255(232, 101, 85);
    if (kind == 0) buildPlanPage();
    else if (kind == 1) buildSummaryPage();
    else buildFailPage();
}

void MainHeadView::buildPlanPage() {
    const double w = bounds().size.width;
    labelTitle = makeLabel(*this, 15);
    labelTitle->textAlignment = pf::ui::TextAlignment::Left;
    labelTitle->numberOfLines = small() ? 1 : 2;
    place(*labelTitle, 15, small() ? 10 : 15, w - 30, 15);
    requireLabel = makeLabel(*this, 14);
    requireLabel->setText("必修已学");
    // The hour labels get no frame here. The layout methods place them on the first reset, so a
    // plan page has to be reset before it is shown.
    requireFinishTime = makeLabel(*this, 34);
    requireTotleTime = makeLabel(*this, 12, 0.5);
    optionLabel = makeLabel(*this, 14);
    optionLabel->setText("选修已学");
    optionFinishTime = makeLabel(*this, 34);
    optionTotleTime = makeLabel(*this, 12, 0.5);
    line = pf::ui::make<pf::ui::View>();
    line->setBackgroundColor(pf::ui::Color::white(1, 0.3));
    addSubview(line);
    // Has to come after line is created, because makeTaskEntry also places that line above the
    // entry.
    makeTaskEntry();
}

void MainHeadView::buildSummaryPage() {
    const double w = bounds().size.width, h = bounds().size.height;
    const double y = small() ? 41 : 53;
    studyHourLabel = makeLabel(*this, 30);
    place(*studyHourLabel, 0, y, w / 2, 22);
    studyHourIco = pf::ui::make<pf::ui::ImageView>(Rect(0, h / 2 - 50, w / 2, 42));
    studyHourIco->setImage(pf::ui::Image::named("main_time@2x.png"));
    studyHourIco->contentMode = pf::ui::ContentMode::ScaleAspectFit;
    studyHourIco->setHidden(true);
    addSubview(studyHourIco);
    sLabel = makeLabel(*this, 14, 0.4);
    sLabel->setText("已学学时");
    place(*sLabel, 0, bottom(*studyHourLabel) + 10, w / 2, 14);
    studyScoreLabel = makeLabel(*this, 30);
    place(*studyScoreLabel, w / 2, y, w / 2, 22);
    studyScoreIco = pf::ui::make<pf::ui::ImageView>(Rect(w / 2, h / 2 - 50, w / 2, 42));
    studyScoreIco->setImage(pf::ui::Image::named("main_score@2x.png"));
    studyScoreIco->contentMode = pf::ui::ContentMode::ScaleAspectFit;
    addSubview(studyScoreIco);
    scoreLabel = makeLabel(*this, 14, 0.4);
    scoreLabel->setText("我的积分");
    place(*scoreLabel, w / 2, bottom(*studyScoreLabel) + 10, w / 2, 15);
    verline = pf::ui::make<pf::ui::View>(Rect(w / 2, h / 2 + 5, 1, 53));
    verline->setBackgroundColor(pf::ui::Color::rgb255(232, 101, 85));
    addSubview(verline);
}

void MainHeadView::buildFailPage() {
    const double w = bounds().size.width, h = bounds().size.height;
    const bool tall = tallHeader();
    failImageView = pf::ui::make<pf::ui::ImageView>(Rect((w - 70) / 2, 26, 70, 70));
    failImageView->setImage(pf::ui::Image::named("main_task_loadFail"));
    // The tall header centres the picture and the caption around the middle instead of using the
    // fixed offsets: at a height of 215 their centres lie at 97.5 and 162.5.
    if (tall) failImageView->setCenter({w / 2, h / 2 - 10});
    addSubview(failImageView);
    failLabel = makeLabel(*this, 17, 0.72);
    place(*failLabel, 0, 105, w, 15);
    failLabel->setText("点击屏幕，重新加载");
    if (tall) failLabel->setCenter({w / 2, h / 2 + 55});
    addGestureRecognizer(std::make_shared<pf::ui::TapGestureRecognizer>(
        this, [this](pf::ui::GestureRecognizer&) { failViewPressed(); }));
}

// MainViewController observes this name and answers with requestPlanList, so the page needs no
// pointer to its owner.
void MainHeadView::failViewPressed() { pf::NotificationCenter::defaultCenter().post(kReloadPlanNotification); }

void MainHeadView::makeTaskEntry() {
    // Runs at construction and again on each reset. The old entry is taken out first, or entries
    // would pile up on the page.
    if (taskView) taskView->removeFromSuperview();
    const double w = bounds().size.width, h = bounds().size.height;
    const bool tall = tallHeader();
    Rect frame = tall ? (small() ? Rect(15, h - 30, w - 30, 30) : Rect(15, h - 40, w - 30, 40))
                      : Rect(15, h - 24, w - 30, small() ? 20 : 24);
    taskView = pf::ui::make<MainTaskView>(frame, tall);
    // The centre overrides the y of the frame above. In the compact header of a regular screen the
    // 24-point entry starts at h - 25 instead of h - 24.
    taskView->setCenter({taskView->center().x, tall ? (small() ? h - 14 : h - 20) : (small() ? h - 12 : h - 13)});
    taskView->delegate = this;
    addSubview(taskView);
    place(*line, 15, tall ? (small() ? h - 30 : h - 40) : (small() ? h - 25 : h - 28), w - 30, 0.5);
}

// A failure page has nothing to fill, so kind 2 passes through unchanged.
void MainHeadView::reset() {
    if (headType == 0) resetPlanPage();
    else if (headType == 1) resetSummaryPage();
}

void MainHeadView::resetPlanPage() {
    // Without an entity, or with an hour value missing, the text stays nullopt: the label is
    // emptied, and showScoreJudge does not take it for "0".
    necFinish = numberText(entity ? entity->UserRequireHour : std::nullopt);
    necTotal = numberText(entity ? entity->RequireHour : std::nullopt);
    choFinish = numberText(entity ? entity->UserOptionalHour : std::nullopt);
    choTotal = numberText(entity ? entity->OptionalHour : std::nullopt);
    const double w = bounds().size.width;
    labelTitle->setText(entity ? entity->Title.value_or("") : std::string());
    // On regular screens the title takes its measured height within 15 to 50 points: 36 stays 36,
    // 80 becomes 50, and an empty title still takes 15. The short screen keeps a single line of
    // 15.
    const double titleHeight = small() ? 15 : std::min(50.0, labelTitle->sizeThatFits({w - 30, 50}).height);
    place(*labelTitle, 15, labelTitle->frame().origin.y, w - 30, std::max(15.0, titleHeight));
    requireFinishTime->setText(necFinish.value_or(""));
    optionFinishTime->setText(choFinish.value_or(""));
    requireTotleTime->setText(necTotal ? "要求学时" + *necTotal : std::string());
    optionTotleTime->setText(choTotal ? "要求学时" + *choTotal : std::string());
    // The entry's frame and caption size are fixed when it is made, so it is made again to follow
    // the current mode.
    makeTaskEntry();
    if (tallHeader()) layoutTallPlan();
    else layoutCompactPlan();
    // Must follow the layout, which puts both columns back on their halves; centring the remaining
    // column before that would be undone.
    showScoreJudge();
}

void MainHeadView::layoutCompactPlan() {
    const double w = bounds().size.width;
    place(*labelTitle, 15, small() ? 7 : 5, w - 30, labelTitle->frame().size.height);
    const double titleBottom = bottom(*labelTitle);
    // A title higher than 20 points counts as two lines and gets a smaller gap. A height of 36
    // puts the captions at 5 + 36 + 12 = 53, a height of 18 at 5 + 18 + 19 = 42.
    const double captionY = small() ? titleBottom + 10 : titleBottom + (labelTitle->frame().size.height > 20 ? 12 : 19);
    place(*requireLabel, 0, captionY, w / 2, 15);
    // The studied figure is set in 30 points: a 22-point-high frame (the elective twin's is 30) left
    // it standing taller than its frame and above its twin's line.
    place(*requireFinishTime, 0, bottom(*requireLabel) + (small() ? 3 : 8), w / 2, 30);
    place(*requireTotleTime, 0, bottom(*requireFinishTime) + (small() ? 3 : 8), w / 2, small() ? 12 : 10);
    place(*optionLabel, w / 2, small() ? titleBottom + 6 : captionY, w / 2, 15);
    place(*optionFinishTime, w / 2, small() ? bottom(*requireLabel) + 3 : requireFinishTime->frame().origin.y, w / 2, 30);
    place(*optionTotleTime, w / 2, small() ? bottom(*requireFinishTime) + 3 : requireTotleTime->frame().origin.y, w / 2, 12);
    // The labels were built with 14, 34 and 12 points, so the compact layout has to set each font
    // again.
    for (auto* label : {requireLabel.get(), optionLabel.get()}) label->setFont(pf::ui::Font::systemFont(12));
    for (auto* label : {requireFinishTime.get(), optionFinishTime.get()}) label->setFont(pf::ui::Font::systemFont(30));
    for (auto* label : {requireTotleTime.get(), optionTotleTime.get()}) label->setFont(pf::ui::Font::systemFont(11));
}

void MainHeadView::layoutTallPlan() {
    const double w = bounds().size.width;
    place(*labelTitle, 15, small() ? 10 : 15, w - 30, labelTitle->frame().size.height);
    // The column hangs from the title's lower edge. On a regular screen a title at its limit of 50
    // puts the caption at 95, the figure at 120 and the total at 160 to 172, just above the line
    // at 215 - 40 = 175.
    place(*requireLabel, 0, bottom(*labelTitle) + (small() ? 22 : 30), w / 2, 15);
    place(*requireFinishTime, 0, bottom(*requireLabel) + (small() ? 6 : 10), w / 2, 30);
    place(*requireTotleTime, 0, bottom(*requireFinishTime) + (small() ? 6 : 10), w / 2, 12);
    const std::pair<pf::ui::Label*, pf::ui::Label*> twins[] = {
        {optionLabel.get(), requireLabel.get()},
        {optionFinishTime.get(), requireFinishTime.get()},
        {optionTotleTime.get(), requireTotleTime.get()}};
    // The elective column copies y and height from the required one, so the required labels must
    // have been placed already.
    for (auto [elective, required] : twins)
        place(*elective, w / 2, required->frame().origin.y, w / 2, required->frame().size.height);
    for (auto* label : {requireLabel.get(), optionLabel.get()}) label->setFont(pf::ui::Font::systemFont(small() ? 12 : 14));
    for (auto* label : {requireFinishTime.get(), optionFinishTime.get()})
        label->setFont(pf::ui::Font::systemFont(small() ? 30 : 34));
    for (auto* label : {requireTotleTime.get(), optionTotleTime.get()}) label->setFont(pf::ui::Font::systemFont(12));
}

void MainHeadView::showScoreJudge() {
    const double w = bounds().size.width;
    pf::ui::Label* required[] = {requireLabel.get(), requireFinishTime.get(), requireTotleTime.get()};
    pf::ui::Label* elective[] = {optionLabel.get(), optionFinishTime.get(), optionTotleTime.get()};
    // An earlier reset may have hidden a column, so both are shown again before the totals are
    // judged.
    for (auto* label : required) label->setHidden(false);
    for (auto* label : elective) label->setHidden(false);
    // A column whose total reads exactly "0" is hidden and the other one moves to the middle,
    // changing x only. If both read "0", the second test fails and the required column stays, so
    // the page never loses both. A missing total does not equal "0" and keeps its column.
    if (choTotal == std::string("0")) {
        for (auto* label : elective) label->setHidden(true);
        for (auto* label : required) label->setCenter({w / 2, label->center().y});
    }
    if (necTotal == std::string("0") && choTotal != std::string("0")) {
        for (auto* label : required) label->setHidden(true);
        for (auto* label : elective) label->setCenter({w / 2, label->center().y});
    }
}

void MainHeadView::resetSummaryPage() {
    const double w = bounds().size.width, h = bounds().size.height;
    studyHourLabel->setText(numberText(totalHour).value_or(""));
    studyScoreLabel->setText(numberText(totalScore).value_or(""));
    if (!tallHeader()) {
        const double y = small() ? 41 : 53;
        studyHourIco->setHidden(true);
        studyScoreIco->setHidden(true);
        place(*studyHourLabel, 0, y, w / 2, 22);
        place(*sLabel, 0, bottom(*studyHourLabel) + 10, w / 2, 15);
        place(*studyScoreLabel, w / 2, y, w / 2, 22);
        studyScoreLabel->setFont(pf::ui::Font::systemFont(30));
        place(*verline, w / 2, y, 1, 53);
    } else {
        studyHourIco->setHidden(false);
        studyScoreIco->setHidden(false);
        // The icons end at h / 2 - 8, so figures that start at half the height stay clear of them.
        place(*studyHourLabel, 0, h / 2, w / 2, 34);
        place(*sLabel, 0, bottom(*studyHourLabel) + 10, w / 2, 14);
        place(*studyScoreLabel, w / 2, h / 2, w / 2, 34);
        studyScoreLabel->setFont(pf::ui::Font::systemFont(34));
        place(*verline, w / 2, h / 2 + 5, 1, 53);
    }
    // Stands after both branches because it hangs from studyScoreLabel, which each branch places
    // differently.
    place(*scoreLabel, w / 2, bottom(*studyScoreLabel) + 10, w / 2, 15);
}

void MainHeadView::mainTaskViewClick() {
    // Without a plan id there is nothing to open, and the tap is dropped before the event is
    // counted.
    if (!entity || !entity->PlanId) return;
    UMengAnalysisManager::sharedInstance().analysisEvent(2002);
    auto study = pf::fw::makeBoard<MyStudyViewController>();
    study->setPlanId(entity->PlanId);
    study->setPlanDescription(entity->Description);
    study->setPlanTitle(entity->Title);
    study->setPlanBeginTime(entity->BeginTime);
    study->setPlanEndTime(entity->EndTime);
    auto* screen = viewController();
    // The page finds its screen only at the tap. With no screen or no navigation controller the
    // new board is simply released.
    if (auto* navigation = screen ? screen->navigationController() : nullptr) navigation->pushViewController(study, true);
}
