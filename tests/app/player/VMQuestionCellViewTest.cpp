// The dark option cells of the in-video question list: layout by type, loading, presses through
// the pages' forwarded touches, marks, and the navigations a cell lets through.
#include <gtest/gtest.h>

#include "app/player/VMQuestionCellView.h"
#include "app/screen/util/QLImgServer.h"
#include "platform/ui/TouchSimulator.h"
#include "tests/app/screen/ScreenFixture.h"
#include "tests/support/Shots.h"

namespace {

using pf::ui::Color;
using pf::ui::Rect;
using Log = std::vector<std::string>;

// Loads question cells the way the list does and checks their frames, marks and reports through
// one ordered log. The recorder is both the cell's delegate and its image host, so clicks, frame
// changes and shown images land in that log in the order they happen. The fixture's cell() builds
// a cell, loads it and drains the main loop, which already logs one frame report; tests that care
// about later events clear the log first. Touches arrive either as navigation requests handed
// straight to the cell or as simulated touches on a window. The busy flag is shared state: the
// cell reads and sets it, and a test has to reset it by hand.
class ListRecorder : public VMQuestionCellViewDelegate, public VMQuestionImageHost {
public:
    void cellViewSingleClick(VMQuestionCellView& cell) override { log.push_back("click " + std::to_string(cell.tag)); }
    void updateQuestionControllerViewFrame(VMQuestionCellView& cell) override { log.push_back("frame " + std::to_string(cell.tag)); }
    bool isAnimation() const override { return busy; }
    void setIsAnimation(bool value) override { busy = value; }
    bool answersShowBagScrollView() const override { return true; }
    void showBagScrollView(const std::string& address) override { log.push_back("image " + address); }
    Log log;
    bool busy = false;
};

class VideoQuestionCell : public tc::test::ScreenFixture {
protected:
    // Returns a cell whose pages have finished loading. The delegate is set before loadHtmlContent
    // so that the frame report of this first load is recorded, and draining the loop lets the load
    // finish. The height of 1 is only a start value that the load replaces.
    std::shared_ptr<VMQuestionCellView> cell(std::int32_t type, std::vector<std::string> texts, int tag = 1000) {
        auto made = VMQuestionCellView::initWithFrame(Rect(0, 0, 320, 1));
        made->tag = tag;
        made->setCellType(type);
        made->loadStringArray = std::move(texts);
        made->delegate = list;
        made->loadHtmlContent();
        pf::RunLoop::main().runUntilIdle();
        return made;
    }
    // Asks the cell directly whether its first page may follow the address, without starting a
    // load. False means the navigation is refused, which is also the answer for the addresses that
    // only carry a touch or an image tap.
    static bool navigate(VMQuestionCellView& c, const std::string& url,
                         pf::ui::WebViewNavigationType type = pf::ui::WebViewNavigationType::LinkClicked) {
        return c.webView_shouldStartLoadWithRequest_navigationType(c.textView(0).get(), pf::ui::WebRequest{url}, type);
    }
    static std::shared_ptr<pf::ui::ImageView> image(VMQuestionCellView& c, int tag) {
        return std::dynamic_pointer_cast<pf::ui::ImageView>(c.viewWithTag(tag));
    }
    // Compares pixels with the named file, so it tells the plain marks from their hover forms. A
    // missing view, image or file gives false, so a lost resource fails the test instead of
    // matching nothing with nothing.
    static bool shows(const std::shared_ptr<pf::ui::ImageView>& view, const std::string& name) {
        auto file = QLImgServer::shareInstance().getImageByName(name, std::string("png"));
        return view && view->image() && file && view->image()->pixels() == file->pixels();
    }
    static double bottom(const pf::ui::View& v) { return v.frame().origin.y + v.frame().size.height; }

