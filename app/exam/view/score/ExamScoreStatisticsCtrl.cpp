/*
 * Shows an exam attempt's score on a card whose colour, stamp and line of text follow from the
 * result. The registered layout builder makes the views and wires them to the screen's outlets,
 * createViews places and styles them, and freshUI fills in the values whenever the screen is about
 * to appear. The result state is worked out once, on LoadData, from hasMarked and isPassed, so the
 * caller has to set those two before that signal. Both ways out dismiss the screen and then post a
 * notification, which the exam screen acts on.
 */
#include "app/exam/view/score/ExamScoreStatisticsCtrl.h"

#include <cmath>

#include "app/question/answer/AnswerImages.h"
#include "app/question/answer/AnswerLayout.h"
#include "app/screen/controller/QLBackgroundView.h"
#include "app/screen/extension/ImageExtensions.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/LayoutRegistry.h"
#include "platform/ui/TextMetrics.h"

namespace {

using pf::ui::Rect;

struct Look {
    std::uint32_t colour;
    const char* stamp;
    const char* line;
};

// A state other than kNotPassed or kWaiting falls to the passed look, so a caller that may hold a
// bad state has to check the range first, as freshUI does.
const Look& lookOf(int state) {
    static const Look passed{0xF8862A, "exam_curScore_passed", "恭喜你，本次考试通过"};
    static const Look notPassed{0xE23E2B, "exam_curScore_notPassed", "很遗憾、本次考试未通过"};
    static const Look waiting{0xECBE05, "exam_curScore_waiting", "请等待主观题批改"};
    return state == ExamScoreStatisticsCtrl::kNotPassed ? notPassed : state == ExamScoreStatisticsCtrl::kWaiting ? waiting : passed;
}

void buildScoreLayout(pf::ui::LayoutLoad& load) {
    auto root = load.makeRootView();
    const auto size = root->bounds().size;
    // The owner may be null: the views are then still built, but no outlet is filled and the
    // restart button has no action.
    auto* owner = load.owner<ExamScoreStatisticsCtrl>();
    auto card = answer_ui::place<pf::ui::View>(load, *root, Rect(15, 99, size.width - 30, size.height - 198));
    auto disc = answer_ui::place<pf::ui::ImageView>(load, *card, Rect(0, 0, 180, 180));
    auto score = answer_ui::whiteLabel(load, *card, Rect(0, 0, 180, 86), 85);
    auto fen = answer_ui::whiteLabel(load, *card, Rect(0, 0, 25, 13), 13, "分");
    auto objective = answer_ui::whiteLabel(load, *card, Rect(0, 0, 100, 13), 13, "客观题成绩");
    auto line = answer_ui::whiteLabel(load, *card, Rect(0, 0, 100, 18), 18);
    auto left = answer_ui::whiteLabel(load, *card, Rect(0, 0, 100, 13), 13);
    auto stamp = answer_ui::place<pf::ui::ImageView>(load, *card, Rect(0, 0, 60, 60));
    // The button hangs on the root, not on the card, so the card's clipping and colour do not
    // touch it.
    auto restart = answer_ui::place<pf::ui::Button>(load, *root, Rect(15, size.height - 88, size.width - 30, 44));
    if (owner) {
        owner->bgView = card;
        owner->scoreBgImageView = disc;
        owner->scoreCountLabel = score;
        owner->fenLabel = fen;
        owner->keGuanTiLabel = objective;
        owner->statuLabel = line;
        owner->examLeftTimesLabel = left;
        owner->scoreStatuImageView = stamp;
        owner->reStartButton = restart;
        load.connect(*restart, pf::ui::ControlEventTouchUpInside, *owner, &ExamScoreStatisticsCtrl::reStartBtnPress);
    }
    load.addTopLevel(root);
}

PF_REGISTER_LAYOUT(ExamScoreStatisticsCtrl::kLayout, buildScoreLayout);

// Keeps the view's origin and takes the size from the image. If no image is found, the frame from
// the layout stays, so callers must read the size back from the frame afterwards.
void sizeToImage(pf::ui::ImageView& view, const char* name) {
    view.setImage(answer_ui::image(name));
    if (auto image = view.image()) view.setFrame(Rect(view.frame().origin.x, view.frame().origin.y, image->size().width, image->size().height));
}

}  // namespace

std::shared_ptr<ExamScoreStatisticsCtrl> ExamScoreStatisticsCtrl::create() {
    auto screen = pf::fw::makeBoard<ExamScoreStatisticsCtrl>();
    // The name must be the one the layout builder was registered under, or the builder is not
    // found for this screen.
    screen->setNibName(std::string(kLayout));
    return screen;
}

