// The three screens the exam screen opens over itself, driven as a learner does: the answer card
// (segments and pager, the grids, the unsure marks, "交卷"), the subjective entry (typing, the
// limit, expanding, handing back, closing) and the score screen (its looks and buttons).
#include <gtest/gtest.h>

#include <variant>

#include "app/exam/view/card/ExamQuestionCardCtrl.h"
#include "app/exam/view/entry/SubjectiveQuestionAnswerCtrl.h"
#include "app/exam/view/score/ExamScoreStatisticsCtrl.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Utf8.h"
#include "platform/render/Renderer.h"
#include "tests/app/exam/ExamFixture.h"

using namespace exam_test;

namespace {

// One receiver serves as delegate of both the answer card and the subjective entry. It keeps what
// it is handed in call order, so a test can check the exact reports and also that nothing was
// reported.
class CardReceiver : public ExamQuestionCardDelegate, public SubjectiveQuestionAnswerCtrlDelegate {
public:
    void questionCardSelected_Exam(int index) override { selected.push_back(index); }
    void questionCardCommitExamAnswer() override { ++commits; }
    void commitAnswerWithanswerText(const std::string& text) override { texts.push_back(text); }
    std::vector<int> selected;
    int commits = 0;
    std::vector<std::string> texts;
};

// The fixture remembers the sheet and the entry opened last. The helpers cell(), submitActive()
// and the strip check use them without a null check, so openCard() or openEntry() has to run
// first. Opening again replaces the remembered one.
class ExamSheets : public ExamFixture {
protected:
    // Seven questions in part one (the first answered, the second marked), one in part two.
    std::shared_ptr<ExamQuestionCardCtrl> openCard() {
        auto data = attempt({{1, 2, 3, 4, 5, 6, 7}, {8}});
        ExamPaperCard card = data->getExamCardArray();
        // The list is copied, but its elements still refer to the same question objects, so what
        // is set through the copy reaches the card.
        auto entries = *card[0]->QuestionIds;
        // Status 3 counts as answered and 0 as not. Both changes have to come before the done,
        // undone and unsure lists are made from the card below, or question 1 would be missing
        // from 已做 and question 2 from the unsure page.
        entries[0].as<CQuestionCard>()->status = 3;
        entries[1].as<CQuestionCard>()->hasMarked = 1;
        sheet = ExamQuestionCardCtrl::create();
        sheet->delegate = receiver;
        sheet->answerArr = card;
        sheet->doneAnswerArr = ExamAnswerStore::resetDoneQuestionCardArray(card);
        sheet->notYetAnswerArr = ExamAnswerStore::resetUndoQuestionCardArray(card);
        sheet->unSureAnswerArr = ExamAnswerStore::resetUnSureQuestionCardArray(card);
        sheet->currentAnswerIndex = 1;
        navigation->presentViewController(sheet, false);
        settle();
        return sheet;
    }
    // A cell's tag is its page's base plus the question's zero-based index over all parts: 600 for
    // 全部, 700 for 已做, 800 for 未做, 900 for the unsure page. So 807 is question 8 on 未做. The pages
    // are searched in that order and the first button wins, which is unambiguous only up to a
    // hundred questions. The pointer is borrowed from the page, so don't keep it once the sheet is
    // replaced.
    pf::ui::Button* cell(int tag) const {
        for (auto* page : {sheet->scrollView.get(), sheet->doneScrollView.get(), sheet->notYetScrollView.get(), sheet->unsureScrollView.get()})
            if (auto found = std::dynamic_pointer_cast<pf::ui::Button>(page->viewWithTag(tag))) return found.get();
        return nullptr;
    }
    // The saved answer and the question are set before the entry is presented, so they arrive as
    // stored content, not as typing.
    std::shared_ptr<SubjectiveQuestionAnswerCtrl> openEntry(const std::string& saved, const std::string& question = "<p>简述。</p>") {
        entry = SubjectiveQuestionAnswerCtrl::create();
        entry->answerText = saved;
        entry->answerSubText = question;
        entry->delegate = receiver;
        navigation->presentViewController(entry, false);
        settle();
        return entry;
    }
    // Reads whether the button takes touches, which is how the entry blocks handing in; the
    // button's enabled() plays no part in this check.
    bool submitActive() const { return entry->navigationView()->m_rightBtn()->userInteractionEnabled; }
    // What a learner reads in the strip: its first line whole inside the question's web view, and
    // the "展开"/"收起" title beside its arrow, not under it.
    void expectFirstLineWholeAndTitleClearOfArrow() const {
        // An ASSERT in a helper ends only the helper, not the test that called it, so the caller's
        // later steps still run after a failure here.
        auto drawing = entry->answerSubWebview->pageDrawing();
        ASSERT_TRUE(drawing);
        // get_if gives null for an item that isn't text, so the loop stops at the first text run.
        // If the page draws no text at all, the pointer is null after the last item and the ASSERT
        // below catches it.
        const pf::ui::HtmlText* first = nullptr;
        for (const auto& item : drawing->items)
            if ((first = std::get_if<pf::ui::HtmlText>(&item))) break;
        ASSERT_TRUE(first);
        // The origin lies on the baseline: the ascent reaches up from it and the descent down, so
        // these two checks hold the whole line between the top and bottom edge of the web view.
        EXPECT_GE(first->origin.y - first->ascent, 0);
        EXPECT_LE(first->origin.y + first->descent, entry->answerSubWebview->frame().size.height) << first->text;
        auto& button = *entry->btnShowAll;
        // The title and arrow frames come from layout. Without this call they could still be those
        // of the title shown before the toggle.
        button.layoutIfNeeded();
        const auto title = button.titleLabel().frame(), arrow = button.imageView().frame();
        EXPECT_FALSE(title.intersects(arrow)) << button.currentTitle();
        EXPECT_GE(title.minX(), 0);
        EXPECT_LE(arrow.maxX(), button.bounds().width());
        // A title narrower than the width it asks for would be cut short, even though it stays
        // clear of the arrow.
        EXPECT_GE(title.width(), button.titleLabel().sizeThatFits({}).width) << "the whole title";
    }

