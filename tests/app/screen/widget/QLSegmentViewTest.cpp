// The segment control: button frames, tags and images, the sliding bar, and taps.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "app/screen/widget/QLSegmentView.h"
#include "app/shell/ColorScheme.h"
#include "app/shell/CommonData.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/AnimationRecorder.h"
#include "platform/ui/Image.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/Window.h"
#include "tests/support/TestEnv.h"

namespace {

using pf::ui::Rect;

// Keeps the reported ids in order and with repeats, so a second report for the same button can be
// told from a single one.
class QLSegmentViewRecorder : public QLSegmentDelegate {
public:
    void qlSegmentSelectBtn(std::int64_t bankId) override { heard.push_back(bankId); }
    std::vector<std::int64_t> heard;
};

// The project style, the image resolver, the named image cache, the run loop and the animation
// recorder are shared by the whole process. SetUp therefore puts each in a known state, and
// TearDown clears the style, resolver and cache again.
class QLSegmentViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::RunLoop::main().resetForTests();
        pf::ui::AnimationRecorder::shared().resetForTests();
        CommonData::setProjectStyle(std::string("B-Blue"));
        // Every bundle image of the control is a small raster in a folder of its own.
        for (const char* set : {"nav_seg_left", "nav_seg_mid", "nav_seg_right"})
            for (const char* suffix : {".png", "_hover.png", "_highlight.png"}) writeImage(std::string(set) + suffix);
        // The resolver captures this to reach the temporary folder, so TearDown has to replace it
        // before the fixture is destroyed. A name without a file gives no path.
        pf::ui::Image::setResolver([this](const std::string& name) -> std::optional<std::filesystem::path> {
            auto file = dir.path() / name;
            if (std::filesystem::exists(file)) return file;
            return std::nullopt;
        });
        // Drops images already held under the same names, so lookups go through the resolver just
        // installed.
        pf::ui::Image::clearNamedCache();
    }
    void TearDown() override {
        pf::ui::Image::setResolver({});
        pf::ui::Image::clearNamedCache();
        CommonData::setProjectStyle(std::nullopt);
    }
    void writeImage(const std::string& name) const {
        // The 20 x 10 size matters: the cap insets expected below, 10 and 5, are half of it.
        auto bytes = pf::ui::Image::solid(pf::ui::Color::red(), {20, 10})->pngData();
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a lookup can read it.
        std::ofstream(dir.path() / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                                   static_cast<std::streamsize>(bytes.size()));
    }
    // The course screen's construction: a row of 80 x 40 buttons, a 60-wide bar at y 38.
    std::shared_ptr<QLSegmentView> make(std::vector<CBank> items, bool course = false) {
        auto view = std::make_shared<QLSegmentView>(Rect(0, 0, 320, 40), 1, std::nullopt, std::nullopt, std::nullopt,
                                                    std::nullopt, pf::ui::Color::blue(), pf::ui::Size{60, 2},
                                                    pf::ui::Color::black(), std::nullopt, std::nullopt, 0,
                                                    pf::ui::Size{80, 40}, pf::ui::Point{0, 0}, pf::ui::Point{0, 38});
        view->setBackgroundColor(pf::ui::Color::clear());
        view->setIsCourseSegment(course);
        view->setSegmentSelectDelegate(delegate);
        window->addSubview(view);
        // The items, the course flag and the delegate are all in place before showQLSegment, which
        // builds the buttons from them.
        view->setBtnMsgArray(std::move(items));
        view->showQLSegment();
        return view;
    }
    // The view's children also include things that are not buttons, such as the sliding bar, so
    // the cast filters them out. Child order is kept, and the tests index the result as item
    // order. The pointers are borrowed and last only as long as the view.
    static std::vector<pf::ui::Button*> buttons(QLSegmentView& view) {
        std::vector<pf::ui::Button*> out;
        for (const auto& child : view.subviews())
            if (auto* b = dynamic_cast<pf::ui::Button*>(child.get())) out.push_back(b);
        return out;
    }
    static std::vector<pf::ui::Button*> selected(QLSegmentView& view) {
        std::vector<pf::ui::Button*> out;
        for (auto* b : buttons(view))
            if (b->selected()) out.push_back(b);
        return out;
    }

    tc::test::TempDir dir;
    std::shared_ptr<QLSegmentViewRecorder> delegate = std::make_shared<QLSegmentViewRecorder>();
    std::shared_ptr<pf::ui::Window> window = pf::ui::make<pf::ui::Window>();
};

