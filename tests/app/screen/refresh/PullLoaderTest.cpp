/*
 * Takes a pull loader through one full round of pulling, release, loading and finishing, and
 * checks that its look follows its state. The steps build on one another: the loader has to be
 * attached before the drag, and finishing makes sense only after the release has started the load.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/screen/refresh/PullLoader.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

namespace {

using pf::fw::PullLoaderState;

TEST(PullLoaderTest, LookFollowsThePull) {
    pf::RunLoop::main().resetForTests();
    auto scroll = std::make_shared<pf::ui::ScrollView>(pf::ui::Rect{0, 0, 320, 400});
    scroll->setContentSize({320, 1000});
    // The frame starts 60 points above the content, which is its own height, so it stays out of
    // sight until pulled; the 70-point drag below goes past it.
    auto loader = std::make_shared<PullLoader>(pf::ui::Rect{0, -60, 320, 60});
    // Without animation the alpha can be read right after each step.
    loader->animated = false;
    scroll->addSubview(loader);
    loader->attachTo(scroll);
    EXPECT_EQ(loader->alpha(), 0);
    EXPECT_TRUE(loader->arrow()->hidden());
    EXPECT_FALSE(loader->logoImage()->hidden());
    EXPECT_EQ(loader->indicator()->style(), pf::ui::ActivityIndicatorStyle::Gray);
    EXPECT_TRUE(loader->supportsAutoLayout());
    EXPECT_EQ(loader->resourceName(), "PullLoader");

    pf::ui::ScrollDrag drag(scroll);
    drag.move(0, 70);
    EXPECT_EQ(loader->state(), PullLoaderState::Pulling);
    EXPECT_EQ(loader->alpha(), 1);
    EXPECT_EQ(loader->status()->text(), "释放可以刷新...");
    drag.release();
    // Lets the work that follows the release run before the state is read.
    pf::RunLoop::main().advance(0.1);
    EXPECT_EQ(loader->state(), PullLoaderState::Loading);
    EXPECT_EQ(loader->status()->text(), "加载中...");
    EXPECT_TRUE(loader->indicator()->isAnimating());
    EXPECT_TRUE(loader->logoImage()->hidden());

    loader->finishLoading();
    EXPECT_EQ(loader->alpha(), 0);
    EXPECT_EQ(loader->status()->text(), "下拉可以刷新");
    EXPECT_FALSE(loader->arrow()->hidden());
}

}  // namespace
