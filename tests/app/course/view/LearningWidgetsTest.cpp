// The learning centre's widgets: the row of three type buttons, a category's grid with its
// height and the index path it reports, the recommended-course carousel with its strips, and the
// segment bar of the study centre with its underline.
#include <gtest/gtest.h>

#include "app/course/view/centre/LearningCentreViewController.h"
#include "app/course/view/segment/CourseSegmentCollectionViewCell.h"
#include "app/course/view/segment/CourseSegmentCollectionViewController.h"
#include "app/course/view/types/CourseTypeTableViewCell.h"
#include "app/course/view/types/CourseTypeTableViewNewCell.h"
#include "app/course/view/wheel/CourseWheelImageView.h"
#include "platform/foundation/Device.h"
#include "platform/ui/TouchSimulator.h"
#include "tests/app/course/CourseTestSupport.h"

using namespace course_test;

namespace {

// The -1 defaults cannot be mistaken for a real position, since rows, sections and columns count
// from zero.
struct Press {
    int row = -1, section = -1, tag = -1;
};

// One object listens to all three widgets. The two onButtonPress overloads differ in their first
// argument, and each writes to its own list, so a press reported through the wrong interface would
// show as a missing entry.
class Listener : public CourseTypeTableViewCellDelegate,
                 public CourseTypeTableViewNewCellDelegate,
                 public CourseSegmentCollectionViewControllerDelegate {
public:
    void onButtonPress(pf::ui::Button&, int tag) override { tags.push_back(tag); }
    void onButtonPress(const pf::ui::IndexPath& path, int tag) override { presses.push_back({path.row, path.section, tag}); }
    void courseSegmentCollectionViewController_selectNum(CourseSegmentCollectionViewController&, int num) override {
        tabs.push_back(num);
    }
    std::vector<int> tags, tabs;
    std::vector<Press> presses;
};

// Child i gets id 20 + i and title "类型i". Tests vary nothing but the number of children, which
// decides the rows and the height; 0 gives a category with an empty list, not a missing one.
std::shared_ptr<CourseNewTypeEntity> category(int children) {
    auto type = std::make_shared<CourseNewTypeEntity>();
    type->TypeId = 2;
    type->Title = "业务技能";
    pf::fw::ObjectList list;
    for (int i = 0; i < children; ++i) {
        auto child = std::make_shared<CourseTypeNewEntity>();
        child->TypeId = 20 + i;
        child->Title = "类型" + std::to_string(i);
        list.emplace_back(child);
    }
    type->Children = std::move(list);
    return type;
}

class LearningWidgetsTest : public CourseFixture {
protected:
    // Held by the fixture, so the listener outlives the widgets' use of it in a test whether or
    // not they keep it alive themselves.
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
};

TEST_F(LearningWidgetsTest, ATypeRowHoldsThreeThirdsAndReportsTheColumnPressed) {
    auto cell = CourseTypeTableViewCell::cellWithReuseIdentifier(CourseTypeTableViewCell::kReuseIdentifier);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->reuseIdentifier(), "CourseTypeTableCellIdentity");
    cell->setDelegate(listener);
    // The buttons are pressed from left to right, so the tags must come out as 0, 1, 2 in that
    // order. A third of 320 has no exact value, hence the small tolerance on the width.
    for (auto* button : {cell->leftButton.get(), cell->midButton.get(), cell->rightButton.get()}) {
        ASSERT_TRUE(button);
        EXPECT_NEAR(button->frame().size.width, 320.0 / 3, 1e-9);
        pf::ui::tap(*button);
    }
    EXPECT_EQ(listener->tags, (std::vector<int>{0, 1, 2}));
    // Bottom rules under all three, side rules right of the first two.
    EXPECT_EQ(cell->leftButton->subviews().size() - 2, cell->rightButton->subviews().size() - 1);
}

