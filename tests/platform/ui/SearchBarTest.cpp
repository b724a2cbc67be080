// The search bar used as a person does: focus by a tap or from code, typing, the search key, the
// screen's end of editing and the cancel button; the delegate hears it in order, code tells it
// nothing; drawn in a navigation bar over its pattern tint.
#include <gtest/gtest.h>

#include "platform/foundation/RunLoop.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/Window.h"
#include "tests/support/Shots.h"
#include "tests/support/TestEnv.h"

using namespace pf;
using namespace pf::ui;

namespace {

class SearchBarRecorder : public SearchBarDelegate {
public:
    void searchBarTextDidBeginEditing(SearchBar*) override { calls.push_back("begin"); }
    void searchBarTextDidEndEditing(SearchBar*) override { calls.push_back("end"); }
    void searchBar_textDidChange(SearchBar*, const std::string& text) override { calls.push_back("change " + text); }
    void searchBarSearchButtonClicked(SearchBar* bar) override { calls.push_back("search " + bar->text()); }
    void searchBarCancelButtonClicked(SearchBar*) override { calls.push_back("cancel"); }
    std::vector<std::string> calls;
};

class SearchBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::main().resetForTests();
        Keyboard::shared().resetForTests();
        window = make<Window>(Rect(0, 0, 320, 568));
        window->makeKeyAndVisible();
        bar = make<SearchBar>(Rect(50, 8, 255, 28));
        bar->setPlaceholder("请输入关键字");
        bar->setDelegate(recorder);
        window->addSubview(bar);
    }
    void TearDown() override { Keyboard::shared().resetForTests(); }

    std::shared_ptr<Window> window;
    std::shared_ptr<SearchBar> bar;
    std::shared_ptr<SearchBarRecorder> recorder = std::make_shared<SearchBarRecorder>();
};

TEST_F(SearchBarTest, TheDelegateHearsAPersonSearchInOrder) {
    tap(*bar);
    EXPECT_TRUE(bar->isFirstResponder());
    EXPECT_TRUE(Keyboard::shared().isVisible());
    typeText(bar->searchField(), "党史");
    Keyboard::shared().focusedInput()->pressReturn();
    // The search key ends nothing by itself; the screen then ends editing.
    EXPECT_TRUE(bar->isFirstResponder());
    EXPECT_TRUE(endEditing(*window));
    EXPECT_FALSE(Keyboard::shared().isVisible());
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"begin", "change 党", "change 党史", "search 党史", "end"}));
}

TEST_F(SearchBarTest, BecomingFirstResponderFromCodeBringsTheKeyboardAndCancelIsTold) {
    bar->setShowsCancelButton(true);
    window->layoutIfNeeded();
    EXPECT_TRUE(bar->becomeFirstResponder());
    EXPECT_TRUE(Keyboard::shared().isVisible());
    tap(bar->cancelButton());
    bar->resignFirstResponder();
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"begin", "cancel", "end"}));
    // A hidden cancel button takes no taps: the tap lands on the bar, which takes the focus.
    bar->setShowsCancelButton(false);
    tap(bar->cancelButton());
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"begin", "cancel", "end", "begin"}));
}

TEST_F(SearchBarTest, SettingTheTextByCodeTellsNothing) {
    bar->becomeFirstResponder();
    recorder->calls.clear();
    bar->setText("党建");
    bar->setText("");
    EXPECT_TRUE(recorder->calls.empty());
    EXPECT_EQ(bar->text(), "");
}

TEST_F(SearchBarTest, ADelegateThatImplementsNothingAndNoDelegateAtAll) {
    auto silent = std::make_shared<SearchBarDelegate>();
    bar->setDelegate(silent);
    bar->setShowsCancelButton(true);
    window->layoutIfNeeded();
    tap(*bar);
    typeText(bar->searchField(), "a");
    bar->searchField().pressReturn();
    tap(bar->cancelButton());
    silent.reset();  // held weakly: gone, and the bar goes on
    typeText(bar->searchField(), "b");
    EXPECT_TRUE(bar->resignFirstResponder());
    EXPECT_EQ(bar->text(), "ab");
}

TEST_F(SearchBarTest, DrawnInANavigationBarOverItsPatternTint) {
    auto pattern = Image::fromFile(tc::test::sourceDir() / "bundle" / "nav_bg_blue.png");
    ASSERT_TRUE(pattern && pattern->hasPixels());
    auto nav = make<NavigationBar>(Rect(0, 20, 320, 44));
    nav->setBackgroundColor(Color::patternImage(pattern));
    bar->removeFromSuperview();
    bar->setFrame(Rect(50, 8, 255, 28));
    bar->tintColor = Color::patternImage(pattern);
    bar->barTintColor = Color::patternImage(pattern);
    bar->translucent = false;
    bar->setBackgroundColor(Color::clear());
    bar->showsScopeBar = true;
    nav->addSubview(bar);
    window->addSubview(nav);
    window->layoutIfNeeded();

    auto image = render::Renderer::renderView(*nav, 2);
    auto patternPixel = pattern->pixelAt(Point{1, 1});
    ASSERT_TRUE(patternPixel);
    // Beside the field the bar shows the pattern; the field's box is white with grey placeholder.
    auto beside = image->pixelAt(Point{52, 10});
    ASSERT_TRUE(beside);
    EXPECT_NEAR(beside->b, patternPixel->b, 40);
    EXPECT_EQ(image->pixelAt(Point{50 + 150, 8 + 4}), (Rgba{255, 255, 255, 255}));
    tc::test::shot(*nav, "search_bar_in_navigation_bar");
}

}  // namespace