    // Shared by all sheets a test opens, so reports add up across them unless the test clears
    // them.
    std::shared_ptr<CardReceiver> receiver = std::make_shared<CardReceiver>();
    std::shared_ptr<ExamQuestionCardCtrl> sheet;
    std::shared_ptr<SubjectiveQuestionAnswerCtrl> entry;
};

TEST_F(ExamSheets, TheSegmentsAndThePagerStayInStep) {
    openCard();
    const double w = sheet->view()->frame().size.width;
    // Items are numbered 201, 202, 203 and pages 1, 2, 3. Page n starts at (n − 1) times the
    // width, so item 203 means page 3 at offset 2w.
    ASSERT_TRUE(sheet->segmentView->setBtnSelect(203));
    settle();
    EXPECT_EQ(sheet->pageInUse, 3);
    EXPECT_EQ(sheet->outScrollView->contentOffset().x, 2 * w);
    // The item views carry their number plus kTagOffset as tag, so the plain 203 would not find
    // the button.
    auto chosen = sheet->segmentView->viewWithTag(static_cast<int>(203 + QLSegmentView::kTagOffset));
    ASSERT_TRUE(chosen && sheet->segmentView->atransitionBgView);
    EXPECT_NEAR(sheet->segmentView->atransitionBgView->frame().midX(), chosen->frame().midX(), 1) << "the underline under 未做";
    // Drawn, the underline shows under the chosen item only.
    auto drawn = pf::render::Renderer::renderView(*sheet->segmentView, 1);
    // Drawn at scale 1, so a point's coordinates can be used as pixel coordinates. Row 39 is where
    // the underline is looked for; the strip itself has to be transparent there, or the zero under
    // item 201 would fail.
    auto alphaAt = [&](double x) { return drawn->pixelAt({x, 39})->a; };
    EXPECT_GT(alphaAt(chosen->frame().midX()), 200);
    EXPECT_EQ(alphaAt(sheet->segmentView->viewWithTag(static_cast<int>(201 + QLSegmentView::kTagOffset))->frame().midX()), 0);
    // Setting the offset from code is not a swipe, so the end of the swipe is reported by hand.
    // This is the other direction: offset w gives page 2.
    sheet->outScrollView->setContentOffset(pf::ui::Point{w, 0}, false);
    sheet->scrollViewDidEndDecelerating(sheet->outScrollView.get());
    EXPECT_EQ(sheet->pageInUse, 2) << "swiping to 已做 selects item 202";
}

TEST_F(ExamSheets, TheGridsKeepTheFullCardsNumbersAndMarks) {
    openCard();
    EXPECT_NEAR(sheet->kQuestionButtonHorizontalPadding, 12.4, 1e-9) << "a 320-point screen";
    // Index 6 sits at the left margin of the second row, so a row holds six cells. The first row
    // starts at 33 + 22 = 55 and rows are 55 apart, which puts this one at 110.
    auto* seventh = cell(606);
    ASSERT_TRUE(seventh);
    EXPECT_EQ(seventh->frame().origin.x, 30);
    EXPECT_EQ(seventh->frame().origin.y, 33 + 22 + 55) << "the second row";
    // Part one takes 33 and two rows of 55, 143 in all. After a gap of 37 the second part repeats
    // the 33 + 22 above its first row: 143 + 37 + 55 = 235.
    EXPECT_EQ(cell(607)->frame().origin.y, 33 + 2 * 55 + 37 + 33 + 22) << "a part of seven takes two rows";
    EXPECT_TRUE(cell(700)) << "the answered question on 已做";
    // Question 2 is marked but not answered, and a mark alone doesn't put it on 已做.
    EXPECT_FALSE(cell(701));
    // 未做 holds only seven of the eight questions, yet the last keeps index 7 and the number 8.
    // Numbering by place on the page would give 7.
    ASSERT_TRUE(cell(807));
    EXPECT_EQ(cell(807)->currentTitle(), "8") << "the full card's number";
    ASSERT_TRUE(cell(901));
    // Counts only visible images directly on the page. Question 2 is unanswered and marked, so its
    // mark shows on 全部, 未做 and the unsure page; 已做 holds only the unmarked question 1.
    auto marks = [&](pf::ui::ScrollView* page) {
        int shown = 0;
        for (const auto& child : page->subviews())
            if (auto image = std::dynamic_pointer_cast<pf::ui::ImageView>(child); image && !image->hidden()) ++shown;
        return shown;
    };
    EXPECT_EQ(marks(sheet->scrollView.get()), 1);
    EXPECT_EQ(marks(sheet->notYetScrollView.get()), 1);
    EXPECT_EQ(marks(sheet->unsureScrollView.get()), 1);
    EXPECT_EQ(marks(sheet->doneScrollView.get()), 0);
}

TEST_F(ExamSheets, ATapReportsTheGlobalIndexAndHandingInNeedsAnAnswer) {
    openCard();
    // One answered question out of eight is enough to allow handing in.
    EXPECT_TRUE(sheet->commitButton->enabled());
    sheet->segmentView->setBtnSelect(203);
    settle();
    // Question 8 is the first of its part, so the expected 7 shows that the index runs on over the
    // parts. The tap also closes the card.
    pf::ui::tap(*cell(807));
    settle();
    EXPECT_EQ(receiver->selected, (std::vector<int>{7}));
    EXPECT_FALSE(navigation->presentedViewController());

    openCard();
    // The answers are wiped in the sheet's own data after it was shown, so the button has to be
    // told to look again.
    for (const auto& part : sheet->answerArr)
        for (const auto& element : *part->QuestionIds) element.as<CQuestionCard>()->status = 0;
    sheet->updateCommitButton();
    EXPECT_FALSE(sheet->commitButton->enabled());
    // Calling the handler directly goes past the disabled button, and the commit is still
    // reported: the handler makes no check of the answers itself, the button's state does that.
    sheet->commitBtnPress();
    settle();
    EXPECT_EQ(receiver->commits, 1);
}

// Past a hundred questions the tags of "全部" run into the next page's base.
TEST_F(ExamSheets, ACellPastTheHundredthQuestionReportsItsOwnIndex) {
    std::vector<std::int64_t> ids;
    for (std::int64_t id = 1; id <= 120; ++id) ids.push_back(id);
    ExamPaperCard card = attempt({ids})->getExamCardArray();
    sheet = ExamQuestionCardCtrl::create();
    sheet->delegate = receiver;
    sheet->answerArr = card;
    sheet->notYetAnswerArr = ExamAnswerStore::resetUndoQuestionCardArray(card);
    navigation->presentViewController(sheet, false);
    settle();
    // 600 + 110 is question 111 on 全部, but on 已做, whose base is 700, the same tag would mean
    // question 11. So the page is searched directly, not through cell(), and the report has to be
    // 110, not 10.
    auto* cell = dynamic_cast<pf::ui::Button*>(sheet->scrollView->viewWithTag(710).get());
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->titleForState(pf::ui::ControlStateNormal), "111");
    // At six cells a row this one lies 18 rows below the first. It is scrolled to 10 points under
    // the top edge and laid out at once, so that the tap lands on it.
    sheet->scrollView->setContentOffset({0, cell->frame().origin.y - 10});
    sheet->scrollView->layoutIfNeeded();
    pf::ui::tap(*cell);
    settle();
    EXPECT_EQ(receiver->selected, (std::vector<int>{110}));
}

