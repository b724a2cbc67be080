// The question page: cells built from the display map, the wait for every cell, the stacking, the
// marks and the taps and swipes it passes on.
#include <gtest/gtest.h>

#include "platform/ui/TouchSimulator.h"
#include "tests/app/question/view/PageFixture.h"

namespace {

using pf::Value;
using tc::test::answerOf;
using tc::test::sampleQuestion;
using Log = std::vector<std::string>;
using Types = std::vector<std::int32_t>;

// The page turns the model's display map into a row of cells and writes the option cells' tags
// back into that map, so most tests read both sides. Cell k has the tag 1000 + k and the line
// under it 4000 + k. A reload resets a string with one digit per cell; each cell's report turns
// its digit to 1, and the page is laid out and announced once all are set. Hence a test that needs
// positions must reload after opening, while one that checks only cells, marks or clicks need not.
class QuestionPage : public tc::test::PageFixture {};

TEST_F(QuestionPage, BuildsACellPerBlock) {
    open(9002, 4);
    // One stem of type 2, four options of type 4 and the explanation block of type 9.
    EXPECT_EQ(cellTypes(), (Types{2, 4, 4, 4, 4, 9}));
    EXPECT_EQ(*model().questionDisplayData.get("cellViewTag"), Value::list({1001, 1002, 1003, 1004}));
    auto option = page->cellAt(3);
    // The pair is the part and the option within it, both counted from 1: cell 3 is the third
    // option of part 1, hence the letter C.
    EXPECT_EQ(option->optionIndexArray, (std::vector<std::string>{"1", "3"}));
    EXPECT_TRUE(option->isMayClick);
    EXPECT_EQ(option->questionType, 15);
    EXPECT_EQ(std::dynamic_pointer_cast<pf::ui::Label>(option->viewWithTag(QLQuestionCellView::kLetterTag))->text(), "C");
    EXPECT_EQ(page->viewWithTag(4003)->frame().size.height, 0);
    EXPECT_TRUE(page->cellAt(0)->answerBtn->hidden());

    open(9007, 2, answerOf({{"B", 1}}, 2));
    // The common stem is followed by three parts, each with its own stem, options and block: cells
    // 1 to 6, 7 to 12 and 13 to 16.
    EXPECT_EQ(cellTypes(), (Types{2, 1, 3, 3, 3, 3, 9, 1, 4, 4, 4, 4, 9, 1, 8, 8, 9}));
    const pf::ValueList& subs = *model().questionDisplayData.get("option")->listValue();
    // For a set, the tags are kept with each part instead of at the top of the map; the third
    // part's two options are cells 14 and 15.
    EXPECT_EQ(*subs[2].get("cellViewTag"), Value::list({1014, 1015}));
    EXPECT_EQ(page->cellAt(15)->optionIndexArray, (std::vector<std::string>{"3", "2"}));
    EXPECT_FALSE(page->cellAt(15)->isMayClick);
    EXPECT_EQ(page->viewWithTag(4001)->frame().size.height, 1);  // under a sub-question stem
    EXPECT_EQ(page->viewWithTag(4006)->frame().size.height, 1);  // under its answer block
    EXPECT_EQ(page->viewWithTag(4002)->frame().size.height, 0);

    // Shown again later from a fresh display map: the cells stay and their tags are recorded again.
    const std::size_t views = page->subviews().size();
    // Loading again replaces the display map, and the new one has no tags until the page records
    // them.
    model().loadQuestionData_UserArray(sampleQuestion(9007), nullptr);
    model().setQuestionDisplayMode(2);
    page->loadDisplayData_withInit(model().questionDisplayData, false);
    // An unchanged count shows that the second call with false reused the views and did not add
    // new ones.
    EXPECT_EQ(page->subviews().size(), views);
    const pf::ValueList& again = *model().questionDisplayData.get("option")->listValue();
    ASSERT_TRUE(again[0].get("cellViewTag"));
    EXPECT_EQ(*again[0].get("cellViewTag"), Value::list({1002, 1003, 1004, 1005}));
    ASSERT_TRUE(again[2].get("cellViewTag"));
    EXPECT_EQ(*again[2].get("cellViewTag"), Value::list({1014, 1015}));
    open(9002, 4);
    model().loadQuestionData_UserArray(sampleQuestion(9002), nullptr);
    model().setQuestionDisplayMode(4);
    page->loadDisplayData_withInit(model().questionDisplayData, false);
    EXPECT_EQ(*model().questionDisplayData.get("cellViewTag"), Value::list({1001, 1002, 1003, 1004}));

    // A page that has no option cells records none.
    page = QLQuestionScrollView::initWithFrame_Controller(pf::ui::Rect(0, 64, 320, 504), controller);
    page->loadDisplayData_withInit(model().questionDisplayData, false);
    // The key is present with an empty list, so readers of the map need not handle its absence
    // here.
    EXPECT_EQ(*model().questionDisplayData.get("cellViewTag"), Value(pf::ValueList{}));
}

TEST_F(QuestionPage, WithoutAStemTheFirstOptionIsCellZero) {
    model().loadQuestionData_UserArray(sampleQuestion(9006), nullptr);
    model().setQuestionDisplayMode(4);
    // Without the stem nothing takes index 0, so the options' tags start at 1000; code that
    // assumes they start at 1001 would pick the wrong cell.
    model().questionDisplayData.objectValue()->remove("subject");
    page = QLQuestionScrollView::initWithFrame_Controller(pf::ui::Rect(0, 0, 320, 500), controller);
    page->loadDisplayData_withInit(model().questionDisplayData, true);
    EXPECT_EQ(cellTypes(), (Types{8, 8, 9}));
    EXPECT_EQ(*model().questionDisplayData.get("cellViewTag"), Value::list({1000, 1001}));
}

TEST_F(QuestionPage, NothingIsLaidOutUntilEveryCellHasRendered) {
    open(9001, 4);
    pf::RunLoop::main().runUntilIdle();  // the build's loads report before any reload: ignored
    EXPECT_TRUE(controller->log.empty());
    for (const auto& cell : page->cells()) EXPECT_TRUE(cell->hidden());
    // With no digits there is none left unset, so an empty state counts as complete; the page
    // therefore cannot rely on this answer alone before a reload.
    EXPECT_TRUE(page->getWebViewState());  // an empty state

    page->webViewReloadHtml(0);
    EXPECT_EQ(page->webViewState, "000000");
    // One cell's report sets only its own digit, and the cells stay hidden while any other digit
    // is 0.
    page->updateQuestionControllerViewFrame(*page->cellAt(2));
    EXPECT_EQ(page->webViewState, "001000");
    EXPECT_TRUE(page->cellAt(0)->hidden());
    pf::RunLoop::main().runUntilIdle();
    EXPECT_EQ(controller->log, Log{"finished"});
    // The cells are stacked without gaps and each line sits at the bottom edge of its cell, adding
    // nothing to y. The content ends 44 below the last cell.
    double y = 0;
    for (int k = 0; k < 6; ++k) {
        auto cell = page->cellAt(k);
        EXPECT_FALSE(cell->hidden());
        EXPECT_EQ(cell->frame().origin.y, y) << k;
        y += cell->frame().size.height;
        EXPECT_EQ(page->viewWithTag(4000 + k)->frame().origin.y, y);
    }
    EXPECT_EQ(page->contentSize(), (pf::ui::Size{320, y + 44}));
}

TEST_F(QuestionPage, AReloadCanLeaveTheExplanationBlocksOut) {
    open(9007, 1);
    reload(9);
    // The blocks left out have their digits set as well; if they stayed 0 the page would never
    // finish.
    EXPECT_EQ(page->webViewState, std::string(17, '1'));
    EXPECT_EQ(controller->log, Log{"finished"});
    for (int k : {6, 12, 16}) {
        // Left-out cells stay in the page, parked above its top and hidden, so the indices and
        // tags of the others do not shift.
        EXPECT_EQ(page->cellAt(k)->frame().origin.y, -500);
        EXPECT_EQ(page->viewWithTag(4000 + k)->frame().origin.y, -500);
        EXPECT_TRUE(page->cellAt(k)->hidden());
    }
    // The second part's stem closes up to the last option of the first, with no hole where block 6
    // was.
    EXPECT_EQ(page->cellAt(7)->frame().origin.y,
              page->cellAt(5)->frame().origin.y + page->cellAt(5)->frame().size.height);
    // The first subview is the rearmost. The line of the last left-out cell, 16, was sent back
    // last and so ends up there.
    EXPECT_EQ(page->subviews().front()->tag, 4016);  // sent behind the rest

    // A typed exam answer is not an explanation block: it stays.
    open(sampleQuestion(9005, true), 5, answerOf({{"我的答案", 7}}, 7));
    EXPECT_EQ(cellTypes(), (Types{2, 7, 10}));  // the exam form keeps the server's one option
    EXPECT_TRUE(page->cellAt(0)->answerBtn->hidden());
    // The typed answer's own cell carries the label and the button, which is why the stem's button
    // is hidden.
    EXPECT_FALSE(page->cellAt(2)->answerLab->hidden());
    EXPECT_FALSE(page->cellAt(2)->answerBtn->hidden());
    controller->log.clear();
    reload(9);
    EXPECT_EQ(controller->log, Log{"finished"});
    EXPECT_FALSE(page->cellAt(2)->hidden());
    EXPECT_GT(page->cellAt(2)->frame().origin.y, 0);
}

TEST_F(QuestionPage, AnExamShortAnswerWithoutTextOffersTheAnswerButton) {
    open(sampleQuestion(9005, true), 5);
    // With no typed answer the last cell is an ordinary block of type 9, and the stem offers the
    // button instead.
    EXPECT_EQ(cellTypes(), (Types{2, 7, 9}));
    EXPECT_FALSE(page->cellAt(0)->answerBtn->hidden());
    reload();
    page->cellAt(0)->answerBtn->sendActionsForControlEvents(pf::ui::ControlEventTouchUpInside);
    EXPECT_EQ(controller->log.back(), "answer 1000");
    controller->answersAll = false;  // the exercise screen does not answer it
    page->cellAt(0)->answerBtn->sendActionsForControlEvents(pf::ui::ControlEventTouchUpInside);
    // The log is unchanged: the page asks first whether the controller takes the tap. The two
    // entries counted below are the finished report and the first tap.
    EXPECT_EQ(controller->log.back(), "answer 1000");
    EXPECT_EQ(controller->log.size(), 2u);
}

TEST_F(QuestionPage, ScrollsBackToTheTopWhenAskedAgain) {
    open(9007, 2);
    reload();
    page->setContentOffset({0, 200});
    reload();
    // An ordinary reload keeps the reader's place; only the flag set next sends the page back to
    // the top.
    EXPECT_EQ(page->contentOffset().y, 200);
    page->isAgainDisplay = true;
    reload();
    EXPECT_EQ(page->contentOffset().y, 0);
}

TEST_F(QuestionPage, ATapClearsTheMarksItReplaces) {
    struct Case {
        const char* name;
        std::int64_t id;
        // The tapped cell and the marked ones are given as indices in the page, that is, tags less
        // 1000.
        int tapped;
        std::vector<int> stillMarked;
    };
    // A tap in a single choice or true/false part clears that part's marks, the tapped cell's
    // included: tapping 15 clears 14 and 15 and leaves the other parts. In a multiple choice part
    // nothing is cleared, as several options may stand together.
    const Case cases[] = {
        {"single choice", 9001, 2, {}},
        {"multiple choice", 9002, 2, {1, 2, 3, 4}},
        {"true/false in a set", 9007, 15, {2, 3, 4, 5, 8, 9, 10, 11}},
        {"multiple choice in a set", 9007, 9, {2, 3, 4, 5, 8, 9, 10, 11, 14, 15}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.id, 4);
        model().loadQuestionData_UserArray(sampleQuestion(c.id), nullptr);
        controller->log.clear();
        // Marking everything first makes whatever the tap clears stand out; stems and blocks have
        // no letter and are skipped in the count below.
        for (const auto& cell : page->cells()) cell->setMarkImageState(true);
        page->cellViewSingleClick(*page->cellAt(c.tapped));
        EXPECT_EQ(controller->log, Log{"click " + std::to_string(1000 + c.tapped)});
        std::vector<int> marked;
        for (const auto& cell : page->cells()) {
            auto letter = std::dynamic_pointer_cast<pf::ui::Label>(cell->viewWithTag(QLQuestionCellView::kLetterTag));
            if (letter && letter->textColor == pf::ui::Color::whiteColor()) marked.push_back(cell->tag - 1000);
        }
        EXPECT_EQ(marked, c.stillMarked);
    }
}

TEST_F(QuestionPage, MarksTicksAndVerdicts) {
    open(9007, 2);
    // Tag 1999 belongs to no cell and must be passed over.
    page->updateSelectAnswerImageView_isDisplay({1003, 1015, 1999}, true);
    EXPECT_FALSE(page->cellAt(3)->viewWithTag(QLQuestionCellView::kTickTag)->hidden());
    EXPECT_TRUE(page->cellAt(2)->viewWithTag(QLQuestionCellView::kTickTag)->hidden());
    auto marked = page->updateCurrentAnswerYetSelectImageView_isSelect({1003, 1009, 4000}, true);
    // Three tags went in, but 4000 is a line and not a cell, so two cells come back, in the order
    // asked.
    ASSERT_EQ(marked.size(), 2u);
    EXPECT_EQ(marked[1]->tag, 1009);
    page->updateAllExplainViewTrueOrFlaseImage({false, true});
    auto verdict = std::dynamic_pointer_cast<pf::ui::ImageView>(page->cellAt(0)->viewWithTag(QLQuestionCellView::kVerdictTag));
    EXPECT_EQ(verdict->image()->size(), (pf::ui::Size{40, 40}));
    page->setAllOptionViewClick(true);
    EXPECT_TRUE(page->cellAt(14)->isMayClick);
    // Only options are opened to clicks; cell 13 is the third part's stem and stays locked.
    EXPECT_FALSE(page->cellAt(13)->isMayClick);

    // The entries go to the blocks in order: the first to cell 6, the second to 12, the third to
    // 16. An empty list leaves two empty texts, so the block still has something to load, and the
    // fourth entry has no block and is dropped.
    page->explainViewReadData({Value::list({"答1", "析1"}), Value(pf::ValueList{}), Value::list({"答3", "析3"}), Value::list({"x", "y"})});
    EXPECT_EQ(page->cellAt(6)->loadStringArray, (std::vector<std::string>{"答1", "析1"}));
    EXPECT_EQ(page->cellAt(12)->loadStringArray, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(page->cellAt(16)->loadStringArray, (std::vector<std::string>{"答3", "析3"}));
    reload();
    EXPECT_EQ(controller->log, Log{"finished"});  // a part without an answer block does not hold the page
}

TEST_F(QuestionPage, SwipesGoToTheNeighbours) {
    open(9001, 4);
    reload();
    controller->log.clear();
    pf::ui::swipe(*page, pf::ui::SwipeLeft);
    pf::ui::swipe(*page, pf::ui::SwipeRight);
    // Swiping left reports direction 2 and swiping right direction 1.
    EXPECT_EQ(controller->log, (Log{"swipe 2", "swipe 1"}));
    controller->answersAll = false;
    pf::ui::swipe(*page, pf::ui::SwipeLeft);
    EXPECT_EQ(controller->log.size(), 2u);
}

TEST_F(QuestionPage, TheStateString) {
    open(9001, 4);
    page->webViewReloadHtml(0);
    // Index 9 lies past the six cells, so the state must neither change nor grow.
    page->setWebViewState_value(9, '1');
    EXPECT_EQ(page->webViewState, "000000");
    for (std::size_t i = 0; i < 6; ++i) page->setWebViewState_value(i, '1');
    // Six digits set one by one complete the state for the six cells.
    EXPECT_TRUE(page->getWebViewState());
    EXPECT_EQ(page->lineColorArray, std::vector<pf::ui::Color>{pf::ui::Color::hex(0xD2D2D2)});
}

}  // namespace