TEST_F(LearningWidgetsTest, ACategoryIsFortyHighPlusTwentyFiveARowOfThree) {
    // Each category takes 40 plus 25 for every started row of three: 7 types need three rows, 40 +
    // 75 = 115, and none leaves 40. Several categories are added up, so 3 and 4 types give 65 + 90
    // = 155.
    EXPECT_EQ(CourseTypeTableViewNewCell::getHeightOfCellWithInfo({category(7)}), 115);
    EXPECT_EQ(CourseTypeTableViewNewCell::getHeightOfCellWithInfo({category(0)}), 40);
    EXPECT_EQ(CourseTypeTableViewNewCell::getHeightOfCellWithInfo({category(3), category(4)}), 40 + 25 + 40 + 50);

    auto cell = pf::ui::make<CourseTypeTableViewNewCell>();
    // 115 is the height worked out above for seven types, so all three rows fit and their cells
    // can be fetched without scrolling.
    cell->setFrame({0, 0, 320, 115});
    // The cell does not know its place in the outer table. The section set here is what it hands
    // back with each press.
    cell->setSection(2);
    cell->setDelegate(listener);
    cell->setTypeList({category(7)});
    window->addSubview(cell);
    cell->layoutIfNeeded();
    cell->typeTableView->layoutIfNeeded();
    EXPECT_EQ(cell->typeTableView->frame().size.height, 115);
    ASSERT_EQ(cell->typeTableView->numberOfRowsInSection(0), 3);
    auto third = cell->typeTableView->cellForRowAtIndexPath({0, 2});
    ASSERT_TRUE(third);
    // Seven types leave one for the third row, and unlike the row of three thirds this grid makes
    // no button for a column without a type.
    EXPECT_EQ(pf::ui::findViewsByClass(*third, "Button").size(), 1u);

    auto second = cell->typeTableView->cellForRowAtIndexPath({0, 1});
    // Index 4 is row 4 / 3 = 1 and column 4 % 3 = 1, which are the row and the tag expected below;
    // the section is the 2 set on the cell.
    auto* button = pf::ui::findView(*second, "类型4");
    ASSERT_TRUE(button);
    pf::ui::tap(*button);
    ASSERT_EQ(listener->presses.size(), 1u);
    EXPECT_EQ(listener->presses[0].row, 1);
    EXPECT_EQ(listener->presses[0].section, 2);
    EXPECT_EQ(listener->presses[0].tag, 1);
    EXPECT_EQ(static_cast<pf::ui::Button*>(button)->titleLabel().font().pointSize(), 12);
}

TEST_F(LearningWidgetsTest, WiderScreensGetFifteenPointTypes) {
    // The screen is widened before the cell is built, so that every choice the cell makes by
    // screen size sees 375. The same button has 12 point text at 320.
    pf::Device::current().setScreen(375, 667, 2);
    auto cell = pf::ui::make<CourseTypeTableViewNewCell>();
    cell->setFrame({0, 0, 375, 65});
    cell->setTypeList({category(1)});
    window->addSubview(cell);
    cell->typeTableView->layoutIfNeeded();
    auto* button = pf::ui::findView(*cell, "类型0");
    ASSERT_TRUE(button);
    EXPECT_EQ(static_cast<pf::ui::Button*>(button)->titleLabel().font().pointSize(), 15);
    // 60 points of the width are kept out of the columns: (375 - 60) / 3 = 105 each.
    EXPECT_NEAR(button->frame().size.width, (375.0 - 60) / 3, 1e-9);
}

TEST_F(LearningWidgetsTest, TheCarouselLeadsWithTheLastEntryAndStripsShowWhatTheyHave) {
    QLWheelImageView::Items items;
    // The first entry has hours and a learner count, the second has neither, so the two strips
    // show both the full and the shortest form.
    items.push_back(std::make_shared<QLWheelImageItem>(std::string("安全生产入门"), std::nullopt, std::string("1.5"),
                                                       std::string("12"), 0));
    items.push_back(std::make_shared<QLWheelImageItem>(std::string("客户沟通技巧"), std::nullopt, std::nullopt, std::nullopt, 1));
    auto carousel = CourseWheelImageView::initWithFrame_delegate_focusImageItems({0, 0, 320, 213}, {}, items);
    carousel->setupViews();
    window->addSubview(carousel);
    // The pages run last, first, last: tags 1, 0, 1. The page control counts the courses, 2, and
    // not the pages, 3, so the repeated page gets no dot of its own.
    ASSERT_EQ(carousel->focusItemArray.size(), 3u);
    EXPECT_EQ(carousel->focusItemArray.front()->tag, 1);
    EXPECT_EQ(carousel->pageControl->numberOfPages(), 2);
    EXPECT_TRUE(carousel->isAutoWheel);

    // Each page's strip: the first entry with its hours and learners, the second with its title alone.
    auto strip = [&](std::size_t page) {
        for (const auto& view : carousel->scrollView->subviews())
            if (view->frame().size.height == CourseWheelImageView::kStripHeight && view->frame().origin.x == 320.0 * page)
                return pf::ui::visibleTexts(*view);
        return std::vector<std::string>{};
    };
    EXPECT_EQ(strip(1), (std::vector<std::string>{"安全生产入门", "1.5", "学时", "12", "人在学"}));
    EXPECT_EQ(strip(2), (std::vector<std::string>{"客户沟通技巧"}));
    // Page 0 is the copy of the last entry, so its strip has to read the same as that of page 2.
    EXPECT_EQ(strip(0), strip(2));
    // Switches off the turning before the carousel goes away, so it does not run on beyond the
    // test.
    carousel->isAutoWheel = false;
}

