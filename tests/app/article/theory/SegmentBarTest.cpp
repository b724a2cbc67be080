// The theory home's tab bar in a host that behaves as the theory home (pages side by side, the
// delegate turning them, a page drag moving the selection): item sizes and the underline by title
// count, the bar scrolled to a tapped title, the 0.2 s slide and its lock, the eight-character cut.
#include <gtest/gtest.h>

#include "app/article/view/theory/SegmentCollectionViewController.h"
#include "platform/ui/Animation.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TouchSimulator.h"
#include "tests/app/screen/ScreenFixture.h"
#include "tests/support/Shots.h"

namespace {

// The theory home's side of the bar: one page per title in a paging view below it.
class PagesHost : public pf::ui::ViewController,
                  public SegmentCollectionViewControllerDelegate,
                  public pf::ui::ScrollViewDelegate {
public:
    std::shared_ptr<SegmentCollectionViewController> bar;
    std::shared_ptr<pf::ui::ScrollView> pages;
    // Indexes the bar reported to its delegate, in order of arrival, so an empty list shows that
    // it stayed silent.
    std::vector<int> told;

    // Needs a host already held by a shared_ptr, since shared_from_this hands it to both
    // setDelegate calls. The bar is set up before the pages because their top is worked out from
    // the height of its view.
    void build(std::vector<std::string> titles) {
        const double width = pf::ui::mainScreenBounds().size.width;
        bar = pf::ui::make<SegmentCollectionViewController>();
        bar->setDataArray(titles);
        bar->setDelegate(std::dynamic_pointer_cast<SegmentCollectionViewControllerDelegate>(shared_from_this()));
        bar->set();
        view()->addSubview(bar->view());
        const double top = 64 + bar->view()->frame().size.height;
        pages = pf::ui::make<pf::ui::ScrollView>(pf::ui::Rect(0, top, width, 400));
        pages->pagingEnabled = true;
        pages->setContentSize({width * static_cast<double>(titles.size()), 400});
        pages->setDelegate(std::dynamic_pointer_cast<pf::ui::ScrollViewDelegate>(shared_from_this()));
        view()->addSubview(pages);
    }
    // Turns to the page of the reported title: on pages 320 wide, title 2 scrolls to offset 640.
    void segmentCollectionViewController_selectNum(SegmentCollectionViewController&, std::int32_t num) override {
        told.push_back(num);
        pages->setContentOffset({num * pages->frame().size.width, 0}, true);
    }
    // The isDragging check keeps the animated scroll begun by a tap from feeding the pages it
    // passes back into selectNum. The cast drops the fraction, so at 320 a page an offset of 639
    // gives 1, 640 gives 2, and -40 gives 0.
    void scrollViewDidScroll(pf::ui::ScrollView* view) override {
        if (view->isDragging()) bar->selectNum(static_cast<std::int32_t>(view->contentOffset().x / view->frame().size.width));
    }
};

class SegmentBar : public tc::test::ScreenFixture {
protected:
    // The host becomes the root before build fills its view, and both layout passes run before a
    // test reads cells or item frames.
    std::shared_ptr<PagesHost> open(std::vector<std::string> titles) {
        host = pf::ui::make<PagesHost>();
        window->setRootViewController(host);
        host->build(std::move(titles));
        window->layoutIfNeeded();
        host->bar->collectionView->layoutIfNeeded();
        settle();
        return host;
    }
    // The default of 0.1 s ends inside the 0.2 s slide, so a test that checks where the underline
    // came to rest has to wait longer.
    static void settle(double seconds = 0.1) { pf::RunLoop::main().advance(seconds); }
    pf::ui::CollectionView& titles() const { return *host->bar->collectionView; }
    // Null when the row has no cell of this class, so the tests ask for rows that are on screen.
    std::shared_ptr<SegmentCollectionViewCell> cell(int row) const {
        return std::dynamic_pointer_cast<SegmentCollectionViewCell>(titles().cellForItemAtIndexPath({0, row}));
    }
    // The learner's finger on a title.
    void tapTitle(int row) { ASSERT_TRUE(titles().tapItem({0, row})) << "title " << row << " is not on screen"; }
    pf::ui::Rect underline() const { return host->bar->redline->frame(); }
    // The width expected of an item among three titles or more, where the text decides; two titles
    // share the screen equally instead.
    double itemWidth(const std::string& title) const {
        return pf::ui::TextMetrics::widthOf(title, pf::ui::Font::systemFont(14)) + 30;
    }

