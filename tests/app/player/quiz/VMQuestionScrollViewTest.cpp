// The in-video question pager: cells from the display map with their tags and option pairs, the
// wait for every loading cell, the stacking and content size, the marking commands, the commit
// button at touch-down and the two swipes.
#include <gtest/gtest.h>

#include "app/player/quiz/VMQuestionScrollView.h"
#include "platform/ui/TouchSimulator.h"
#include "tests/app/screen/ScreenFixture.h"

namespace {

using pf::Value;
using pf::ui::Rect;
using Log = std::vector<std::string>;

// Writes each delegate message as one text line into a single log, so a test can compare the order
// of different callbacks as well as their arguments. The three answers methods return true to
// declare the optional callbacks as implemented.
class Controller : public VMQuestionScrollViewDelegate {
public:
    void receiveMsc(pf::ui::Button& sender) override { log.push_back("msc " + std::to_string(sender.tag)); }
    bool answersCellViewSingleClick() const override { return true; }
    void cellViewSingleClick(VMQuestionCellView& cell) override { log.push_back("click " + std::to_string(cell.tag)); }
    bool answersScrollViewLeftAndRightDarg() const override { return true; }
    void scrollViewLeftAndRightDarg(int side) override { log.push_back("swipe " + std::to_string(side)); }
    bool answersAllCellViewsDidFinishLoad() const override { return true; }
    void allCellViewsDidFinishLoad() override { log.push_back("laid out"); }
    Log log;
};

// Builds one question's map. With withStem false the subject key is absent, not empty, and the
// pager decides on a stem cell from that.
Value plain(int type, std::vector<std::string> options, bool commit, bool withStem = true) {
    Value map = Value::object({{"questionType", type}, {"optionIsSelect", true}, {"commitBtnDisplay", commit},
                               {"disPlayAnswer", "<p>正确答案: B</p>"}, {"explain", "<p>解析</p>"}});
    if (withStem) map.set("subject", "<p>题干</p>");
    pf::ValueList texts;
    for (auto& text : options) texts.emplace_back("<p>" + text + "</p>");
    map.set("option", std::move(texts));
    return map;
}

class VideoQuestionPager : public tc::test::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        pager = VMQuestionScrollView::initWithFrame_Controller(Rect(0, 44, 320, 400), controller);
        window->addSubview(pager);
    }
    // The map goes into the member first because loadDisplayData writes cellViewTag lists back
    // into it, which tests then read from display. leftOut is the cell type that is not loaded: 9
    // is the explanation's type, while 0 matches no cell built here, so explanations load too.
    // Running the loop until idle finishes the loading and the layout.
    void fill(Value map, int leftOut = 9) {
        display = std::move(map);
        pager->clearLastTimeQuestionView();
        pager->loadDisplayData(display);
        pager->webViewReloadHtml(leftOut);
        pf::RunLoop::main().runUntilIdle();
    }
    std::vector<int> types() const {
        std::vector<int> out;
        for (const auto& cell : pager->cells()) out.push_back(cell->cellType);
        return out;
    }
    // Sums just the cells with isNeedRead, so a left-out explanation adds nothing to the expected
    // column.
    double shownHeight() const {
        double sum = 0;
        for (const auto& cell : pager->cells())
            if (cell->isNeedRead) sum += cell->frame().size.height;
        return sum;
    }

    std::shared_ptr<Controller> controller = std::make_shared<Controller>();
    std::shared_ptr<VMQuestionScrollView> pager;
    Value display;
};

