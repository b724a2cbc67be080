/*
 * Drives one 40 by 40 round download button through its numbered states and checks the face it
 * draws, the ring it fills and the calls its delegate gets. Tests either set a state directly or
 * tap the button, then read the same view back. A recording delegate is attached before each test,
 * so the list of words it heard shows which callbacks ran and in what order. Running states show
 * on the back face with its ring, while idle, finished and failed ones show on the front face.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/account/view/VisitConfig.h"
#include "app/download/view/CircleProcessView.h"
#include "platform/ui/Image.h"
#include "platform/ui/TouchSimulator.h"
#include "tests/app/download/DownloadWorld.h"

namespace tc::test {
namespace {

struct Told : CircleProcessViewDelegate {
    std::vector<std::string> heard;
    bool downloadClick() override { return heard.push_back("click"), true; }
    bool downloadSuccess() override { return heard.push_back("success"), true; }
    bool downloadFailed() override { return heard.push_back("failed"), true; }
};

class CircleProcessViewTest : public DownloadWorld {
protected:
    void SetUp() override {
        DownloadWorld::SetUp();
        circle->delegate = &told;
    }
    // The visitor flag sits on a shared instance, so it is cleared here or a test that sets it
    // would change the ones that follow.
    void TearDown() override {
        VisitConfig::sharedInstance().setIsVisit(false);
        DownloadWorld::TearDown();
    }
    bool ringIcon(const std::string& name) const {
        return !circle->backView->hidden() && circle->frontView->hidden() &&
               circle->downloadView->image() && circle->downloadView->image()->size().width > 0 &&
               iconName(*circle->downloadView) == name;
    }
    bool frontIcon(const std::string& name) const {
        return circle->backView->hidden() && !circle->frontView->hidden() && iconName(*circle->normalView) == name;
    }
    // The icon's bundle name, by comparing its pixels' source.
    static std::string iconName(const pf::ui::ImageView& view) {
        // The expected picture goes through the same stretchable(8, 8) call before the PNG bytes
        // are compared, so the match rests on content and not on object identity. A view with no
        // image, or with none of these pictures, gives an empty string.
        for (const char* name : {"Rcourse_download_start", "Rcourse_download_pause", "Rcourse_download_normal",
                                 "Rcourse_download_success", "Rcourse_download_error"})
            if (view.image() && view.image()->pngData() == pf::ui::Image::named(name)->stretchable(8, 8)->pngData()) return name;
        return "";
    }
    // Declared before the circle, so it is destroyed after the fixture lets go of the view that
    // points to it.
    Told told;
    std::shared_ptr<CircleProcessView> circle = pf::ui::make<CircleProcessView>(pf::ui::Rect{0, 0, 40, 40});
};

TEST_F(CircleProcessViewTest, BuildsTwoFacesRingsAndAButtonOnTop) {
    EXPECT_EQ(circle->downloadState, -1);
    EXPECT_TRUE(circle->backView->hidden());
    EXPECT_EQ(circle->subviews().back(), circle->btnDownload);
    EXPECT_TRUE(circle->percentLabel->hidden());
    EXPECT_EQ(circle->percentLabel->text(), "0%");
    // The centre is half of the 40 by 40 bounds. From 1.5 pi to 3.5 pi is 2 pi, one full turn, and
    // radius 8 fits the 16 by 16 icon at (12, 12), whose centre is also (20, 20).
    auto path = circle->generatePath();
    EXPECT_EQ(path.center, (pf::ui::Point{20, 20}));
    EXPECT_EQ(path.radius, 8);
    EXPECT_DOUBLE_EQ(path.startAngle, 1.5 * M_PI);
    EXPECT_DOUBLE_EQ(path.endAngle, 3.5 * M_PI);
    ASSERT_EQ(circle->backView->layer().sublayers.size(), 2u);
    // Index 1 puts the progress ring above the other sublayer, so the stroke is not covered by the
    // background ring.
    EXPECT_EQ(circle->backView->layer().sublayers[1], circle->frontLayer);
    EXPECT_EQ(circle->frontLayer->lineWidth, 1.5);
    EXPECT_TRUE(circle->frontLayer->roundCaps);
    EXPECT_TRUE(circle->frontLayer->hidden);
    EXPECT_EQ(circle->frontLayer->strokeColor, pf::ui::Color::rgb255(255, 155, 41));
    EXPECT_EQ(circle->bgLayer->strokeColor, pf::ui::Color::rgb255(240, 240, 240));
    EXPECT_EQ(circle->downloadView->frame(), (pf::ui::Rect{12, 12, 16, 16}));
}

TEST_F(CircleProcessViewTest, StateTableAndTheDelegateAtEverySetting) {
    circle->setDownloadState(0);
    EXPECT_TRUE(ringIcon("Rcourse_download_pause"));
    EXPECT_TRUE(circle->frontLayer->hidden) << "hidden until the first download";
    circle->setDownloadState(1);
    EXPECT_TRUE(ringIcon("Rcourse_download_start"));
    EXPECT_FALSE(circle->frontLayer->hidden);
    circle->setDownloadState(3);
    EXPECT_TRUE(ringIcon("Rcourse_download_pause"));
    circle->setDownloadState(2);
    // Setting 2 twice is deliberate: the delegate hears "success" both times, so it is called for
    // each setting and not just for a change.
    circle->setDownloadState(2);
    EXPECT_TRUE(frontIcon("Rcourse_download_success"));
    for (int failed : {4, 5, 6}) {
        circle->setDownloadState(failed);
        EXPECT_TRUE(frontIcon("Rcourse_download_error"));
    }
    EXPECT_EQ(told.heard, (std::vector<std::string>{"success", "success", "failed", "failed", "failed"}));
    circle->setDownloadState(-1);
    EXPECT_TRUE(frontIcon("Rcourse_download_normal"));
    EXPECT_EQ(circle->frontLayer->strokeEnd, 0);
    // Values just outside the range -1 to 6 are dropped, and the state stays at the -1 set above.
    for (int ignored : {-2, 7}) {
        circle->setDownloadState(ignored);
        EXPECT_EQ(circle->downloadState, -1);
    }
}

TEST_F(CircleProcessViewTest, ProgressSetsTheRingEndAndThePercent) {
    // The state is still -1 here, so the value is dropped and the ring end stays at 0.
    circle->setProcessValue(0.4);
    EXPECT_EQ(circle->frontLayer->strokeEnd, 0) << "ignored without a task";
    circle->setDownloadState(1);
    // The ring keeps the exact fraction while the label rounds it: 45.6 becomes "46%".
    circle->setProcessValue(0.456);
    EXPECT_DOUBLE_EQ(circle->frontLayer->strokeEnd, 0.456);
    EXPECT_EQ(circle->percentLabel->text(), "46%");
}

TEST_F(CircleProcessViewTest, TapsInEachState) {
    struct Case {
        int from;
        int to;
        bool told;
    };
    // Each row gives the state before the tap, the state after it, and whether the delegate hears
    // exactly one click. A finished download (2) ignores the tap entirely.
    const Case cases[] = {{-1, 1, true}, {0, 1, true}, {1, 3, true}, {3, 1, true}, {5, 1, true}, {6, 1, true}, {2, 2, false}};
    for (const auto& c : cases) {
        circle->setDownloadState(c.from);
        // Setting states 2, 5 and 6 already reports success or failure, so the list is emptied to
        // leave just what the tap causes.
        told.heard.clear();
        pf::ui::tap(*circle->btnDownload);
        EXPECT_EQ(circle->downloadState, c.to) << c.from;
        EXPECT_EQ(told.heard == std::vector<std::string>{"click"}, c.told) << c.from;
    }
}

TEST_F(CircleProcessViewTest, VisitorsTapThroughButTheStateStays) {
    // State 3 has to be set before the visitor flag, because the setter leaves the state alone
    // once the flag is on.
    circle->setDownloadState(3);
    VisitConfig::sharedInstance().setIsVisit(true);
    circle->setDownloadState(1);
    EXPECT_EQ(circle->downloadState, 3);
    // Without the flag this tap would go from 3 to 1. A visitor's tap still reaches the delegate
    // but moves nothing.
    pf::ui::tap(*circle->btnDownload);
    EXPECT_EQ(circle->downloadState, 3);
    EXPECT_EQ(told.heard, std::vector<std::string>{"click"});
}

}  // namespace
}  // namespace tc::test