// Four 80-wide buttons fill the 320 width from x 0, while a single one is centred at (320 - 80) /
// 2 = 120. A tag is the item's id plus 30, so 201 gives 231 and 7 gives 37. The first and last
// buttons take the left and right images; a lone button takes the middle one.
TEST_F(QLSegmentViewTest, FramesTagsAndImagesForOneAndFourItems) {
    struct Case {
        std::vector<CBank> items;
        std::vector<double> xs;
        std::vector<int> tags;
        std::vector<std::string> images;
    } cases[] = {
        {{{201, "a"}, {202, "b"}, {203, "c"}, {204, "d"}},
         {0, 80, 160, 240},
         {231, 232, 233, 234},
         {"nav_seg_left", "nav_seg_mid", "nav_seg_mid", "nav_seg_right"}},
        {{{7, "only"}}, {120}, {37}, {"nav_seg_mid"}},
    };
    for (const Case& c : cases) {
        // make receives a copy of the items, so the titles in the case can still be compared after
        // the move inside it.
        auto view = make(c.items);
        auto made = buttons(*view);
        // Stops here on a wrong count, since the loop indexes the case's lists by button.
        ASSERT_EQ(made.size(), c.xs.size());
        for (std::size_t i = 0; i < made.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(made[i]->frame(), Rect(c.xs[i], 0, 80, 40));
            EXPECT_EQ(made[i]->tag, c.tags[i]);
            EXPECT_EQ(made[i]->titleForState(pf::ui::ControlStateSelected), c.items[i].title);
            const std::string& base = c.images[i];
            auto normal = made[i]->backgroundImageForState(pf::ui::ControlStateNormal);
            ASSERT_TRUE(normal);
            EXPECT_EQ(normal->name(), base + ".png");
            EXPECT_EQ(normal->capInsets().left, 10);
            EXPECT_EQ(normal->capInsets().top, 5);
            EXPECT_EQ(made[i]->backgroundImageForState(pf::ui::ControlStateHighlighted)->name(), base + "_highlight.png");
            EXPECT_EQ(made[i]->backgroundImageForState(pf::ui::ControlStateSelected)->name(), base + "_hover.png");
            // Asks for both state bits at once, which is the state of a selected button while it
            // is held down.
            EXPECT_EQ(made[i]->titleColorForState(pf::ui::ControlStateSelected | pf::ui::ControlStateHighlighted),
                      ColorScheme::sharedInstance().TabWordBanTouMingFiveColor);
        }
        // The window outlives this pass of the loop, so the view is taken out before the next case
        // adds its own.
        view->removeFromSuperview();
    }
}

// With the course flag set the buttons get a plain background colour and no normal image, though
// the image files are available to the resolver.
TEST_F(QLSegmentViewTest, CourseLookIsFlatGrey) {
    auto view = make({{1, "a"}, {2, "b"}}, true);
    for (auto* b : buttons(*view)) {
        EXPECT_EQ(b->backgroundColor(), pf::ui::Color::hex(0xF8F8F8));
        EXPECT_FALSE(b->backgroundImageForState(pf::ui::ControlStateNormal));
    }
}

TEST_F(QLSegmentViewTest, BarSlidesUnderTheSelectedButtonIn02Seconds) {
    auto view = make({{201, "a"}, {202, "b"}, {203, "c"}, {204, "d"}});
    // Before any selection the 60-wide bar is centred under the first 80-wide button: (80 - 60) /
    // 2 = 10.
    EXPECT_EQ(view->atransitionBgView->frame(), Rect(10, 36, 60, 4));
    ASSERT_TRUE(view->setBtnSelect(202));
    // The clock is not advanced after the selection, so the frame already reads as its end value
    // while the slide is only recorded. The second button starts at 80, and the bar is expected at
    // 91.
    EXPECT_EQ(view->atransitionBgView->frame(), Rect(91, 38, 60, 4));
    auto record = pf::ui::AnimationRecorder::shared().records().back();
    EXPECT_EQ(record->target, view->atransitionBgView.get());
    EXPECT_DOUBLE_EQ(record->duration, 0.2);
    EXPECT_EQ(delegate->heard, (std::vector<std::int64_t>{202}));
}

TEST_F(QLSegmentViewTest, RepeatedTapsReportAgainAndKeepOneButtonSelected) {
    auto view = make({{300, "a"}, {301, "b"}, {302, "c"}});
    // setBtnSelectUI changes the selection without telling the delegate, whereas setBtnSelect and
    // a tap do report. The stored tag is again id plus 30.
    ASSERT_TRUE(view->setBtnSelectUI(300));
    EXPECT_TRUE(delegate->heard.empty());
    EXPECT_EQ(view->selectBtnTag, 330);

    pf::ui::Button* second = buttons(*view)[1];
    pf::ui::tap(*second);
    // The second tap hits a button that is already selected; it is reported again and must not
    // clear the selection.
    pf::ui::tap(*second);
    EXPECT_EQ(delegate->heard, (std::vector<std::int64_t>{301, 301}));
    EXPECT_EQ(selected(*view), (std::vector<pf::ui::Button*>{second}));

    // An id that matches no button makes both calls return false, and neither the selection nor
    // the list of reports changes.
    EXPECT_FALSE(view->setBtnSelect(999));
    EXPECT_FALSE(view->setBtnSelectUI(999));
    EXPECT_EQ(selected(*view), (std::vector<pf::ui::Button*>{second}));
    EXPECT_EQ(delegate->heard.size(), 2u);
}

// Without items not even the sliding bar is added, and selecting finds no button.
TEST_F(QLSegmentViewTest, NoItemsBuildsNothing) {
    auto view = std::make_shared<QLSegmentView>(Rect(0, 0, 320, 40));
    view->showQLSegment();
    EXPECT_TRUE(view->subviews().empty());
    EXPECT_FALSE(view->setBtnSelect(1));
}

}  // namespace
