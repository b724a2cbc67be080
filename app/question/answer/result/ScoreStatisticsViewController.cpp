/*
 * Builds and runs the score screen: the rate on a ring, the right, wrong and unanswered counts,
 * and buttons to redo the wrong questions, practise again or read the explanations. On each
 * appearance updateScoreUI takes the screen's own counts or, when totalCount is 0, the shared data
 * centre's best result, then passes them to setCorrectRate for the ring and to freshUI for the
 * button positions. The buttons close the screen and post a command string, by which the receiver
 * of the notification learns what to do next.
 */
#include "app/question/answer/result/ScoreStatisticsViewController.h"

#include "app/question/answer/AnswerImages.h"
#include "app/question/answer/AnswerLayout.h"
#include "app/question/answer/result/ProgressRing.h"
#include "app/question/store/AnswerStateStore.h"
#include "app/shell/ColorScheme.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/LayoutRegistry.h"
#include "platform/ui/NavigationController.h"

namespace {

using pf::ui::Rect;

constexpr double kPanelHeight = 200;
constexpr double kButtonHeight = 44;

// The coloured panel with the ring and the three counts, and the three buttons under it.
void buildScoreLayout(pf::ui::LayoutLoad& load) {
    auto root = load.makeRootView();
    const auto size = root->bounds().size;
    auto* owner = load.owner<ScoreStatisticsViewController>();
    // The 64 is a starting position; CreateViews moves the panel to the real height of the
    // navigation bar and freshUI then places the buttons from the panel's lower edge.
    auto panel = load.make<pf::ui::View>(Rect(0, 64, size.width, kPanelHeight));
    root->addSubview(panel);
    const double ringSide = 130;
    auto ringBg = load.make<pf::ui::View>(Rect((size.width - ringSide) / 2, 10, ringSide, ringSide));
    panel->addSubview(ringBg);
    // The ring lies on its background as a sibling in the same panel, so the background's frame
    // can be used unchanged.
    auto ring = load.make<pf::ui::CircularProgressView>(ringBg->frame());
    panel->addSubview(ring);
    auto rate = answer_ui::whiteLabel(load, *panel, Rect((size.width - ringSide) / 2, 50, ringSide - 20, 40), 34);
    auto percent = answer_ui::whiteLabel(load, *panel, Rect(size.width / 2 + 30, 58, 30, 30), 16, "%");
    percent->textAlignment = pf::ui::TextAlignment::Left;
    const double column = size.width / 3;
    std::shared_ptr<pf::ui::Label> counts[3];
    std::shared_ptr<pf::ui::View> lines[3];
    const char* captions[3] = {"答对", "答错", "未答"};
    for (int i = 0; i < 3; ++i) {
        counts[i] = answer_ui::whiteLabel(load, *panel, Rect(column * i, 150, column, 24), 20);
        answer_ui::whiteLabel(load, *panel, Rect(column * i, 174, column, 20), 13, captions[i]);
        // A hairline closes each column on its right: on a screen 375 wide the columns are 125 and
        // the lines end at 125, 250 and 375.
        lines[i] = load.make<pf::ui::View>(Rect(column * (i + 1) - 0.5, 152, 0.5, 40));
        panel->addSubview(lines[i]);
    }
    auto button = [&](double y) {
        auto b = load.make<pf::ui::Button>(Rect(15, y, size.width - 30, kButtonHeight));
        root->addSubview(b);
        return b;
    };
    // Three slots 59 apart, a button's 44 plus a gap of 15. freshUI uses the same offsets 15, 74
    // and 133, so a change here has to be made there too.
    auto incorrect = button(64 + kPanelHeight + 15);
    auto again = button(64 + kPanelHeight + 74);
    auto explain = button(64 + kPanelHeight + 133);
    // Without an owner of this class the views are still built, but no outlet is filled and no
    // press connected.
    if (owner) {
        owner->topBgView = panel;
        owner->progressViewBG = ringBg;
        owner->progressView = ring;
        owner->progressValueLabel = rate;
        owner->percentLabel = percent;
        owner->correctCountLabel = counts[0];
        owner->wrongCountLabel = counts[1];
        owner->undoCountLabel = counts[2];
        owner->specLabel1 = lines[0];
        owner->specLabel2 = lines[1];
        owner->specLabel3 = lines[2];
        owner->reStartIncorrectButton = incorrect;
        owner->repraticeButton = again;
        owner->explanButton = explain;
        const unsigned up = pf::ui::ControlEventTouchUpInside;
        load.connect(*again, up, *owner, &ScoreStatisticsViewController::repraticeBtnPress);
        load.connect(*explain, up, *owner, &ScoreStatisticsViewController::expalinBtnPress);
        load.connect(*incorrect, up, *owner, &ScoreStatisticsViewController::rePraIncorrectBtnPress);
    }
    load.addTopLevel(root);
}

PF_REGISTER_LAYOUT(ScoreStatisticsViewController::kLayout, buildScoreLayout);

void styleButton(pf::ui::Button* button, const char* title, pf::ui::Color colour, const char* normal, const char* click) {
    if (!button) return;
    button->setTitle(std::string(title));
    button->setTitleColor(colour);
    button->setTitleColor(colour.withAlpha(0.5), pf::ui::ControlStateHighlighted);
    button->setBackgroundImage(answer_ui::stretched(normal));
    button->setBackgroundImage(answer_ui::stretched(click), pf::ui::ControlStateHighlighted);
}

// The command travels as a string under MsgCenter_Key, so its spelling has to match what the
// receiver compares.
void post(const char* name, const char* command) {
    pf::NotificationCenter::defaultCenter().post(name, nullptr, pf::Value::object({{"MsgCenter_Key", command}}));
}

}  // namespace

