// The reward lines and the reward animations: every status's second line with its red ranges in
// UTF-16 units, the placeholders, the font; the coin's day and month timelines on the manual
// clock through the animation recorder, the bonus per status, a cut-short turn, the disc's place
// on three widths, a run whose screen is gone; and the cube variant's order of turns.
#include <gtest/gtest.h>

#include "app/signin/view/reward/SignInAnimation.h"
#include "app/signin/view/reward/SignInCoinAnimation.h"
#include "app/signin/view/reward/SignInText.h"
#include "platform/ui/AnimationRecorder.h"
#include "tests/app/signin/SignInTestSupport.h"

using namespace signin_test;
using pf::ui::AnimationRecord;

namespace {

using Ranges = std::vector<std::pair<std::size_t, std::size_t>>;

// The red ranges (start, length) of a line, joined where they touch.
Ranges redRanges(const pf::ui::Label& label) {
    Ranges out;
    // A label without attributed text gives no ranges, so a line that lost its styling shows up as
    // a mismatch with the expected ranges.
    if (!label.attributedText()) return out;
    const auto red = pf::ui::Color::rgb255(226, 62, 35);
    const auto& text = *label.attributedText();
    // Positions count the UTF-16 units of the text, and a Chinese character of these lines takes
    // one, just like a digit or a space. In "今日签到获得 10" the six characters and the space fill 0 to
    // 6, so the number starts at 7.
    for (std::size_t i = 0; i < text.length(); ++i) {
        const auto colour = text.attributesAt(i).color;
        if (!colour || !(*colour == red)) continue;
        // A red unit right behind the last range lengthens it: with {7, 1} held, unit 8 equals 7 +
        // 1 and gives {7, 2}. After a gap a new range starts, so two numbers with other text
        // between them stay apart.
        if (!out.empty() && out.back().first + out.back().second == i) ++out.back().second;
        else out.emplace_back(i, 1);
    }
    return out;
}

// One status with the counts handed to SignInText as strings, and the second line they must give.
// An empty text with no ranges stands for a line that must be blank.
struct LineCase {
    const char* name;
    std::int64_t status;
    const char* lose;
    const char* remain;
    const char* text;
    Ranges red;
};

class RewardLines : public SignInFixture, public ::testing::WithParamInterface<LineCase> {};

// The fields are filled first, then reset() builds both lines from them. The first line depends on
// the points alone, so the same text and ranges are expected whatever the status: with 10 and 1250
// the numbers start at 7 and 20.
TEST_P(RewardLines, ReadTheStatusWithEveryNumberRed) {
    const auto& line = GetParam();
    auto text = pf::ui::make<SignInText>(pf::ui::Rect(0, 0, 320, 38));
    text->TodayCheckPoint = "10";
    text->UserPoint = "1250";
    text->CheckInStatus = line.status;
    text->LoseCount = line.lose;
    text->RemainDayCount = line.remain;
    text->reset();
    EXPECT_EQ(text->topLabel->text(), "今日签到获得 10 积分, 您总共拥有 1250 积分");
    EXPECT_EQ(redRanges(*text->topLabel), (Ranges{{7, 2}, {20, 4}}));
    EXPECT_EQ(text->bottomLabel->text(), line.text);
    EXPECT_EQ(redRanges(*text->bottomLabel), line.red);
}

// The bonus is 300 with no missed day, 200 with one and 100 with two. Its place moves with the
// digits before it: 3 remaining days put it at 24, 12 at 25 and 104 at 26. Status 4 names the lost
// bonus for three missed days but leaves the line blank for four. The last argument builds the
// test names from the case names, which GoogleTest needs unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Statuses, RewardLines,
    ::testing::Values(LineCase{"NoDayMissed", 1, "0", "12", "本月漏签 0 天, 再签到 12 天, 额外奖励 300 积分", {{5, 1}, {14, 2}, {25, 3}}},
                      LineCase{"OneDayMissed", 2, "1", "3", "本月漏签 1 天, 再签到 3 天, 额外奖励 200 积分", {{5, 1}, {14, 1}, {24, 3}}},
                      LineCase{"TwoDaysMissed", 3, "2", "104", "本月漏签 2 天, 再签到 104 天, 额外奖励 100 积分", {{5, 1}, {14, 3}, {26, 3}}},
                      LineCase{"RewardLost", 4, "3", "0", "本月漏签 3 天, 您痛失奖励 300 积分", {{5, 1}, {16, 3}}},
                      LineCase{"RewardLostAboveThreeDays", 4, "4", "0", "", {}},
                      LineCase{"FullAttendance", 5, "0", "0", "本月满勤, 额外奖励 300 积分", {{11, 3}}},
                      LineCase{"EarnedWithOneDayMissed", 6, "1", "0", "本月漏签 1 天, 额外奖励 200 积分", {{5, 1}, {15, 3}}},
                      LineCase{"EarnedWithTwoDaysMissed", 7, "2", "0", "本月漏签 2 天, 额外奖励 100 积分", {{5, 1}, {15, 3}}},
                      LineCase{"UnknownStatusKeepsThePlaceholder", 8, "1", "1", SignInText::kBottomPlaceholder, {{5, 1}, {14, 1}, {24, 1}}},
                      LineCase{"StatusZeroKeepsThePlaceholder", 0, "1", "1", SignInText::kBottomPlaceholder, {{5, 1}, {14, 1}, {24, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

class RewardLineBasics : public SignInFixture {};

// The first half runs before reset(), so it checks what a newly made view shows by itself.
TEST_F(RewardLineBasics, StartWithPlaceholdersAndFillAnEmptyTodayWithZero) {
    auto text = pf::ui::make<SignInText>(pf::ui::Rect(0, 0, 320, 38));
    EXPECT_EQ(text->topLabel->text(), SignInText::kTopPlaceholder);
    EXPECT_EQ(redRanges(*text->topLabel), (Ranges{{7, 1}, {19, 1}}));
    EXPECT_EQ(text->topLabel->frame(), pf::ui::Rect(0, 0, 320, 14));
    // The lines are 14 high with a gap of 10, and 24 + 14 ends exactly at the view's height of 38.
    EXPECT_EQ(text->bottomLabel->frame(), pf::ui::Rect(0, 24, 320, 14));
    EXPECT_EQ(text->topLabel->attributedText()->attributesAt(0).font->pointSize(), 11);
    EXPECT_EQ(text->bottomLabel->textAlignment, pf::ui::TextAlignment::Center);
    // An empty TodayCheckPoint is written as 0. With one digit there, the second number starts at
    // 19 instead of 20, and the three digits of 120 give {19, 3}.
    text->TodayCheckPoint = "";
    text->UserPoint = "120";
    text->CheckInStatus = 3;
    text->LoseCount = "7";
    text->RemainDayCount = "5";
    text->reset();
    EXPECT_EQ(text->topLabel->text(), "今日签到获得 0 积分, 您总共拥有 120 积分");
    EXPECT_EQ(redRanges(*text->topLabel), (Ranges{{7, 1}, {19, 3}}));
}

class CoinRun : public SignInFixture {
protected:
    // GoogleTest runs just the most derived SetUp, so the base one has to be called by hand. The
    // start time is read after it, and the step times are counted from that moment.
    void SetUp() override {
        SignInFixture::SetUp();
        panel = pf::ui::make<pf::ui::View>(pf::ui::Rect(0, 0, 320, 210));
        start = pf::RunLoop::main().now();
    }
    // Panel, extra points and status must be in place before animation() starts the run. The
    // caller keeps the returned coin for as long as the run should go on. The 500 extra points
    // equal none of the bonuses, so a label showing them by mistake would be noticed.
    std::shared_ptr<SignInCoinAnimation> run(std::int64_t status) {
        auto coin = std::make_shared<SignInCoinAnimation>();
        coin->setMView(panel);
        coin->setExtraPoint("500");
        coin->setCheckInStatus(status);
        coin->animation();
        return coin;
    }
    // Each record: its kind, start and end from the run's start.
    struct Step {
        AnimationRecord::Kind kind;
        double from, to;
        // Lets EXPECT_EQ compare whole vectors of steps. The doubles are compared exactly, which
        // is why steps() rounds them first.
        bool operator==(const Step&) const = default;
    };
    // Reads the shared recorder in its own order, so it lists the steps of several runs together
    // if a test starts more than one.
    std::vector<Step> steps() const {
        std::vector<Step> out;
        for (const auto& record : pf::ui::AnimationRecorder::shared().records())
            out.push_back({record->kind, round(record->startTime - start), round(record->endTime - start)});
        return out;
    }
    // Rounds to tenths of a second: 2.2000003 becomes 22 / 10, the same double as the literal 2.2
    // in the expected steps.
    static double round(double t) { return std::round(t * 10) / 10; }
    // Looks at direct subviews alone and skips views of other classes, such as the plain disc. The
    // pointers are borrowed and last no longer than the coins themselves.
    static std::vector<CoinView*> coinsShown(pf::ui::View& view) {
        std::vector<CoinView*> out;
        for (const auto& sub : view.subviews())
            if (auto* coin = dynamic_cast<CoinView*>(sub.get())) out.push_back(coin);
        return out;
    }

    std::shared_ptr<pf::ui::View> panel;
    double start = 0;
};

constexpr auto kBlock = AnimationRecord::Kind::Block;
constexpr auto kTurn = AnimationRecord::Kind::ViewTransition;

// The test stops shortly after three moments: at 2.25 s the coin has replaced the disc, at 4.25 s
// the turn has ended, and at 7.25 s the fade is over. Status 4 earns no month bonus, so there is a
// single turn.
TEST_F(CoinRun, TheDayCoinPopsUpTurnsToPlusTenAndFades) {
    auto coin = run(4);
    settle(2.25);
    ASSERT_EQ(coinsShown(*panel).size(), 1u) << "the disc became the day coin at 2.2 s";
    EXPECT_EQ(coinsShown(*panel)[0]->primaryView()->subviews()[0], coin->rightImgView) << "the tick face first";
    settle(2.0);
    EXPECT_EQ(coin->dayLabel->superview(), coin->dayView->secondaryView().get());
    EXPECT_EQ(coin->dayLabel->text(), "+10");
    EXPECT_TRUE(coin->dayView->primaryView()->superview() == nullptr) << "the turn swapped the faces";
    settle(3);
    // Three blocks make the pop-up. The turn waits one second after it (2.2 + 1 = 3.2), and the
    // fade one second after the turn (4.2 + 1 = 5.2).
    EXPECT_EQ(steps(), (std::vector<Step>{{kBlock, 0, 1}, {kBlock, 1, 2}, {kBlock, 2, 2.2}, {kTurn, 3.2, 4.2}, {kBlock, 5.2, 6.2}}));
    const auto& records = pf::ui::AnimationRecorder::shared().records();
    // Record 3 is the turn. The mask compares the flip's bits alone, so other options may be set
    // beside it.
    EXPECT_EQ(records[3]->options & pf::ui::TransitionFlipFromLeft, pf::ui::TransitionFlipFromLeft);
    EXPECT_EQ(coin->dayView, nullptr) << "taken out and dropped at 6.2 s";
    EXPECT_TRUE(coinsShown(*panel).empty());
}

// Up to 4.2 s this matches the day run. Then the month coin takes over at 4.3 s in place of a
// fade, turns a second later at 5.3 s and fades a second after that turn, at 7.3 s. The stop at
// 4.35 s falls between the exchange and the second turn.
TEST_F(CoinRun, TheMonthCoinTurnsOnToTheRedBonusAndEndsAtEightPointThree) {
    auto coin = run(6);
    settle(4.35);
    ASSERT_EQ(coinsShown(*panel).size(), 1u);
    EXPECT_EQ(coinsShown(*panel)[0], coin->monthView.get()) << "the day coin gave way at 4.3 s";
    EXPECT_EQ(coin->monthLabel->text(), "+200");
    settle(5);
    EXPECT_EQ(steps(), (std::vector<Step>{{kBlock, 0, 1}, {kBlock, 1, 2}, {kBlock, 2, 2.2}, {kTurn, 3.2, 4.2}, {kTurn, 5.3, 6.3},
                                          {kBlock, 7.3, 8.3}}));
    // The bonus run ends by dropping monthView, the day run by dropping dayView, so code that
    // reads these after a run has to allow for null.
    EXPECT_EQ(coin->monthView, nullptr);
    EXPECT_NE(coin->dayView, nullptr) << "the day coin stays held";
    EXPECT_TRUE(coinsShown(*panel).empty());
}

// The label is read straight after animation() with no time run, so its text and font have to be
// set before the first step ends.
TEST_F(CoinRun, TheBonusFollowsTheStatusNotTheExtraPoints) {
    for (const auto& [status, bonus] : {std::pair{5, "+300"}, std::pair{6, "+200"}, std::pair{7, "+100"}}) {
        auto coin = run(status);
        EXPECT_EQ(coin->monthLabel->text(), bonus);
        EXPECT_EQ(coin->monthLabel->font().pointSize(), 55);
    }
}

// The values lie outside the statuses 1 to 7. Nine seconds outlast the longest run of 8.3 s, so a
// late step would be seen too.
TEST_F(CoinRun, OtherStatusesShowNothing) {
    for (std::int64_t status : {0, 8, -1}) {
        auto coin = run(status);
        settle(9);
        EXPECT_TRUE(panel->subviews().empty()) << status;
    }
    EXPECT_TRUE(pf::ui::AnimationRecorder::shared().records().empty());
}

// At 3.5 s the run is inside the turn from 3.2 to 4.2 s, the one animation in flight. Cutting it
// must keep the fade from being scheduled: the records stay at three pop-up blocks and the turn.
TEST_F(CoinRun, ACutShortTurnStopsTheRunWithItsCoinShown) {
    auto coin = run(1);
    settle(3.5);
    auto& recorder = pf::ui::AnimationRecorder::shared();
    ASSERT_EQ(recorder.inFlight().size(), 1u);
    recorder.cutShort(recorder.inFlight()[0]->id);
    settle(6);
    EXPECT_EQ(recorder.records().size(), 4u) << "no fade";
    ASSERT_EQ(coinsShown(*panel).size(), 1u);
    EXPECT_EQ(coinsShown(*panel)[0], coin->dayView.get());
}

// The width must be set before the coin is made, since the frames are read right after
// construction. x is half of what the disc leaves free: (320 - 123) / 2 = 98.5, (375 - 123) / 2 =
// 126, (414 - 123) / 2 = 145.5. The tick sits inside the coin, so its frame is the same on the
// three widths.
TEST_F(CoinRun, TheDiscIsCentredAcrossTheScreen) {
    for (const auto& [width, x] : {std::pair{320.0, 98.5}, std::pair{375.0, 126.0}, std::pair{414.0, 145.5}}) {
        setScreenWidth(width);
        auto coin = std::make_shared<SignInCoinAnimation>();
        EXPECT_EQ(coin->yellowImgView->frame(), pf::ui::Rect(x, 86, 123, 123)) << width;
        EXPECT_EQ(coin->dayView->frame(), pf::ui::Rect(x, 86, 123, 123)) << width;
        EXPECT_EQ(coin->rightImgView->frame(), pf::ui::Rect(31, 35, 60, 52));
    }
}

// Both references go at 2.5 s, when the day coin is up but has not turned. A full run with status
// 5 would go on to a month turn at 5.3 s and a fade at 7.3 s. The limit of 4 lets the waiting turn
// at 3.2 s pass and catches those two.
TEST_F(CoinRun, ARunWhoseScreenIsGoneDoesNothingMore) {
    auto coin = run(5);
    settle(2.5);
    coin.reset();
    panel.reset();
    settle(10);
    for (const auto& record : pf::ui::AnimationRecorder::shared().records())
        EXPECT_LT(record->startTime - start, 4) << "nothing after the held coin's own turn";
}

// With nothing stored, loadCache() leaves the year at 0. The test never sets myDate itself, so
// saveCache() takes the year and month from the current date; the day is not kept and comes back
// as 0.
TEST_F(CoinRun, TheYearAndMonthStoreKeepsTheLastSave) {
    auto coin = std::make_shared<SignInCoinAnimation>();
    coin->loadCache();
    EXPECT_EQ(coin->myDate.year, 0);
    coin->saveCache();
    auto other = std::make_shared<SignInCoinAnimation>();
    other->loadCache();
    EXPECT_EQ(other->myDate.year, 2026);
    EXPECT_EQ(other->myDate.month, 5);
    EXPECT_EQ(other->myDate.day, 0);
}

// The turns here are layer transitions, so the test filters on Kind::Layer where the coin's tests
// look for ViewTransition. On a bonus day the turns start at 2.2 and 4.2 s; without a bonus the
// single turn starts at 3.2 s.
TEST_F(CoinRun, TheCubeVariantTurnsTheDiscAndOnABonusDayTurnsItAgain) {
    auto cube = std::make_shared<SignInAnimation>();
    cube->setMView(panel);
    cube->setCheckInStatus(7);
    cube->animation();
    settle(3.25);
    EXPECT_EQ(cube->dayLabel->superview(), cube->yellowImgView.get()) << "the first turn ended at 3.2 s";
    EXPECT_TRUE(cube->showRed);
    settle(5);
    // Starts are written in tenths of a second as whole numbers, so 2.2 s reads @22.
    std::vector<std::string> turns;
    for (const auto& record : pf::ui::AnimationRecorder::shared().records())
        if (record->kind == AnimationRecord::Kind::Layer)
            turns.push_back(record->layer.type + "/" + record->layer.subtype + "@" + std::to_string(static_cast<int>(round(record->startTime - start) * 10)));
    EXPECT_EQ(turns, (std::vector<std::string>{"cube/fromLeft@22", "cube/fromLeft@42"}));
    EXPECT_EQ(cube->monthLabel->superview(), cube->redImgView.get());
    EXPECT_EQ(cube->monthLabel->text(), "+100");
    EXPECT_TRUE(panel->subviews().empty()) << "the red disc faded out and went";

    // The recorder is shared and the clock has moved on, so the second run needs an emptied
    // recorder, a panel of its own and its own zero time t0; start still belongs to the first run.
    pf::ui::AnimationRecorder::shared().clear();
    auto day = std::make_shared<SignInAnimation>();
    auto other = pf::ui::make<pf::ui::View>(pf::ui::Rect(0, 0, 320, 210));
    day->setMView(other);
    day->setCheckInStatus(2);
    const double t0 = pf::RunLoop::main().now();
    day->animation();
    settle(8);
    std::vector<double> layerStarts;
    for (const auto& record : pf::ui::AnimationRecorder::shared().records())
        if (record->kind == AnimationRecord::Kind::Layer) layerStarts.push_back(round(record->startTime - t0));
    EXPECT_EQ(layerStarts, (std::vector<double>{3.2})) << "one turn, a second after the pop-up";
    EXPECT_TRUE(other->subviews().empty());
}

}  // namespace