TEST_F(LearningWidgetsTest, HoursShowAtMostTwoDecimalsWithoutTrailingZeros) {
    // The value is rounded to two decimals before zeros are cut, so 2.999 becomes 3.00 and then
    // "3". 0.125 lies exactly halfway and goes to "0.12". 10 shows that a zero before the decimal
    // point is kept.
    const std::pair<double, const char*> cases[] = {{1.5, "1.5"}, {1.25, "1.25"}, {2, "2"}, {10, "10"}, {0, "0"},
                                                    {1.50, "1.5"}, {0.125, "0.12"}, {2.999, "3"}};
    for (const auto& [hours, text] : cases) EXPECT_EQ(LearningCentreViewController::hoursText(hours), text) << hours;
}

class SegmentBarTest : public LearningWidgetsTest {
protected:
    // The titles and the listener are given before set(), which builds the bar from them. The
    // outer view is laid out before the collection view, so the cells have their final frames when
    // a test fetches them.
    std::shared_ptr<CourseSegmentCollectionViewController> bar(std::vector<std::string> titles) {
        auto segment = pf::ui::make<CourseSegmentCollectionViewController>();
        segment->setDataArray(std::move(titles));
        segment->setDelegate(listener);
        segment->set();
        window->addSubview(segment->view());
        segment->view()->layoutIfNeeded();
        segment->collectionView->layoutIfNeeded();
        return segment;
    }
    // Gives the tab's text when its cell exists and is marked as selected, and an empty string
    // otherwise. One comparison therefore checks the selection and the title together.
    static std::string title(CourseSegmentCollectionViewController& segment, int tab) {
        auto cell = std::dynamic_pointer_cast<CourseSegmentCollectionViewCell>(segment.collectionView->cellForItemAtIndexPath({0, tab}));
        return cell && cell->isSelect ? cell->mLabel->text() : "";
    }
};

TEST_F(SegmentBarTest, ThreeTabsShareTheWidthAndTheUnderlineStartsAtFifteen) {
    auto segment = bar({"我的计划", "我的课程", "我的笔记"});
    EXPECT_EQ(segment->view()->frame(), pf::ui::Rect(0, 64, 320, 44.5));
    const auto first = segment->collectionView->cellForItemAtIndexPath({0, 0});
    ASSERT_TRUE(first);
    // The three tabs share 269 of the 320 points, 269 / 3 = 89.67 each; the rest goes to margins
    // and gaps. The underline starts with exactly the width of the first tab.
    EXPECT_NEAR(first->frame().size.width, 89.67, 0.01);
    EXPECT_NEAR(segment->redline->frame().origin.x, 15, 1e-9);
    EXPECT_NEAR(segment->redline->frame().size.width, 89.67, 0.01);
    EXPECT_EQ(title(*segment, 0), "我的计划");
}

TEST_F(SegmentBarTest, TwoTabsCentreAHalfWidthUnderlineOnTheFirstQuarter) {
    auto segment = bar({"理论", "新闻"});
    // With two tabs the underline is half of 320 wide, and its middle at 80 is the middle of the
    // left half.
    EXPECT_EQ(segment->redline->frame().size.width, 160);
    EXPECT_EQ(segment->redline->center().x, 80);
}

TEST_F(SegmentBarTest, TheLearnersTapsAreToldOnceAndTapsDuringTheSlideIgnored) {
    auto segment = bar({"我的计划", "我的课程", "我的笔记"});
    // No time passes between the two taps, so the second one falls into the underline's slide. It
    // must be dropped without a word to the listener, which is why tab 1 alone is recorded.
    segment->collectionView->tapItem({0, 1});
    segment->collectionView->tapItem({0, 2});
    EXPECT_EQ(listener->tabs, (std::vector<int>{1}));
    EXPECT_FALSE(segment->animFinish);
    // The extra 0.05 seconds carries the clock safely past the end of the slide, so the resting
    // place is measured and not a point on the way.
    settle(CourseSegmentCollectionViewController::kAnimationSeconds + 0.05);
    EXPECT_TRUE(segment->animFinish);
    const auto tab = segment->collectionView->cellForItemAtIndexPath({0, 1})->frame();
    EXPECT_NEAR(segment->redline->frame().origin.x, tab.origin.x, 1e-9);
    EXPECT_EQ(title(*segment, 1), "我的课程");

    // The host's choice moves the underline at once and is not told back.
    segment->selectNum(2);
    EXPECT_EQ(listener->tabs, (std::vector<int>{1}));
    EXPECT_TRUE(segment->animFinish);
    EXPECT_NEAR(segment->redline->frame().origin.x, segment->collectionView->cellForItemAtIndexPath({0, 2})->frame().origin.x,
                1e-9);
    EXPECT_EQ(title(*segment, 2), "我的笔记");
}

}  // namespace