TEST_F(ExamSheets, TheEntryCountsUpTo500Utf16Units) {
    struct Case {
        std::string text;
        bool accepted;
    };
    // "答" is one UTF-16 unit and "😀" is two, so 250 of the latter fill the limit exactly and one
    // more makes 502. Counting bytes would refuse the 500 Chinese characters (1500 bytes);
    // counting code points would accept 251 emoji.
    std::string chinese500, astral250;
    for (int i = 0; i < 500; ++i) chinese500 += "答";
    for (int i = 0; i < 250; ++i) astral250 += "😀";
    const Case cases[] = {{chinese500, true}, {chinese500 + "答", false}, {astral250, true}, {astral250 + "😀", false}};
    for (const auto& c : cases) {
        receiver->texts.clear();
        openEntry(c.text);
        entry->submitTap();
        // Longer than the 0.8 s an accepted entry takes to close, so it is gone before the next
        // case presents its own.
        settle(1.0);
        if (c.accepted) {
            EXPECT_EQ(receiver->texts, (std::vector<std::string>{c.text}));
        } else {
            ASSERT_TRUE(alert());
            EXPECT_EQ(alert()->alertTitle(), "答案文字数量超过限制");
            EXPECT_EQ(alert()->alertMessage(), "答案不能超过500个字");
            press("确 定");
            EXPECT_TRUE(receiver->texts.empty());
            // A refused entry stays open after the alert, so it has to be closed here before the
            // next case.
            entry->dismissViewControllerAnimated(false);
            settle();
        }
    }
}