    std::shared_ptr<ListRecorder> list = std::make_shared<ListRecorder>();
};

// Checks the frames as set by setCellType alone, before any text is loaded. For options the letter
// ends at 49 + 20 = 69, the text starts 28 further at 97, and its width of 213 stops it at 310, 10
// short of the cell's right edge.
TEST_F(VideoQuestionCell, LayoutByType) {
    struct Case {
        std::int32_t type;
        Rect text;
        const char* mark;
        bool correctMark;
    };
    // Options: the mark at (46, 6), 26 points; the letter 20 wide centred on it; text 28 past the letter.
    const Case cases[] = {
        {2, Rect(15, 20, 290, 1), nullptr, false},
        {3, Rect(97, 8, 213, 1), "video_answer_dx", true},
        {4, Rect(97, 8, 213, 1), "video_answer_duox", true},
        {5, Rect(97, 8, 213, 1), "video_answer_duox", true},
        {6, Rect(97, 8, 213, 1), "video_answer_dx", false},
        {7, Rect(97, 8, 213, 1), "video_answer_dx", false},
        {8, Rect(97, 8, 213, 1), "video_answer_dx", true},
        {9, Rect(10, 0, 300, 20), nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        auto made = VMQuestionCellView::initWithFrame(Rect(0, 0, 320, 1));
        // A new cell starts hidden, so whoever places it must show it; the column test below does
        // this in its place helper.
        EXPECT_TRUE(made->hidden());
        EXPECT_EQ(made->backgroundColor(), Color::hex(0x111111));
        made->setCellType(c.type);
        EXPECT_EQ(made->textView(0)->frame(), c.text);
        auto state = image(*made, VMQuestionCellView::kStateMarkTag);
        // Compares presence in both directions: types 2 and 9 must have no state mark at all, not
        // merely a hidden one.
        EXPECT_EQ(state != nullptr, c.mark != nullptr);
        if (c.mark) {
            EXPECT_TRUE(shows(state, c.mark));
            EXPECT_EQ(state->frame(), Rect(46, 6, 26, 26));
            EXPECT_EQ(made->viewWithTag(VMQuestionCellView::kLetterTag)->frame(), Rect(49, 10, 20, 20));
        }
        auto correct = image(*made, VMQuestionCellView::kCorrectMarkTag);
        // Types 6 and 7 carry a state mark and a letter like the other options but no correct
        // mark, so the two marks need separate columns in the table.
        EXPECT_EQ(correct != nullptr, c.correctMark);
        if (correct) {
            EXPECT_TRUE(correct->hidden());
            // The state mark's centre is (46 + 13, 6 + 13) = (59, 19); the correct mark sits 11
            // right of it and 9 below, at (70, 28).
            EXPECT_EQ(correct->center(), (pf::ui::Point{59 + 11, 19 + 9}));
        }
        EXPECT_EQ(made->textView(1) != nullptr, c.type == 9);
        if (c.type == 9) {
            // This y of 23 is provisional, 3 below the first page's starting height of 20. Once
            // both pages are loaded the second one moves to 20 below the real bottom of the first.
            EXPECT_EQ(made->textView(1)->frame(), Rect(15, 23, 280, 20));
        }
    }
}

// A cell's height comes from its loaded page plus a fixed margin, and the delegate hears of it
// once per load, after the last page is done.
TEST_F(VideoQuestionCell, TakesItsHeightOnceEveryPageHasLoaded) {
    auto option = cell(3, {"<p>切断电源</p>"});
    const double page = option->textView(0)->frame().size.height;
    EXPECT_GT(page, 0);
    // The page starts at y 8, so adding 16 leaves another 8 below it. A stem's page starts at y
    // 20, and its 20 extra points are that top gap alone.
    EXPECT_EQ(option->frame().size.height, page + 16);
    auto stem = cell(2, {"<p>发现电气火灾时，第一步应当：</p>"}, 1001);
    EXPECT_EQ(stem->frame().size.height, stem->textView(0)->frame().size.height + 20);
    EXPECT_EQ(list->log, (Log{"frame 1000", "frame 1001"}));

    list->log.clear();
    auto block = VMQuestionCellView::initWithFrame(Rect(0, 0, 320, 1));
    block->tag = 1002;
    block->setCellType(9);
    block->loadStringArray = {"正确答案: B", "<p>带电灭火有触电危险。</p>"};
    block->delegate = list;
    block->loadHtmlContent();
    // The finish callbacks are called by hand, without draining the loop, so the state between the
    // first and the second page can be observed.
    block->webViewDidFinishLoad(block->textView(0).get());
    EXPECT_TRUE(list->log.empty());  // one page of two
    block->webViewDidFinishLoad(block->textView(1).get());
    // Exactly one report for two pages: a report after the first would give the list a height
    // without the second page.
    EXPECT_EQ(list->log, Log{"frame 1002"});
    EXPECT_EQ(block->textView(1)->frame().origin.y, bottom(*block->textView(0)) + 20);
    // The second page is placed from the first page's final height, and the cell ends 10 below the
    // second page. Both values therefore depend on the order of the two layout steps.
    EXPECT_EQ(block->frame().size.height, bottom(*block->textView(1)) + 10);

    list->log.clear();
    option->setMarkImageState(true);  // a mark change reloads the text and reports again
    pf::RunLoop::main().runUntilIdle();
    // The exact match also rules out a further report from the two-page block, which is still
    // alive here.
    EXPECT_EQ(list->log, Log{"frame 1000"});
    const auto& scripts = option->textView(0)->scriptsAsked();
    // An option's page would otherwise keep the finger's touches to itself, so it is asked to run
    // the script that forwards them. A stem is not chosen by pressing, and the check after this
    // one makes sure its page is not given the script.
    EXPECT_NE(std::find(scripts.begin(), scripts.end(), VMQuestionCellView::kTouchForwardScript), scripts.end());
    const auto& stemScripts = stem->textView(0)->scriptsAsked();
    EXPECT_EQ(std::find(stemScripts.begin(), stemScripts.end(), VMQuestionCellView::kTouchForwardScript), stemScripts.end());
    // With no detectors on, numbers and addresses in the text do not turn into links of their own.
    EXPECT_EQ(option->textView(0)->dataDetectorTypes, 0u);
}

// Marking swaps one text colour for the other throughout the loaded page, and unmarking swaps it
// back the same way. It is a replacement, not a restore: 乙 starts as f6710f and ends as ff8d14
// after one round trip.
TEST_F(VideoQuestionCell, MarksBothWays) {
    // Both colours are present from the start, so each direction has one paragraph to change and
    // one to leave alone.
    const std::string text = "<p style=\"color:#ff8d14\">甲</p><p style=\"color:#f6710f\">乙</p>";
    auto option = cell(4, {text});
    option->setMarkImageState(true);
    pf::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(shows(image(*option, VMQuestionCellView::kStateMarkTag), "video_answer_duox_hover"));
    auto letter = std::dynamic_pointer_cast<pf::ui::Label>(option->viewWithTag(VMQuestionCellView::kLetterTag));
    EXPECT_EQ(letter->textColor, Color::black());
    EXPECT_EQ(option->textView(0)->loadedHTML(), "<p style=\"color:#f6710f\">甲</p><p style=\"color:#f6710f\">乙</p>");
    option->setMarkImageState(false);
    pf::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(shows(image(*option, VMQuestionCellView::kStateMarkTag), "video_answer_duox"));
    EXPECT_EQ(letter->textColor, Color::hex(0xC3C3C3));
    EXPECT_EQ(option->textView(0)->loadedHTML(), "<p style=\"color:#ff8d14\">甲</p><p style=\"color:#ff8d14\">乙</p>");
    // The recoloured text goes only to the page; the source array keeps its original colours, so
    // each mark change starts from the same text.
    EXPECT_EQ(option->loadStringArray.front(), text);
    // The correct mark is created hidden, and this setter, despite its negative name, reveals it
    // when given false.
    option->setShowSelectAnswerHidden(false);
    EXPECT_FALSE(option->viewWithTag(VMQuestionCellView::kCorrectMarkTag)->hidden());
    option->setQuestionTypeTitle("多选题");
    option->setQuestionTypeTitleFontSize(20);
    option->setChoiseMarkText("B");
    EXPECT_EQ(letter->text(), "B");
}

// Each case plays a sequence of forwarded touches and compares the log twice: after the loop's
// next turn and after the image delay. The cell cannot tell at touch end whether an image tap will
// follow, so it decides by the YES or NO that ends the address.
TEST_F(VideoQuestionCell, PressesThroughTheForwardedTouches) {
    struct Case {
        const char* name;
        bool mayClick;
        std::vector<std::string> urls;
        Log onNextTurn;
        Log afterHalfASecond;
    };
    // An end with NO clicks on the next turn. An end with YES waits for the delay, and an image
    // tap arriving in that time takes the click's place, so only the image is logged. A move from
    // 30 to 80 drops the press altogether, and a cell that may not be clicked never starts one.
    const Case cases[] = {
        {"still, no image", true, {"thweb:::touch:::start:::30:::12", "thweb:::touch:::end:::NO"}, {"click 1000"}, {"click 1000"}},
        {"still, with an image", true, {"thweb:::touch:::start:::30:::12", "thweb:::touch:::end:::YES"}, {}, {"click 1000"}},
        {"moved", true, {"thweb:::touch:::start:::30:::12", "thweb:::touch:::move:::80:::12", "thweb:::touch:::end:::NO"}, {}, {}},
        {"image tap", true, {"thweb:::touch:::start:::30:::12", "thweb:::touch:::end:::YES", "image:::click:::http://127.0.0.1/img/a.png:::0:::0:::60:::40"},
         {"image http://127.0.0.1/img/a.png"}, {"image http://127.0.0.1/img/a.png"}},
        {"locked", false, {"thweb:::touch:::start:::30:::12", "thweb:::touch:::end:::NO"}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto option = cell(3, {"<p>切断电源</p>"});
        option->isMayClick = c.mayClick;
        // Building the cell has just logged its frame report, and an earlier image case leaves the
        // busy flag set; either would spill into this case's result.
        list->log.clear();
        list->busy = false;
        navigate(*option, c.urls[0]);
        // The first address is always a touch start, so the pressed colour shows here, and only on
        // a cell that may be clicked.
        EXPECT_EQ(option->backgroundColor(), c.mayClick ? Color::hex(0x161616) : Color::hex(0x111111));
        // Forwarded touches travel as navigations and must be refused, or the page would leave its
        // text for the touch address.
        for (std::size_t i = 1; i < c.urls.size(); ++i) EXPECT_FALSE(navigate(*option, c.urls[i]));
        pf::RunLoop::main().runUntilIdle();  // the next turn, no time passing
        EXPECT_EQ(list->log, c.onNextTurn);
        pf::RunLoop::main().advance(VMQuestionCellView::kImageReleaseDelay);
        pf::RunLoop::main().runUntilIdle();
        // For the image tap the log is the same as before the delay, which shows that the waiting
        // click was cancelled and not just late.
        EXPECT_EQ(list->log, c.afterHalfASecond);
        // The resting colour returns in every case, including a press that moved away or ended on
        // an image.
        EXPECT_EQ(option->backgroundColor(), Color::hex(0x111111));
    }
}

// While the list is busy an image tap is swallowed: the navigation is still refused but no image
// is reported. When the list is free, the cell sets the busy flag itself and hands over the
// address.
TEST_F(VideoQuestionCell, ImageTapsReachTheListOnlyWhileItIsFree) {
    auto stem = cell(2, {"<p><img src=\"http://127.0.0.1/img/a.png\" width=\"60\" height=\"40\"></p>"});
    list->busy = true;
    EXPECT_FALSE(navigate(*stem, "image:::click:::http://127.0.0.1/img/a.png:::0:::0:::60:::40"));
    EXPECT_EQ(list->log, Log{"frame 1000"});
    list->busy = false;
    navigate(*stem, "image:::click:::http://127.0.0.1/img/a.png:::0:::0:::60:::40");
    EXPECT_TRUE(list->busy);
    // The fields are split at triple colons, so the single colon inside the image address survives
    // and the address arrives whole.
    EXPECT_EQ(list->log.back(), "image http://127.0.0.1/img/a.png");
}

// The cell's own text loads as about:blank with the type Other. The same about:blank as a clicked
// link is refused, so the decision rests on the navigation type as well as the address.
TEST_F(VideoQuestionCell, OnlyItsOwnTextMayLoad) {
    auto option = cell(3, {"<p>A</p>"});
    EXPECT_TRUE(navigate(*option, "about:blank", pf::ui::WebViewNavigationType::Other));
    for (const char* url : {"http://evil.example/", "about:blank", "file:///etc/passwd", "javascript:alert(1)"})
        EXPECT_FALSE(navigate(*option, url)) << url;
    const std::string before = option->textView(0)->loadedHTML();
    // This time the request goes through the page itself instead of the helper, to show that the
    // refusal keeps the loaded text in place.
    option->textView(0)->simulateNavigation("http://127.0.0.1/other");
    pf::RunLoop::main().runUntilIdle();
    EXPECT_EQ(option->textView(0)->loadedHTML(), before);
}

// Stacks a stem, four options and an answer block in a real window, so that touches go through hit
// testing instead of being handed to a cell.
TEST_F(VideoQuestionCell, ControlEventsAndTheTouchSimulator) {
    auto column = pf::ui::make<pf::ui::View>(Rect(0, 0, 320, 568));
    column->setBackgroundColor(Color::hex(0x111111));
    window->addSubview(column);
    double y = 20;
    std::vector<std::shared_ptr<VMQuestionCellView>> cells;
    // Places a cell below the previous one using the height it got from loading, so cells must
    // come loaded, as cell() returns them. The pointer is moved into the list last, after its
    // other uses.
    auto place = [&](std::shared_ptr<VMQuestionCellView> c) {
        c->setFrame(Rect(0, y, 320, c->frame().size.height));
        c->setHidden(false);
        y += c->frame().size.height;
        column->addSubview(c);
        cells.push_back(std::move(c));
    };
    place(cell(2, {"<p style=\"color:#ffffff\">发现电气火灾时，第一步应当：</p>"}, 1000));
    const char* options[] = {"立即用水扑救", "切断电源", "打开门窗通风", "离开现场不管"};
    // Option i gets tag 1001 + i and letter 'A' + i, and lands at cells[i + 1] because the stem is
    // cells[0]. So cells[3] is option C with tag 1003.
    for (int i = 0; i < 4; ++i) {
        auto option = cell(3, {std::string("<p style=\"color:#ff8d14\">") + options[i] + "</p>"}, 1001 + i);
        option->setChoiseMarkText(std::string(1, static_cast<char>('A' + i)));
        option->optionIndexArray = {"1", std::to_string(i + 1)};
        option->isMayClick = true;
        place(option);
    }
    place(cell(9, {"<p style=\"color:#f6710f\">正确答案: B</p>", "<p style=\"color:#c3c3c3\">带电灭火有触电危险，应先切断电源。</p>"}, 1005));
    // Drops the six frame reports made while the column was built.
    list->log.clear();
    // The mark area lies outside the page, so the finger lands on the control itself.
    pf::ui::tapAt(*window, {50, cells[3]->frame().origin.y + 19});
    EXPECT_EQ(list->log, Log{"click 1003"});
    cells[3]->setMarkImageState(true);
    cells[2]->setShowSelectAnswerHidden(false);
    // The drag starts on option A's mark, at the mark's centre 19 below the cell's top, and ends
    // 181 points lower. The only new entry expected is the frame report from option C's mark
    // change.
    pf::ui::pan(*window, {50, cells[1]->frame().origin.y + 19}, {50, cells[1]->frame().origin.y + 200});
    EXPECT_EQ(list->log, (Log{"click 1003", "frame 1003"}));  // a drag off option A does not choose it
    // Lets the text reloaded by the mark change settle before the picture is taken.
    pf::RunLoop::main().runUntilIdle();
    tc::test::shot(*window, "video_question_column");
}

}  // namespace
