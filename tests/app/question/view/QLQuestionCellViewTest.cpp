// A question cell: its layout per type from the rendered page heights, its reports, and the touch
// bridge of option pages.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/screen/util/QLImgServer.h"
#include "platform/ui/ImageView.h"
#include "tests/app/question/view/CellFixture.h"

namespace {

using pf::ui::Rect;
using Log = std::vector<std::string>;

// Cells are loaded with small pages and then measured, so the expected frames are computed from
// the rendered text heights instead of being fixed numbers. Control runs from the load to the web
// views' finish calls, which lead to the layout and one report to the recorder. Touches take a
// second path: the page's script navigates to special addresses, which the cell refuses to load
// and reads as touch events. Because loads and clicks are completed on the run loop, the tests run
// it until idle before they look at the results.
class QuestionCell : public tc::test::CellFixture {
protected:
    // The image shows the bundle file of that name.
    static bool samePixels(const std::shared_ptr<pf::ui::Image>& shown, const std::string& name) {
        auto file = QLImgServer::shareInstance().getImageByName(name, std::string("png"));
        // The pixels are compared, not the pointers, so separately loaded copies match; a missing
        // image on either side counts as different.
        return shown && file && shown->pixels() == file->pixels();
    }
    static double height(const pf::ui::View& view) { return view.frame().size.height; }
    static double bottom(const pf::ui::View& view) { return view.frame().origin.y + view.frame().size.height; }
    static std::shared_ptr<pf::ui::ImageView> image(QLQuestionCellView& cell, int tag) {
        return std::dynamic_pointer_cast<pf::ui::ImageView>(cell.viewWithTag(tag));
    }
    // The unbroken run of 40 letters and the long sentence together need more than one line in
    // both the stem's and the option's text width.
    const std::string longText = "<p>" + std::string(40, 'x') + " 带电灭火有触电危险，应先切断电源，再用干粉灭火器扑救。带电灭火有触电危险。</p>";
};

TEST_F(QuestionCell, CreatedHiddenAndClear) {
    auto cell = QLQuestionCellView::initWithFrame(Rect(0, 0, 320, 100));
    EXPECT_TRUE(cell->hidden());
    EXPECT_EQ(cell->cellType, 1);
    EXPECT_FALSE(cell->isMayClick);
    // The text is inset by 10 on both sides: 320 - 2 * 10 = 300.
    EXPECT_EQ(cell->textView(0)->frame(), Rect(10, 10, 300, 100));
    EXPECT_EQ(cell->textView(0)->tag, QLQuestionCellView::kTextTag);
    EXPECT_EQ(cell->answerLab->text(), "我的回答:");
    EXPECT_TRUE(cell->answerLab->hidden());
    EXPECT_EQ(cell->answerBtn->frame(), Rect(0, 67, 90, 18));
    EXPECT_EQ(cell->answerBtn->currentTitle(), "添加回答");
    EXPECT_EQ(cell->answerBtn->titleColorForState(pf::ui::ControlStateNormal), ColorScheme::sharedInstance().TabWordColor);
    EXPECT_EQ(cell->answerBtn->titleColorForState(pf::ui::ControlStateHighlighted),
              ColorScheme::sharedInstance().TabWordColor_Press);
}

TEST_F(QuestionCell, HeightsFollowThePagesByType) {
    auto stem = loadedCell(1, {longText});
    const double textHeight = height(*stem->textView(0));
    EXPECT_GT(textHeight, 26);  // the text wraps onto several lines
    // A stem is its text with 10 above and 10 below, so a text 60 high gives a cell of 80.
    EXPECT_EQ(height(*stem), 10 + textHeight + 10);

    auto shortOption = loadedCell(3, {"A"});
    auto mark = image(*shortOption, QLQuestionCellView::kMarkTag);
    ASSERT_TRUE(mark && mark->image());
    EXPECT_EQ(mark->frame(), Rect(10, 7, 24, 24));
    EXPECT_EQ(shortOption->textView(0)->frame().origin.x, 49);
    // The taller of text and mark decides. The mark needs 24 + 7 + 7 = 38, so a text up to 18 high
    // leaves the cell at 38, and one 30 high makes it 50.
    EXPECT_EQ(height(*shortOption), std::max(height(*shortOption->textView(0)) + 20, 24.0 + 14));
    auto longOption = loadedCell(4, {longText});
    EXPECT_EQ(height(*longOption), height(*longOption->textView(0)) + 20);
    // The option's text starts at 49 to clear the mark, so it has less width than a stem and the
    // same words may wrap sooner.
    EXPECT_LT(longOption->textView(0)->frame().size.width, stem->textView(0)->frame().size.width);

    auto block = loadedCell(9, {"<b>正确答案</b>", longText});
    auto divider = block->viewWithTag(QLQuestionCellView::kDividerTag);
    EXPECT_EQ(block->textView(0)->frame().origin.y, 10);
    EXPECT_EQ(divider->frame().origin.y, bottom(*block->textView(0)) + 5);
    EXPECT_EQ(block->textView(1)->frame().origin.y, bottom(*divider) + 5);
    // The height counts from the divider's top, though the second text starts 5 below the
    // divider's bottom. The room left under the text is therefore 20 - 5 = 15 less the divider's
    // own height.
    EXPECT_EQ(height(*block), divider->frame().origin.y + height(*block->textView(1)) + 20);
    EXPECT_EQ(block->backgroundColor(), pf::ui::Color::hex(0xF5F5F5));
}

TEST_F(QuestionCell, TheStemMakesRoomForTheAnswerButton) {
    auto cell = QLQuestionCellView::initWithFrame(Rect(0, 0, 320, 1));
    cell->loadStringArray = {"<p>简述</p>"};
    cell->setCellType(2);
    // The button is shown before the load because the layout reserves room for it when the page
    // has rendered.
    cell->answerBtn->setHidden(false);
    cell->delegate = recorder;
    cell->loadHtmlContent();
    pf::RunLoop::main().runUntilIdle();
    const double textBottom = bottom(*cell->textView(0));
    EXPECT_EQ(cell->answerBtn->frame().origin.y, textBottom + 50);
    // From the text's bottom: 50 down to the button, 18 for the button itself and 20 of margin
    // under it.
    EXPECT_EQ(height(*cell), textBottom + 50 + 18 + 20);
    cell->answerBtn->sendActionsForControlEvents(pf::ui::ControlEventTouchUpInside);
    EXPECT_EQ(recorder->log.back(), "answer 0");
}

TEST_F(QuestionCell, TheTypedAnswerKeepsItsInset) {
    auto cell = QLQuestionCellView::initWithFrame(Rect(0, 0, 320, 1));
    cell->loadStringArray = {"我的文字", "<p>解析</p>"};
    cell->setCellType(10);
    cell->answerLab->setHidden(false);
    cell->answerBtn->setHidden(false);
    cell->delegate = recorder;
    // Loading repeatedly shows that the inset is set afresh each time; if it were added to the
    // current frame, the text would drift down with every load.
    for (int i = 0; i < 3; ++i) {
        cell->loadHtmlContent();
        pf::RunLoop::main().runUntilIdle();
        const Rect text = cell->textView(0)->frame();
        EXPECT_EQ(text.origin.x, 2);
        EXPECT_EQ(text.origin.y, 38);
        // With a text 20 high the position is 28 + 38 + 20 + 5 = 91, which puts the button at 121
        // and the divider at 139, directly under the button's 18.
        const double position = 28 + 38 + text.size.height + 5;
        EXPECT_EQ(cell->answerBtn->frame().origin.y, position + 30);
        EXPECT_EQ(cell->answerBtn->currentTitle(), "编辑回答");
        EXPECT_EQ(cell->viewWithTag(QLQuestionCellView::kDividerTag)->frame().origin.y, position + 30 + 18);
    }
    // One report for each of the three loads, although this cell has two texts. The tag is 0
    // because no page has numbered the cell.
    EXPECT_EQ(recorder->log, (Log{"frame 0", "frame 0", "frame 0"}));
}

TEST_F(QuestionCell, ReportsOncePerLoadAfterAllItsTexts) {
    auto cell = QLQuestionCellView::initWithFrame(Rect(0, 0, 320, 1));
    cell->loadStringArray = {"答案", "解析"};
    cell->setCellType(9);
    cell->delegate = recorder;
    cell->loadHtmlContent();
    // The finish calls are made by hand while the real loads are still pending, so the moment of
    // the report can be seen: nothing after the first text, one report after the second.
    cell->webViewDidFinishLoad(cell->textView(0).get());
    EXPECT_TRUE(recorder->log.empty());
    cell->webViewDidFinishLoad(cell->textView(1).get());
    EXPECT_EQ(recorder->log, Log{"frame 0"});
    recorder->log.clear();
    pf::RunLoop::main().runUntilIdle();  // the loads themselves finish: counted past the texts, no report
    EXPECT_TRUE(recorder->log.empty());

    // A new load starts the count again; otherwise the finishes already counted would keep this
    // load from ever reporting.
    cell->loadHtmlContent();
    pf::RunLoop::main().runUntilIdle();
    EXPECT_EQ(recorder->log, Log{"frame 0"});
    const auto& scripts = cell->textView(1)->scriptsAsked();
    EXPECT_NE(std::find(scripts.begin(), scripts.end(), QLQuestionCellView::kImageClickScript), scripts.end());
    // An answer block gets the image script but not the touch bridge, which is for option pages.
    EXPECT_EQ(std::find(scripts.begin(), scripts.end(), QLQuestionCellView::kTouchBridgeScript), scripts.end());
    EXPECT_NE(cell->textView(0)->loadedHTML().find("<label>答案</label>"), std::string::npos);
    EXPECT_EQ(cell->textView(0)->dataDetectorTypes, 0u);

    auto lone = QLQuestionCellView::initWithFrame(Rect(0, 0, 320, 1));
    lone->loadStringArray = {"a", "b"};  // a type 1 cell has no second text view
    lone->delegate = recorder;
    lone->loadHtmlContent();
    pf::RunLoop::main().runUntilIdle();
    // The cell must wait for the text views it has, not for the number of strings, or this one
    // would wait for a second finish that never comes.
    EXPECT_EQ(recorder->log.size(), 1u);
}

TEST_F(QuestionCell, OptionPagesGetTheTouchBridge) {
    auto cell = loadedCell(3, {"A"});
    // The comparison is of the whole list, so both order and repeats matter: the height is asked
    // first, and the image script runs once before and once after the touch bridge.
    EXPECT_EQ(cell->textView(0)->scriptsAsked(),
              (std::vector<std::string>{"document.body.scrollHeight", QLQuestionCellView::kImageClickScript,
                                        QLQuestionCellView::kTouchBridgeScript, QLQuestionCellView::kImageClickScript,
                                        QLQuestionCellView::kNoSelectionScript}));
}

TEST_F(QuestionCell, TouchesThroughTheBridge) {
    struct Case {
        const char* name;
        bool mayClick;
        std::vector<std::string> urls;
        Log before;  // reports before the next loop turn
        Log after;
        bool selectedMarkStays;  // a completed tap on a tappable option shows the normal mark
    };
    // A still touch ends with NO and clicks on the next loop turn. A move in between spoils it,
    // and a cancel clears the earlier start so that the next touch counts by itself. An image
    // click arriving before the loop turns drops the pending click, yet the mark still returns to
    // normal.
    const Case cases[] = {
        {"still touch", true, {"thweb:::touch:::start:::12:::8", "thweb:::touch:::end:::NO"}, {}, {"click 0"}, false},
        {"moved touch", true, {"thweb:::touch:::start:::12:::8", "thweb:::touch:::move:::40:::8", "thweb:::touch:::end:::NO"}, {}, {}, true},
        {"image click first", true, {"thweb:::touch:::start:::1:::1", "thweb:::touch:::end:::YES", "image:::click:::http://127.0.0.1/img/ppe.png:::0:::0:::120:::80"}, {}, {}, false},
        {"cancelled then still", true, {"thweb:::touch:::start:::1:::1", "thweb:::touch:::cancel", "thweb:::touch:::start:::1:::1", "thweb:::touch:::end:::NO"}, {}, {"click 0"}, false},
        {"locked", false, {"thweb:::touch:::start:::12:::8", "thweb:::touch:::end:::NO"}, {}, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto cell = loadedCell(3, {"A"});
        cell->isMayClick = c.mayClick;
        // The mark starts out selected so that a completed tap, which puts the normal one back,
        // leaves a visible difference.
        cell->setMarkImageState(true);
        recorder->log.clear();
        // Every bridge address must be refused; a true here would let the web view navigate away
        // from the option's text.
        for (const auto& url : c.urls) EXPECT_FALSE(navigate(*cell, url));
        // The log is read before the loop runs, which proves the click is delayed. That delay is
        // what gives an image click time to take the touch over.
        EXPECT_EQ(recorder->log, c.before);
        pf::RunLoop::main().runUntilIdle();
        EXPECT_EQ(recorder->log, c.after);
        EXPECT_EQ(image(*cell, QLQuestionCellView::kMarkTag)->image()->size().width, 24);
        // The letter is white only on the selected mark, so its colour tells which state the
        // option is in without comparing images.
        EXPECT_EQ(std::dynamic_pointer_cast<pf::ui::Label>(cell->viewWithTag(QLQuestionCellView::kLetterTag))->textColor ==
                      pf::ui::Color::whiteColor(),
                  c.selectedMarkStays);
    }
    auto cell = loadedCell(3, {"A"});
    EXPECT_EQ(cell->lastPoint, (pf::ui::Point{0, 0}));
    navigate(*cell, "thweb:::touch:::start:::12:::8");
    // The two numbers at the end of the start address are x and y.
    EXPECT_EQ(cell->lastPoint, (pf::ui::Point{12, 8}));
    // Addresses outside the bridge's forms load as usual, which the cell's own page needs too.
    EXPECT_TRUE(navigate(*cell, "about:blank"));
    EXPECT_TRUE(navigate(*cell, "http://127.0.0.1/other"));
}

TEST_F(QuestionCell, ControlEventsCompleteATap) {
    auto cell = loadedCell(8, {"对"});
    cell->isMayClick = true;
    recorder->log.clear();
    // The option also works as a plain control: a press followed by a release inside counts as one
    // tap, without the web page's script.
    cell->sendActionsForControlEvents(pf::ui::ControlEventTouchDown);
    cell->sendActionsForControlEvents(pf::ui::ControlEventTouchUpInside);
    cell->sendActionsForControlEvents(pf::ui::ControlEventTouchUpInside);  // the press is used up
    EXPECT_EQ(recorder->log, Log{"click 0"});
    cell->sendActionsForControlEvents(pf::ui::ControlEventTouchDown);
    // Dragging out of the cell adds no report.
    cell->sendActionsForControlEvents(pf::ui::ControlEventTouchDragExit);
    EXPECT_EQ(recorder->log, Log{"click 0"});
}

TEST_F(QuestionCell, MarksByType) {
    for (std::int32_t type = 3; type <= 8; ++type) {
        SCOPED_TRACE(type);
        auto cell = loadedCell(type, {"x"});
        // Types 4 and 5 use the box mark, the other option types the round one; the names select
        // the bundle files compared below.
        const bool box = type == 4 || type == 5;
        auto mark = image(*cell, QLQuestionCellView::kMarkTag);
        EXPECT_TRUE(samePixels(mark->image(), box ? "dux" : "dx"));
        cell->setMarkImageState(true);
        EXPECT_TRUE(samePixels(mark->image(), box ? "dux_press" : "dx_press"));
        auto tick = image(*cell, QLQuestionCellView::kTickTag);
        cell->setShowSelectAnswerHidden(false);
        // Types 6 and 7 have no tick view at all, so the call above must cope with its absence.
        if (type == 6 || type == 7) {
            EXPECT_FALSE(tick);
        } else {
            ASSERT_TRUE(tick);
            EXPECT_FALSE(tick->hidden());
            EXPECT_EQ(tick->center(), (pf::ui::Point{35, 29}));
        }
        // Options have no verdict view, and asking for one must neither fail nor create it.
        cell->setShowTrueAndFlaseImage(false);
        EXPECT_FALSE(cell->viewWithTag(QLQuestionCellView::kVerdictTag));
    }
    auto stem = loadedCell(2, {"题干"});
    auto verdict = image(*stem, QLQuestionCellView::kVerdictTag);
    ASSERT_TRUE(verdict);
    // A stem has the view from the start, but it stays without an image until a verdict is set.
    EXPECT_FALSE(verdict->image());
    stem->setShowTrueAndFlaseImage(false);
    EXPECT_EQ(verdict->frame().size, (pf::ui::Size{40, 40}));
    EXPECT_EQ(verdict->frame().origin.x, 80);
    EXPECT_EQ(verdict->center().y, stem->textView(0)->center().y);
    // The stamp lies under the stem's text, not over it.
    const auto& order = stem->subviews();
    // Gives the view's place among the subviews, where a later one is drawn over an earlier one; a
    // view that is not found gives the list's size.
    const auto at = [&](const pf::ui::View* v) {
        return std::find_if(order.begin(), order.end(), [&](const auto& s) { return s.get() == v; }) - order.begin();
    };
    EXPECT_LT(at(verdict.get()), at(stem->textView(0).get()));
    // And faint: drawn at full strength the stamp hid the words it lies across.
    EXPECT_LE(verdict->alpha(), 0.4);
}

}  // namespace