TEST_F(ExamSheets, TheEntryHandsBackTheExactTextAndClosesLater) {
    openEntry("");
    EXPECT_FALSE(entry->lableTishi->hidden());
    EXPECT_FALSE(submitActive());
    // The outer spaces and the line break are there to show that nothing is trimmed or joined on
    // the way to the delegate.
    entry->textViewComment->insertText("  第一行\n第二行 ");
    EXPECT_TRUE(entry->lableTishi->hidden());
    EXPECT_TRUE(submitActive());
    int closed = 0;
    int token = 0;
    // The address of the local serves as the observer's identity. The shared centre outlives the
    // test while the lambda refers to its locals, so the observer must be removed before the test
    // returns.
    pf::NotificationCenter::defaultCenter().addObserver(&token, "backFromSubQUestionVC", nullptr, [&](const pf::Notification&) { ++closed; });
    entry->submitTap();
    // Checked before any time passes: the text is handed over at the tap, only the closing waits.
    EXPECT_EQ(receiver->texts, (std::vector<std::string>{"  第一行\n第二行 "}));
    settle(0.5);
    EXPECT_TRUE(navigation->presentedViewController()) << "closes 0.8 s later";
    settle(0.5);
    EXPECT_EQ(closed, 1);
    pf::NotificationCenter::defaultCenter().removeObserver(&token);
}