TEST_F(VideoQuestionPager, BuildsCellsWithTagsLettersAndPairs) {
    fill(plain(10, {"甲", "乙"}, false, false));
    EXPECT_EQ(types(), (std::vector<int>{3, 3, 9}));
    EXPECT_EQ(pager->cellAt(0)->tag, 1000);  // no stem: the first option
    // The pair is question number and option number, both from 1. This is the second option of the
    // sole question; cell 7 of the set below is the second option of the second question, hence
    // "2", "2".
    EXPECT_EQ(pager->cellAt(1)->optionIndexArray, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(display.get("cellViewTag")->toText(), Value::list({1000, 1001}).toText());
    EXPECT_EQ(pager->backgroundColor(), pf::ui::Color::hex(0x111111));

    Value set = Value::object({{"questionType", 50}, {"subject", "<p>材料</p>"}, {"commitBtnDisplay", true}});
    set.set("option", Value::list({plain(15, {"a", "b"}, false, true), plain(30, {"对", "错"}, false, true)}));
    fill(set);
    // The shared material is type 2; then each sub-question adds its stem (1), its two options and
    // its explanation (9).
    EXPECT_EQ(types(), (std::vector<int>{2, 1, 4, 4, 9, 1, 8, 8, 9}));
    EXPECT_EQ(pager->cellAt(7)->optionIndexArray, (std::vector<std::string>{"2", "2"}));
    // A tag is 1000 plus the cell's position over the whole pager, not within the sub-question:
    // the second one's options are cells 6 and 7. The lists belong to the sub-questions, so the
    // outer map gets none.
    EXPECT_EQ(display.get("option")->listValue()->at(1).get("cellViewTag")->toText(), Value::list({1006, 1007}).toText());
    EXPECT_EQ(display.get("cellViewTag"), nullptr);
    for (int type : {20, 25, 18, 40}) {
        fill(plain(type, {"x"}, false, false));
        EXPECT_EQ(pager->cellAt(0)->cellType, type == 20 ? 6 : type == 25 ? 7 : type == 18 ? 5 : 1) << type;
    }
}

TEST_F(VideoQuestionPager, WaitsForEveryLoadingCellThenStacks) {
    display = plain(10, {"甲", "乙"}, false);
    pager->loadDisplayData(display);
    pager->webViewReloadHtml(9);
    // One character per cell, in cell order. The left-out explanation starts as 1, so three loads
    // are still awaited.
    EXPECT_EQ(pager->webViewState, "0001");
    auto cells = pager->cells();
    // Two loads are reported by hand before the loop runs. With cell 2 outstanding, the finished
    // cells have to stay hidden and the delegate uninformed.
    pager->updateQuestionControllerViewFrame(*cells[0]);
    pager->updateQuestionControllerViewFrame(*cells[1]);
    EXPECT_TRUE(cells[0]->hidden());
    EXPECT_TRUE(controller->log.empty());
    auto stray = VMQuestionCellView::initWithFrame(Rect(0, 0, 320, 1));
    // Tag 1009 means position 9, while the state has four characters.
    stray->tag = 1009;
    pager->updateQuestionControllerViewFrame(*stray);  // beyond the state: ignored
    EXPECT_EQ(pager->webViewState, "1101");
    pf::RunLoop::main().runUntilIdle();
    EXPECT_EQ(controller->log, Log{"laid out"});
    double y = 0;
    for (int k = 0; k < 3; ++k) {
        EXPECT_FALSE(cells[k]->hidden());
        EXPECT_EQ(cells[k]->frame().origin.y, y);
        y += cells[k]->frame().size.height;
    }
    EXPECT_EQ(cells[3]->frame().origin.y, -500);  // the explanation stays off the page
    EXPECT_TRUE(cells[3]->hidden());
    EXPECT_EQ(pager->contentSize().height, y);
}

TEST_F(VideoQuestionPager, ContentHeightWithAndWithoutTheCommitButton) {
    fill(plain(15, {"甲", "乙", "丙"}, true));
    const double column = shownHeight();
    auto button = pager->commitButton;
    EXPECT_FALSE(button->hidden());
    EXPECT_EQ(button->frame().size, (pf::ui::Size{232, 44}));
    // The button's top is 22 below the column and half its height is 22, so its centre lies 44
    // below. The content then ends 30 under the button: column + 22 + 44 + 30.
    EXPECT_EQ(button->center(), (pf::ui::Point{160, column + 44}));
    EXPECT_EQ(pager->contentSize().height, column + 22 + 44 + 30);
    // Passing 0 loads the explanation as well, so it becomes the last cell of the column, and
    // without a button the content ends exactly where it does.
    fill(plain(15, {"甲", "乙", "丙"}, false), 0);
    EXPECT_TRUE(button->hidden());
    EXPECT_EQ(pager->contentSize().height, shownHeight());
    EXPECT_EQ(pager->cells().back()->frame().origin.y + pager->cells().back()->frame().size.height, shownHeight());
}

TEST_F(VideoQuestionPager, MarkingCommands) {
    Value set = Value::object({{"questionType", 50}});
    // A sub-question gets a stem cell even when its map has no subject, unlike a question on its
    // own. The ten cells are therefore stem, two options, explanation (0 to 3), then stem, option,
    // explanation twice (4 to 6 and 7 to 9).
    set.set("option", Value::list({plain(10, {"a", "b"}, false, false), plain(10, {"c"}, false, false),
                                   plain(10, {"d"}, false, false)}));
    fill(set, 0);
    auto verdict = [&](int k) { return std::dynamic_pointer_cast<pf::ui::ImageView>(pager->cellAt(k)->viewWithTag(VMQuestionCellView::kVerdictTag)); };
    // Flags go to the explanation cells in order: true to cell 3, false to cell 6, and cell 9
    // keeps its picture hidden.
    pager->updateAllExplainViewTrueOrFlaseImage({true, false});  // fewer flags than explanation cells
    EXPECT_FALSE(verdict(3)->hidden());
    EXPECT_FALSE(verdict(6)->hidden());
    EXPECT_TRUE(verdict(9)->hidden());
    EXPECT_NE(verdict(3)->image()->pixels(), verdict(6)->image()->pixels());

    pager->updateSelectAnswerImageView_isDisplay({1001}, true);
    EXPECT_FALSE(pager->cellAt(1)->viewWithTag(VMQuestionCellView::kCorrectMarkTag)->hidden());
    // Tags here run from 1000 to 1009, so 1042 finds no cell and is left out of the returned list.
    auto marked = pager->updateCurrentAnswerYetSelectImageView_isSelect({1002, 1042}, true);
    ASSERT_EQ(marked.size(), 1u);
    EXPECT_EQ(marked[0]->tag, 1002);

    pager->setAllOptionViewClick(false);
    for (const auto& cell : pager->cells()) EXPECT_FALSE(cell->isMayClick) << cell->tag;
    pager->setAllOptionViewClick(true);
    EXPECT_TRUE(pager->cellAt(1)->isMayClick);
    EXPECT_FALSE(pager->cellAt(0)->isMayClick);  // a sub-question's stem
    EXPECT_FALSE(pager->cellAt(3)->isMayClick);

    // One list per explanation cell, in order. An empty list still gives two strings, both empty.
    pager->explainViewReadData({Value::list({"答案", "解析"}), Value::list({})});
    EXPECT_EQ(pager->cellAt(3)->loadStringArray, (std::vector<std::string>{"答案", "解析"}));
    EXPECT_EQ(pager->cellAt(6)->loadStringArray, (std::vector<std::string>{"", ""}));
}

TEST_F(VideoQuestionPager, CommitAtTouchDownAndSwipes) {
    fill(plain(15, {"甲"}, true));
    const pf::ui::Rect frame = pager->commitButton->frame();
    {
        pf::ui::TouchSimulator finger(*window);
        // The button's frame is in the pager's coordinates and the finger works in the window's,
        // so the pager's top of 44 is added. The log is checked before the finger lifts, which
        // proves that touch-down alone sends the message.
        finger.down({frame.origin.x + 10, 44 + frame.origin.y + 10});
        EXPECT_EQ(controller->log, (Log{"laid out", "msc 999"}));
        finger.up();
    }
    pager->clearLastTimeQuestionView();
    EXPECT_TRUE(pager->cells().empty());
    EXPECT_TRUE(pager->isAgainDisplay);
    // Clearing keeps the button but moves it above the page, where it cannot cover the next
    // question.
    EXPECT_EQ(pager->commitButton->center().y, -44);

    controller->log.clear();
    pf::ui::swipe(*pager, pf::ui::SwipeLeft);
    pf::ui::swipe(*pager, pf::ui::SwipeRight);
    EXPECT_EQ(controller->log, (Log{"swipe 2", "swipe 1"}));
}

}  // namespace
