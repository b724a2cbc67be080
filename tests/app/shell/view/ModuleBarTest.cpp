// The module grid: columns and tile sizes by module count and screen, the hairlines drawn once
// per edge, the footer under the tiles, the fit between grid and container, the placeholder icon
// and the very dictionary handed back on a tap.
#include <gtest/gtest.h>

#include <cmath>

#include "app/shell/view/bottom/MainBottomScrollView.h"
#include "platform/ui/TouchSimulator.h"
#include "tests/app/shell/view/HomeFixture.h"
#include "tests/support/Shots.h"

using namespace pf::ui;
using Item = ModuleItemDictionary;

namespace {

// Starts from the dictionary the controller itself hands out and overwrites just two entries, so
// the others stay as returnInitDic left them. Without an image argument the image entry is present
// but empty, which is the placeholder case.
ModuleDic moduleItem(const std::string& title, const std::string& image = "") {
    auto dic = MainViewController::returnInitDic();
    dic->entries[Item::kTitle] = pf::fw::Object(pf::Value(title));
    dic->entries[Item::kImage] = pf::fw::Object(pf::Value(image));
    return dic;
}

// Titles are numbered from 1, and a count of 0 gives an empty list, which the fit test uses.
std::vector<ModuleDic> modules(int count) {
    std::vector<ModuleDic> list;
    for (int i = 1; i <= count; ++i) list.push_back(moduleItem("模块" + std::to_string(i)));
    return list;
}

// Frames of thirds of the width, equal up to rounding.
testing::AssertionResult same(const Rect& a, const Rect& b) {
    // The four differences are summed, so all of them together must stay under 1e-9. A third of
    // 320 has no exact binary form, and plain equality could fail on the last bit. A NaN anywhere
    // makes the comparison false and so reports a failure.
    const double d = std::fabs(a.origin.x - b.origin.x) + std::fabs(a.origin.y - b.origin.y) +
                     std::fabs(a.size.width - b.size.width) + std::fabs(a.size.height - b.size.height);
    if (d < 1e-9) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << a.origin.x << ", " << a.origin.y << ", " << a.size.width << ", "
                                       << a.size.height << ") is not (" << b.origin.x << ", " << b.origin.y << ", "
                                       << b.size.width << ", " << b.size.height << ")";
}

// Keeps the dictionary handle and the view pointer as they arrive, so a test can compare identity
// and not just content. The view is a plain pointer, usable while the test still holds the
// container.
struct Recorder : MainBottomScrollViewDelegate {
    std::vector<std::pair<ModuleDic, MainBottomScrollView*>> taps;
    void btnClick_MainBottomScrollView(const ModuleDic& dic, MainBottomScrollView* view) override { taps.emplace_back(dic, view); }
};

class ModuleBar : public home_test::HomeFixture {
protected:
    // The array is set before reset, and the tiles are there to be measured when this returns. The
    // height is the container's starting height, which decides whether the grid is stretched or
    // the container grows.
    std::shared_ptr<MainBottomScrollView> bar(int count, double height = 240) {
        auto made = make<MainBottomScrollView>(Rect(0, 0, 320, height));
        made->setDicArray(modules(count));
        made->reset();
        return made;
    }
};

TEST_F(ModuleBar, GridsBySizeWithEachEdgeDrawnOnce) {
    struct Case {
        int count, columns;
        std::vector<bool> bottom, right;  // hairlines shown, per tile
    };
    // One, two and four modules use two columns, the others here three. A right line shows at the
    // end of a row or on the last tile, a bottom line where no tile lies beneath. With five
    // modules, tile 2 ends the first row and has no tile 5 below it, so it shows both; tile 4 is
    // last and shows both; tile 3 shows its bottom line alone.
    const std::vector<Case> cases{
        {1, 2, {true}, {true}},
        {2, 2, {true, true}, {false, true}},
        {3, 3, {true, true, true}, {false, false, true}},
        {4, 2, {false, false, true, true}, {false, true, false, true}},
        {5, 3, {false, false, true, true, true}, {false, false, true, false, true}},
        {6, 3, {false, false, false, true, true, true}, {false, false, true, false, false, true}},
    };
    for (const auto& c : cases) {
        // The container is just 10 high, so it does not stretch the grid. It is a temporary here,
        // and the test goes on with the grid's own handle.
        auto grid = bar(c.count, 10)->bottomView;
        ASSERT_EQ(grid->btns.size(), static_cast<std::size_t>(c.count)) << c.count;
        const double w = 320.0 / c.columns;
        for (int i = 0; i < c.count; ++i) {
            const auto& tile = *grid->btns[static_cast<std::size_t>(i)];
            // Integer division gives the row and the remainder the column: tile 4 of five is in
            // column 1, row 1, so its origin is (106.67, 120).
            EXPECT_TRUE(same(tile.frame(), Rect((i % c.columns) * w, (i / c.columns) * 120, w, 120))) << c.count << " tile " << i;
            EXPECT_EQ(!tile.bottomLine->hidden(), c.bottom[static_cast<std::size_t>(i)]) << c.count << " tile " << i;
            EXPECT_EQ(!tile.rightLine->hidden(), c.right[static_cast<std::size_t>(i)]) << c.count << " tile " << i;
            // Top and left lines show on each tile. A shared edge is therefore already drawn by
            // the lower or right neighbour, which is why the upper or left tile hides its own line
            // there.
            EXPECT_FALSE(tile.topLine->hidden());
            EXPECT_FALSE(tile.leftLine->hidden());
            // Line frames are in the tile's coordinates and are checked even when the line is
            // hidden. The right line starts 0.5 down and is 119.5 high, so it ends level with the
            // tile's lower edge at 120.
            EXPECT_TRUE(same(tile.bottomLine->frame(), Rect(0, 120, w, 0.5))) << "just below the tile";
            EXPECT_TRUE(same(tile.rightLine->frame(), Rect(w, 0.5, 0.5, 119.5))) << "just right of the tile";
        }
    }
}

TEST_F(ModuleBar, TilesOfAShortScreen) {
    // The screen is set before the grid is built, and a new grid is built after the second change,
    // so nothing here relies on an existing grid following the screen.
    setScreen(320, 480);
    auto grid = bar(5)->bottomView;
    const auto& tile = *grid->btns[4];
    EXPECT_TRUE(same(tile.frame(), Rect(320.0 / 3, 104, 320.0 / 3, 104)));
    EXPECT_EQ(tile.imageView->frame().origin.y, 13);
    // Icon top 13, icon height 60 and a gap of 11 put the label at 84; with its height of 15 it
    // ends at 99, inside the 104 of the tile.
    EXPECT_EQ(tile.label->frame().origin.y, 13 + 60 + 11);
    EXPECT_EQ(tile.label->frame().size.height, 15);

    setScreen(320, 568);
    auto tallGrid = bar(5)->bottomView;
    const auto& tall = *tallGrid->btns[4];
    // The icon is centred across the tile: (106.67 - 60) / 2 is about 23.33. Below it the label
    // starts at 20 + 60 + 10 = 90 and ends at 110 of 120.
    EXPECT_TRUE(same(tall.imageView->frame(), Rect((320.0 / 3 - 60) / 2, 20, 60, 60)));
    EXPECT_EQ(tall.label->frame().origin.y, 90);
    EXPECT_EQ(tall.label->frame().size.height, 20);
    EXPECT_EQ(tall.imageView->layer().cornerRadius, 30) << "a round icon";
}

TEST_F(ModuleBar, TheGridAndItsContainerFitEachOther) {
    // Two modules make one row of 120, well short of the container's 400.
    auto low = bar(2, 400);
    EXPECT_EQ(low->frame().size.height, 400) << "a low grid is stretched to the container";
    EXPECT_EQ(low->bottomView->frame().size.height, 400);

    // Eight modules in three columns need three rows, 360 high, so the footer starts at 365, far
    // below the container's 100.
    auto high = bar(8, 100);
    const double footerBottom = high->bottomView->bottomLabel->frame().maxY();
    EXPECT_EQ(high->bottomView->frame().size.height, footerBottom) << "the grid ends at its footer";
    EXPECT_EQ(high->frame().size.height, footerBottom) << "the container grows to the grid";
    EXPECT_EQ(high->bottomView->bottomLabel->frame().origin.y, 3 * 120 + 5);

    // A starting height of 3 is less than the 5 above the footer, so even an empty grid makes the
    // container grow, here to 5 + 0.
    auto none = bar(0, 3);
    EXPECT_TRUE(none->bottomView->btns.empty());
    EXPECT_EQ(none->bottomView->bottomLabel->frame().origin.y, 5) << "without tiles the footer sits at 5";
    EXPECT_EQ(none->bottomView->bottomLabel->frame().size.height, 0) << "no stored project: no footer";
    EXPECT_EQ(none->frame().size.height, 5);
}

TEST_F(ModuleBar, ATapHandsBackTheVeryDictionaryAndNoReceiverDropsIt) {
    auto items = modules(3);
    items[1]->entries["Extra"] = pf::fw::Object(pf::Value("kept"));
    auto container = make<MainBottomScrollView>(Rect(0, 0, 320, 240));
    container->setDicArray(items);
    container->reset();
    window->addSubview(container);
    // This tap must neither fail nor be kept for later: exactly one tap is recorded after the
    // receiver is set and the tile is tapped again.
    tap(*container->bottomView->btns[1]->btn);  // nobody listens yet

    auto recorder = std::make_shared<Recorder>();
    container->setMdelegate(recorder);
    tap(*container->bottomView->btns[1]->btn);
    ASSERT_EQ(recorder->taps.size(), 1u);
    // Compares the handles, so an equal copy of the dictionary would fail here.
    EXPECT_EQ(recorder->taps[0].first, items[1]);
    EXPECT_EQ(recorder->taps[0].second, container.get());
    EXPECT_EQ(recorder->taps[0].first->text("Extra"), "kept");
    container->removeFromSuperview();
}

TEST_F(ModuleBar, IconsComeFromTheServerWithAPlaceholder) {
    auto container = make<MainBottomScrollView>(Rect(0, 0, 320, 240));
    container->setDicArray({moduleItem("无图标"), moduleItem("有图标", "http://icons.example/a.png")});
    container->reset();
    const auto& bare = *container->bottomView->btns[0];
    const auto& web = *container->bottomView->btns[1];
    // A tile without an address gets the placeholder as its image directly and its address stays
    // empty; a tile with one keeps it as the placeholder while the address is set.
    EXPECT_EQ(bare.imageView->image(), Image::named("main_itemDefault.png"));
    EXPECT_EQ(bare.imageView->address(), "");
    EXPECT_EQ(web.imageView->address(), "http://icons.example/a.png");
    EXPECT_EQ(web.imageView->placeHolder(), Image::named("main_itemDefault.png")) << "shown until the icon arrives";
    // Guards the comparisons above, which would also hold between two null images if the picture
    // could not be found.
    ASSERT_NE(Image::named("main_itemDefault.png"), nullptr) << "the bundle has it";
}

TEST_F(ModuleBar, TheMainScreensGridShowsTheProjectsModulesAndFooter) {
    learner();
    open();
    const auto& grid = *main->scrollView->bottomView;
    ASSERT_EQ(grid.btns.size(), 8u);
    EXPECT_EQ(grid.btns[0]->title, "学习中心");
    EXPECT_EQ(grid.btns[4]->key, "") << "the topic module has no key";
    EXPECT_EQ(grid.bottomLabel->text(), "新员工入职培训 · 培训中心");
    EXPECT_EQ(grid.bottomLabel->frame().origin.y, 3 * 120 + 5);
    EXPECT_GT(grid.bottomLabel->frame().size.height, 0);
    // The scrolled content ends exactly at the lower edge of the module container, so the footer
    // can be brought into view by the drag that follows.
    EXPECT_EQ(main->mainScrollView->contentSize().height, main->scrollView->frame().maxY());
    drag(main->mainScrollView, 0, -400);
    pass(1.0);
    tc::test::shot(*window, "main-module-footer");
}

}  // namespace