TEST_F(ExamSheets, CancelAndTheTimeUpCloseWithoutHandingBack) {
    int closed = 0;
    int token = 0;
    pf::NotificationCenter::defaultCenter().addObserver(&token, "backFromSubQUestionVC", nullptr, [&](const pf::Notification&) { ++closed; });
    openEntry("kept");
    EXPECT_TRUE(entry->lableTishi->hidden());
    // A saved answer can be handed in again without typing anything.
    EXPECT_TRUE(submitActive());
    // Message 1 is the cancel here. Both this and the posted notice announce the closing once
    // each, which makes the two counted below.
    entry->defaultMsgCenter(1);
    settle();
    openEntry("kept");
    pf::NotificationCenter::defaultCenter().post("subVCNeedToDimiss");
    settle();
    EXPECT_EQ(closed, 2);
    EXPECT_TRUE(receiver->texts.empty());
    pf::NotificationCenter::defaultCenter().removeObserver(&token);
}

TEST_F(ExamSheets, TheQuestionPageAndItsStrip) {
    std::string longQuestion = "<p>";
    for (int i = 0; i < 40; ++i) longQuestion += "请结合本岗位的实际情况作答。";
    longQuestion += "</p>";
    openEntry("", longQuestion);
    // The text gets the web view's width less 10. The builder writes the width with six decimals,
    // as the fixed page for 218 below shows.
    EXPECT_EQ(entry->answerSubWebview->loadedHTML(), SubjectiveQuestionAnswerCtrl::questionPage(longQuestion, entry->answerSubWebview->frame().size.width - 10));
    EXPECT_EQ(SubjectiveQuestionAnswerCtrl::questionPage("<b>q</b>", 218),
              "<html> \n<head> \n<style type=\"text/css\"> \nbody {font-size: 15.000000; color: #999999;}\np:first-child {margin-top: 0;}\n"
              "</style> \n</head> \n"
              "<body><div style=\"word-wrap:break-word;word-break:break-all;width:218.000000px;\"> <b>q</b> </div>\n</body></html>");
    // Collapsed the strip is 44 high however long the question is. Expanding grows it with the
    // question up to 150, and the same toggle brings it back to 44.
    EXPECT_EQ(entry->answerSubView->frame().size.height, 44);
    expectFirstLineWholeAndTitleClearOfArrow();
    entry->toggleShowAll();
    settle();
    EXPECT_EQ(entry->answerSubView->frame().size.height, 150) << "a long question stops at the limit";
    expectFirstLineWholeAndTitleClearOfArrow();
    EXPECT_EQ(entry->btnShowAll->currentTitle(), "收起");
    EXPECT_EQ(entry->textViewComment->frame().origin.y, 165);
    // The question is longer than the expanded strip, so the rest can be reached only if the web
    // view takes touches. Collapsed, it takes none.
    EXPECT_TRUE(entry->answerSubWebview->userInteractionEnabled);
    entry->toggleShowAll();
    settle();
    EXPECT_EQ(entry->answerSubView->frame().size.height, 44);
    EXPECT_EQ(entry->btnShowAll->currentTitle(), "展开");
    EXPECT_FALSE(entry->answerSubWebview->userInteractionEnabled);
}