std::string ExamScoreStatisticsCtrl::scoreText(double score) {
    // Truncation means only a tiny excess over a whole number is dropped: 85.0004 gives "85". A
    // score just below one keeps its decimal, as 84.9995 truncates to 84, differs by 0.9995 and is
    // printed as "85.0".
    const double whole = std::trunc(score);
    if (std::fabs(score - whole) <= 0.001) return std::to_string(static_cast<long long>(whole));
    return pf::format("%.1f", score);
}

void ExamScoreStatisticsCtrl::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    switch (signal) {
    case pf::fw::ScreenSignal::CreateViews: createViews(); break;
    // Marking is tested first, so an unmarked attempt counts as waiting whatever isPassed says.
    case pf::fw::ScreenSignal::LoadData: myExamScoreState = !hasMarked ? kWaiting : isPassed ? kPassed : kNotPassed; break;
    case pf::fw::ScreenSignal::WillAppear: freshUI(); break;
    default: break;
    }
}

void ExamScoreStatisticsCtrl::createViews() {
    const auto size = view()->frame().size;
    // Vertical distances scale with the screen height against 568. At 568 the disc starts 66 below
    // the card's top; at 667 the factor is about 1.17 and it starts at about 77.5.
    const double d = size.height / 568;
    view()->setBackgroundColor(pf::ui::Color::whiteColor());
    navigationView()->setTitle(std::string("本次成绩"), std::nullopt);
    navigationView()->setLeftBtnTitle(std::string("关闭"), std::nullopt, 1);
    auto* card = bgView.get();
    auto* disc = scoreBgImageView.get();
    auto* score = scoreCountLabel.get();
    // Everything below is placed relative to these three views, so without one of them only the
    // background and the title bar are set up.
    if (!card || !disc || !score) return;
    card->setFrame(Rect(15, 99, size.width - 30, size.height - 64 - 134));
    card->setBackgroundColor(pf::ui::Color::hex(lookOf(kPassed).colour));
    card->layer().cornerRadius = 5;
    card->setClipsToBounds(true);
    const double cardWidth = card->frame().size.width;
    // The image's size has to be in the frame before discSize is read, because the centring and
    // the labels below depend on it.
    sizeToImage(*disc, "exam_curScore_bg");
    const auto discSize = disc->frame().size;
    disc->setFrame(Rect((cardWidth - discSize.width) / 2, d * 66, discSize.width, discSize.height));
    score->setFrame(Rect(0, 0, discSize.width, 86));
    score->setCenter(pf::ui::Point{cardWidth / 2 - 3, disc->center().y});
    score->setFont(pf::ui::Font::named("Open Sans", 85));
    // This x is provisional: freshUI moves the label to suit the width of the score text but keeps
    // the y set here.
    if (auto* fen = fenLabel.get())
        fen->setFrame(Rect(disc->frame().origin.x + discSize.width * 0.75, score->frame().origin.y + 61, 25, 13));
    if (auto* objective = keGuanTiLabel.get()) {
        objective->setFrame(Rect(0, score->frame().origin.y + score->frame().size.height + 2, cardWidth, 13));
        objective->textColor = pf::ui::Color::rgb255(236, 190, 5);
    }
    auto* line = statuLabel.get();
    if (line) {
        // With a factor of 1 and a disc 180 high, this gives 66 + 180 + 66 = 312 from the card's
        // top, and the label for the attempts left then lands at 312 + 18 + 12 = 342.
        line->setFrame(Rect(0, disc->frame().origin.y + d * (discSize.height + 66), cardWidth, 18));
        card->bringSubviewToFront(line);
    }
    if (auto* left = examLeftTimesLabel.get(); left && line) {
        left->setFrame(Rect(0, line->frame().origin.y + d * (line->frame().size.height + 12), cardWidth, 13));
        card->bringSubviewToFront(left);
    }
    if (auto* stamp = scoreStatuImageView.get()) {
        sizeToImage(*stamp, "exam_curScore_passed");
        const auto s = stamp->frame().size;
        // The card's x of 15 and the 15 taken off cancel out, so the stamp sits in the card's
        // lower left corner with its edges flush.
        stamp->setCenter(pf::ui::Point{card->frame().origin.x + s.width / 2 - 15, card->frame().size.height - s.height / 2});
    }
    for (pf::ui::View* v : {static_cast<pf::ui::View*>(disc), static_cast<pf::ui::View*>(score), static_cast<pf::ui::View*>(fenLabel.get()),
                            static_cast<pf::ui::View*>(keGuanTiLabel.get()), static_cast<pf::ui::View*>(scoreStatuImageView.get())})
        if (v) v->setBackgroundColor(pf::ui::Color::clear());
    if (auto* restart = reStartButton.get()) {
        const auto buttonSize = restart->frame().size;
        restart->setFrame(Rect(restart->frame().origin.x, size.height - 44, buttonSize.width, buttonSize.height));
        restart->setTitle(std::string("重新考试"));
        restart->setTitleColor(pf::ui::Color::whiteColor());
        restart->setTitleColor(pf::ui::Color::whiteColor(), pf::ui::ControlStateDisabled);
        // The backgrounds are plain colours drawn at the button's size, red for normal and grey
        // for disabled, so the button's size must be settled before this.
        restart->setBackgroundImage(ImageInitWithUIColor::imageWithColor(pf::ui::Color::rgb255(226, 62, 43), restart->frame().size));
        restart->setBackgroundImage(ImageInitWithUIColor::imageWithColor(pf::ui::Color::rgb255(183, 183, 183), restart->frame().size),
                                    pf::ui::ControlStateDisabled);
    }
}