std::shared_ptr<ScoreStatisticsViewController> ScoreStatisticsViewController::create() {
    auto screen = pf::fw::makeBoard<ScoreStatisticsViewController>();
    screen->setNibName(std::string(kLayout));
    return screen;
}

void ScoreStatisticsViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    switch (signal) {
    case pf::fw::ScreenSignal::CreateViews: {
        view()->setBackgroundColor(pf::ui::Color::hex(0xF5F5F5));
        // isLastScore is read here for the title and again in close, so it has to be set before
        // the views are created.
        navigationView()->setTitle(std::string(isLastScore ? "上次累计成绩" : "本次成绩"), std::nullopt);
        // The closing 1 is the command that defaultMsgCenter answers.
        navigationView()->setLeftBtnTitle(std::nullopt, std::string("nav_back"), std::string("nav_back_hover"), 1);
        if (auto* panel = topBgView.get()) {
            panel->setFrame(Rect(0, navigationBarHeight(), panel->frame().size.width, panel->frame().size.height));
            panel->setBackgroundColor(ColorScheme::sharedInstance().TabWordColor);
            view()->bringSubviewToFront(panel);
        }
        if (auto* rate = progressValueLabel.get()) rate->textColor = pf::ui::Color::whiteColor();
        for (auto* line : {specLabel1.get(), specLabel2.get(), specLabel3.get()})
            if (line) line->setBackgroundColor(pf::ui::Color::whiteColor());
        const auto dark = pf::ui::Color::hex(0x333333);
        styleButton(repraticeButton.get(), "重新练习", dark, "btn_white_rect", "btn_white_rect_hover");
        styleButton(explanButton.get(), "查看解析", pf::ui::Color::whiteColor(), "btn_chakanjiexi_normal", "btn_chakanjiexi_click");
        styleButton(reStartIncorrectButton.get(), "错题重做", dark, "btn_white_rect", "btn_white_rect_hover");
        break;
    }
    case pf::fw::ScreenSignal::LoadData:
        if (answerTitle) navigationView()->setTitle(answerTitle, std::nullopt);
        break;
    case pf::fw::ScreenSignal::WillAppear:
        freshUI();
        // The stored best result may be null; updateScoreUI then shows zeros unless the screen has
        // counts of its own.
        updateScoreUI(QuestionDataCenterManager::sharedInstance()->bestResult);
        break;
    default: break;
    }
}

void ScoreStatisticsViewController::updateScoreUI(const std::shared_ptr<BestResultEntity>& best) {
    std::int64_t correct = correctCount, total = totalCount, done = doneCount;
    // A totalCount of 0 means the screen was given no counts of its own. A best result of 6 right
    // and 8 done out of 10 then shows 6 right, 8 - 6 = 2 wrong, 10 - 8 = 2 unanswered and 60 %.
    if (totalCount == 0) {
        correct = best ? best->CorrectCount.value_or(0) : 0;
        total = best ? best->TotalCount.value_or(0) : 0;
        done = best ? best->DoneCount.value_or(0) : 0;
    }
    if (auto* label = correctCountLabel.get()) label->setText(std::to_string(correct));
    if (auto* label = wrongCountLabel.get()) label->setText(std::to_string(done - correct));
    if (auto* label = undoCountLabel.get()) label->setText(std::to_string(total - done));
    setCorrectRate(correct, total);
    freshUI();
}