    std::shared_ptr<PagesHost> host;
};

// The titles have 2, 6, 6, 6 and 4 characters, within the eight-character limit, so itemWidth of
// the whole string is also the width of the text shown.
const std::vector<std::string> kFive{"推荐", "理论学习资料", "党建工作动态", "政策法规解读", "先进典型"};

TEST_F(SegmentBar, TwoTitlesTakeHalfTheScreenAndNeverScroll) {
    // The second title has ten characters: eight stay and an ellipsis replaces the last two.
    open({"推荐", "习近平新时代中国特色"});
    const double half = pf::ui::mainScreenBounds().size.width / 2;
    EXPECT_EQ(titles().collectionViewLayout()->frameForItem({0, 1}).size.width, half);
    EXPECT_EQ(underline().size.width, half);
    EXPECT_EQ(underline().origin.x, 0);
    EXPECT_EQ(cell(1)->mLabel->text(), "习近平新时代中国…") << "cut after eight characters";
    tc::test::shot(*window, "theory_tabs_two");

    tapTitle(1);
    EXPECT_EQ(host->told, std::vector<int>{1});
    settle(0.3);
    EXPECT_DOUBLE_EQ(underline().origin.x, titles().collectionViewLayout()->frameForItem({0, 1}).origin.x);
    EXPECT_GE(underline().origin.x, half) << "under the second half";
    EXPECT_EQ(titles().contentOffset().x, 0);
    // Two halves are one page width, which is the offset of page 1.
    EXPECT_EQ(host->pages->contentOffset().x, 2 * half);
}

TEST_F(SegmentBar, ThreeShortTitlesFitAndTheUnderlineTakesTheTappedItem) {
    // The last title has nine characters, one past the limit, and still appears whole: the cut
    // seen with two titles does not apply to three.
    open({"推", "理", "新时代理论学习资料"});
    EXPECT_EQ(cell(2)->mLabel->text(), "新时代理论学习资料") << "shown whole among three";
    EXPECT_DOUBLE_EQ(underline().size.width, itemWidth("推"));
    EXPECT_EQ(underline().origin.x, 15);
    tc::test::shot(*window, "theory_tabs_three");
    tapTitle(2);
    settle(0.3);
    const auto item = titles().collectionViewLayout()->frameForItem({0, 2});
    EXPECT_DOUBLE_EQ(item.size.width, itemWidth("新时代理论学习资料"));
    EXPECT_DOUBLE_EQ(underline().origin.x, item.origin.x);
    EXPECT_DOUBLE_EQ(underline().size.width, item.size.width);
    EXPECT_EQ(titles().contentOffset().x, 0);
}

TEST_F(SegmentBar, FiveTitlesScrollTheTappedOneIntoView) {
    open(kFive);
    tc::test::shot(*window, "theory_tabs_five");
    const double content = titles().contentSize().width;
    ASSERT_GT(content, titles().frame().size.width);
    // tapItem needs its title on screen, so the bar is moved to its end before the last title is
    // tapped.
    titles().setContentOffset({content - titles().frame().size.width, 0});
    tapTitle(4);
    settle(0.3);
    // The last title cannot be brought further left than the end of the content, so the offset
    // stops at content width less screen width.
    EXPECT_DOUBLE_EQ(titles().contentOffset().x, content - pf::ui::mainScreenBounds().size.width);
    tapTitle(2);
    settle(0.3);
    // Away from the ends, the offset is the width of the titles before the tapped one, less 15.
    EXPECT_DOUBLE_EQ(titles().contentOffset().x, itemWidth(kFive[0]) + itemWidth(kFive[1]) - 15);
    titles().setContentOffset({0, 0});
    tapTitle(0);
    settle(0.3);
    EXPECT_EQ(titles().contentOffset().x, 0);
    EXPECT_EQ(host->told, (std::vector<int>{4, 2, 0}));
}

TEST_F(SegmentBar, ASecondTapWithinTheSlideIsIgnored) {
    open(kFive);
    tapTitle(1);
    const auto first = titles().collectionViewLayout()->frameForItem({0, 1});
    // Halfway through the slide. The second tap still lands on its item, so it is the bar's lock
    // that drops it; the later 0.2 s brings the total to 0.3 and lets the first slide end.
    settle(0.1);
    tapTitle(2);
    EXPECT_EQ(host->told, std::vector<int>{1});
    EXPECT_EQ(host->bar->selectIndexPath.row, 1);
    settle(0.2);
    EXPECT_DOUBLE_EQ(underline().origin.x, first.origin.x);
    EXPECT_TRUE(host->bar->animFinish);
    EXPECT_TRUE(cell(1)->isSelect);
}

TEST_F(SegmentBar, DraggingThePagesMovesTheSelectionWithoutTellingTheDelegate) {
    open(kFive);
    const double width = host->pages->frame().size.width;
    // A finger moving left by two widths takes the pages to offset 2 * width, hence index 2. The
    // host passes that on through selectNum, which must not report back, or the delegate would
    // start scrolling the pages under the finger.
    pf::ui::drag(host->pages, -width * 2, 0);
    settle(0.5);
    EXPECT_TRUE(host->told.empty());
    EXPECT_EQ(host->bar->selectIndexPath.row, 2);
    const auto item = titles().collectionViewLayout()->frameForItem({0, 2});
    EXPECT_DOUBLE_EQ(underline().origin.x, item.origin.x);
    EXPECT_DOUBLE_EQ(underline().size.width, item.size.width);
    EXPECT_TRUE(cell(2)->isSelect);
}

}  // namespace