// Can run again each time the screen appears: it only reads the fields and overwrites what the
// views show.
void ExamScoreStatisticsCtrl::freshUI() {
    auto* score = scoreCountLabel.get();
    auto* disc = scoreBgImageView.get();
    if (!score || !disc) return;
    const std::string text = scoreText(currentScore);
    score->setText(text);
    score->setCenter(pf::ui::Point{score->center().x, disc->center().y});
    if (auto* fen = fenLabel.get()) {
        // The unit label follows the measured text: a score 95 wide puts it at x = 215, and a
        // longer one such as "85.5" pushes it further right. The font must therefore be set before
        // this runs, which createViews does.
        const double width = pf::ui::TextMetrics::sizeOf(text, score->font(), pf::ui::Size{290, 0}, pf::ui::LineBreakMode::TailTruncation).width;
        fen->setFrame(Rect(width + 120, fen->frame().origin.y, fen->frame().size.width, fen->frame().size.height));
    }
    // Until marking is done the score is captioned as that of the objective questions; once
    // marked, the caption goes.
    if (auto* objective = keGuanTiLabel.get()) objective->setHidden(hasMarked);
    if (auto* left = examLeftTimesLabel.get()) {
        left->setText("剩余考试机会" + std::to_string(canResitTimes) + "次");
        left->setHidden(canResitTimes < 1);
    }
    // Having passed does not block a new attempt; only having none left or still waiting for
    // marking does.
    if (auto* restart = reStartButton.get()) restart->setEnabled(canResitTimes >= 1 && myExamScoreState != kWaiting);
    // Outside the three known states the colours, stamp and line stay as they were, instead of
    // falling to the passed look in lookOf.
    if (myExamScoreState < kPassed || myExamScoreState > kWaiting) return;
    const Look& look = lookOf(myExamScoreState);
    const auto colour = pf::ui::Color::hex(look.colour);
    if (auto* card = bgView.get()) card->setBackgroundColor(colour);
    score->textColor = colour;
    if (auto* fen = fenLabel.get()) fen->textColor = colour;
    if (auto* stamp = scoreStatuImageView.get()) stamp->setImage(answer_ui::image(look.stamp));
    if (auto* line = statuLabel.get()) line->setText(std::string(look.line));
}

void ExamScoreStatisticsCtrl::defaultMsgCenter(int command) {
    if (command != 1) return;
    // Dismissing may drop the last reference to the screen, so this one keeps it alive until the
    // method returns.
    auto keep = shared_from_this();
    // Closes without animation before posting, since the exam screen answers the notification by
    // popping itself with an animation of its own.
    dismissViewControllerAnimated(false);
    pf::NotificationCenter::defaultCenter().post("ExamVCneedToPushback");
}

void ExamScoreStatisticsCtrl::reStartBtnPress() {
    auto keep = shared_from_this();
    dismissViewControllerAnimated(true);
    // The exam screen compares the value under this key as exact text before it restarts, so both
    // strings must match those in its observer.
    pf::NotificationCenter::defaultCenter().post("ScoreStatisticsView_msgCenter", nullptr,
                                                 pf::Value::object({{"MsgCenter_Key", "examViewReStart"}}));
}