void ScoreStatisticsViewController::setCorrectRate(std::int64_t correct, std::int64_t total) {
    const int percent = answer_ui::wholePercent(correct, total);
    if (auto* label = progressValueLabel.get()) {
        label->setText(std::to_string(percent));
        if (auto* sign = percentLabel.get()) answer_ui::keepSignAfterNumber(*label, *sign);
    }
    auto* ring = progressView.get();
    if (!ring) return;
    // Emptied first, so that a repeated call fills from the top again instead of going on from the
    // old rate.
    answer_ui::resetRing(*ring);
    // fillRing keeps a weak pointer for its delayed steps and so needs the owning pointer, which
    // shared_from_this hands out as a base type.
    answer_ui::fillRing(std::static_pointer_cast<pf::ui::CircularProgressView>(ring->shared_from_this()), percent);
}

void ScoreStatisticsViewController::freshUI() {
    auto* panel = topBgView.get();
    if (!panel) return;
    const double base = panel->frame().origin.y + panel->frame().size.height;
    auto placeAt = [base](pf::ui::Button* button, double offset) {
        if (button) button->setFrame(Rect(button->frame().origin.x, base + offset, button->frame().size.width, button->frame().size.height));
    };
    // With every question right there is nothing to redo: that button is hidden and the other two
    // move up one slot, to 15 and 74. A totalCount of 0 does not count as all right, so the button
    // stays.
    const bool allRight = totalCount > 0 && totalCount == correctCount;
    if (reStartIncorrectButton) reStartIncorrectButton->setHidden(allRight);
    placeAt(reStartIncorrectButton.get(), 15);
    placeAt(repraticeButton.get(), allRight ? 15 : 74);
    placeAt(explanButton.get(), allRight ? 74 : 133);
}

void ScoreStatisticsViewController::close(std::function<void()> after) {
    // Popping or dismissing may drop the last other reference to the screen; this one keeps it
    // alive until the function returns.
    auto keep = shared_from_this();
    // The last score is shown on the navigation stack and is popped, with after called at once.
    // Otherwise the screen was presented, and after is handed to the dismissal.
    if (isLastScore) {
        if (auto* navigation = navigationController()) navigation->popViewControllerAnimated(true);
        if (after) after();
    } else {
        dismissViewControllerAnimated(true, std::move(after));
    }
}

void ScoreStatisticsViewController::repraticeBtnPress() {
    // The stored answers for this resource and serial are removed before the command goes out, so
    // that a receiver starting again does not meet the old ones.
    AnswerStateStore(resourceId, serialId).removePassAnswersAndCards();
    close({});
    post(kNotification, "answerViewRepratice");
}

void ScoreStatisticsViewController::expalinBtnPress() {
    // The command is passed as the after step, so on a presented screen it is left to the
    // dismissal to send it. The lambda captures nothing and does not depend on the screen still
    // being there.
    close([] { post(kNotification, "answerViewLookMode"); });
}

// Unlike repraticeBtnPress it leaves the stored answers in place.
void ScoreStatisticsViewController::rePraIncorrectBtnPress() {
    close({});
    post(kNotification, "AnswerView_RePraIncorrect");
}

void ScoreStatisticsViewController::defaultMsgCenter(int command) {
    if (command != 1) return;
    // Leaving by the back button tells two listeners before the screen closes: one by the bare
    // notification name, the other by a command to AnswerView_msgCenter.
    pf::NotificationCenter::defaultCenter().post("practiceStateNeedTofinish");
    post("AnswerView_msgCenter", "answerViewPopCtrl");
    close({});
}

void ScoreStatisticsViewController::dataCenterManagerType_withSuccessResult(std::int64_t type, const DataCenterResult& result) {
    // Answers to other requests are ignored. A best result without a record arrives as null and is
    // shown as zeros when the screen has no counts of its own.
    if (type != QuestionDataCenterManager::Best) return;
    emptyView()->setHidden(true);
    updateScoreUI(result.recordAs<BestResultEntity>());
}

// Taken for any request type; the figures already on the screen are not touched.
void ScoreStatisticsViewController::dataCenterManagerType_withFailResult(std::int64_t, const DataCenterResult&) {
    emptyView()->setHidden(false);
    presentFailureTips("网络不给力，请稍后重试");
}