TEST_F(ExamSheets, TheScoreScreensLooksAndButtons) {
    struct Case {
        bool marked, passed;
        double score;
        std::int64_t left;
        const char *text, *line;
        bool attempts, restart;
        std::uint32_t colour;
    };
    // A whole score is shown without decimals, any other with one, so 85.04 becomes "85.0" and not
    // "85". Restarting needs both a finished marking and an attempt left. While marking is pending
    // the waiting line and colour are shown, though attempts are left; with none left the attempts
    // line is hidden.
    const Case cases[] = {
        {true, true, 85.0, 2, "85", "恭喜你，本次考试通过", true, true, 0xF8862A},
        {true, false, 85.5, 0, "85.5", "很遗憾、本次考试未通过", false, false, 0xE23E2B},
        {false, false, 85.04, 2, "85.0", "请等待主观题批改", true, false, 0xECBE05},
    };
    for (const auto& c : cases) {
        auto score = ExamScoreStatisticsCtrl::create();
        score->hasMarked = c.marked;
        score->isPassed = c.passed;
        score->currentScore = c.score;
        score->canResitTimes = c.left;
        navigation->presentViewController(score, false);
        settle();
        EXPECT_EQ(score->scoreCountLabel->text(), c.text);
        EXPECT_EQ(score->statuLabel->text(), c.line);
        EXPECT_EQ(score->bgView->backgroundColor(), pf::ui::Color::hex(c.colour));
        EXPECT_EQ(!score->examLeftTimesLabel->hidden(), c.attempts) << c.text;
        if (c.attempts) {
            EXPECT_EQ(score->examLeftTimesLabel->text(), "剩余考试机会" + std::to_string(c.left) + "次");
        }
        // The card clips what it holds: its lines must fit inside it.
        for (const auto* line : {score->statuLabel.get(), score->examLeftTimesLabel.get()})
            EXPECT_LE(line->frame().maxY(), score->bgView->bounds().maxY()) << line->text();
        EXPECT_EQ(score->keGuanTiLabel->hidden(), c.marked);
        EXPECT_EQ(score->reStartButton->enabled(), c.restart) << c.text;
        score->dismissViewControllerAnimated(false);
        settle();
    }
}

TEST_F(ExamSheets, TheScoreScreensButtonsTellTheExamScreen) {
    std::vector<std::string> heard;
    int token = 0;
    auto& centre = pf::NotificationCenter::defaultCenter();
    // Both observers use the same token, so the single removal at the end covers them both.
    centre.addObserver(&token, "ExamVCneedToPushback", nullptr, [&](const pf::Notification&) { heard.push_back("back"); });
    centre.addObserver(&token, "ScoreStatisticsView_msgCenter", nullptr,
                       [&](const pf::Notification& note) { heard.push_back(note.userInfo.get("MsgCenter_Key")->textOr()); });
    auto score = ExamScoreStatisticsCtrl::create();
    // Marked and with an attempt left, otherwise the restart button would be disabled and the tap
    // would do nothing.
    score->hasMarked = true;
    score->canResitTimes = 1;
    navigation->presentViewController(score, false);
    settle();
    pf::ui::tap(*score->reStartButton);
    settle();
    navigation->presentViewController(score, false);
    settle();
    score->defaultMsgCenter(1);
    settle();
    // The exact list shows the order and also that each button sends its own notice only: a
    // restart doesn't send "back" as well.
    EXPECT_EQ(heard, (std::vector<std::string>{"examViewReStart", "back"}));
    centre.removeObserver(&token);
}

}  // namespace
