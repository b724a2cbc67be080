// The image service: bundle files by name and type, one-point colour images, placed image views
// and web images through the image fetcher and a cache.
#include <gtest/gtest.h>

#include "app/screen/util/QLImgServer.h"
#include "platform/net/WebImageFetcher.h"
#include "platform/ui/ImageView.h"
#include "tests/app/screen/ScreenFixture.h"

using namespace pf;
using namespace pf::ui;

namespace {

// Puts a fake fetcher in the shared slot, so web images come only from what a test serves. The
// slot is process-wide and is emptied before the base fixture is torn down.
class QLImgServerTest : public tc::test::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        fetcher = std::make_shared<net::FakeImageFetcher>();
        net::WebImageFetcher::setShared(fetcher);
    }
    void TearDown() override {
        net::WebImageFetcher::setShared(nullptr);
        ScreenFixture::TearDown();
    }
    std::shared_ptr<net::FakeImageFetcher> fetcher;
};

TEST_F(QLImgServerTest, BundleFilesAreFoundByTheNameBeforeItsFirstDotAndTheType) {
    auto& server = QLImgServer::shareInstance();
    // The extension may appear in both arguments: the name is cut at its first dot to alter_bg and
    // the type is then added, so the file looked for is alter_bg.png.
    auto image = server.getImageByName(std::string("alter_bg.png"), std::string("png"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), (Size{40, 150}));
    EXPECT_EQ(image->name(), "");  // read from its file, not through the named-image cache
    // Without a type only a file of exactly that name counts.
    EXPECT_EQ(server.getImageByName(std::string("alter_bg"), std::nullopt), nullptr);
    EXPECT_EQ(server.getImageByName(std::string("no_such_image"), std::string("png")), nullptr);
    EXPECT_EQ(server.getImageByName(std::nullopt, std::string("png")), nullptr);
}

TEST_F(QLImgServerTest, ColourImagesAreOnePointFilled) {
    auto& server = QLImgServer::shareInstance();
    auto clear = server.createImageWithColor(Color::clear());
    EXPECT_EQ(clear->size(), (Size{1, 1}));
    EXPECT_EQ(clear->pixelAt({0, 0})->a, 0);
    auto red = server.createImageWithColor(Color::red());
    EXPECT_EQ(*red->pixelAt({0, 0}), (Rgba{255, 0, 0, 255}));
}

TEST_F(QLImgServerTest, ImageViewsArePlacedInTheFrameByMode) {
    // "tip_success" is 37 x 37.
    struct Case {
        int mode;
        Point origin;
    };
    // The 37 point image leaves 100 - 37 = 63 points free each way, so 31.5 is centred and 63 is
    // against the far edge. Mode 0 centres both ways, 1 and 3 centre only vertically at the left,
    // 2 does so at the right, and 4 and 5 sit at the bottom left. Mode 9 ends at the frame's own
    // origin.
    const Case cases[] = {{0, {31.5, 31.5}}, {1, {0, 31.5}}, {2, {63, 31.5}}, {3, {0, 31.5}},
                          {4, {0, 63}},      {5, {0, 63}},   {9, {0, 0}}};
    auto parent = make<View>(Rect(0, 0, 100, 100));
    for (const auto& c : cases) {
        auto view = QLImgServer::GetImgVwByImageName("tip_success", parent.get(), Rect(0, 0, 100, 100), c.mode);
        EXPECT_EQ(view->frame(), Rect(c.origin, {37, 37})) << c.mode;
        EXPECT_EQ(view->superview(), parent.get());
    }
    // An empty frame is a case of its own: the origin stays and the size comes from the image.
    // Centring would have given 10 + (0 - 37) / 2 = -8.5. The parent may be null.
    auto sized = QLImgServer::GetImgVwByImageName("tip_success", nullptr, Rect(10, 10, 0, 0), 0);
    EXPECT_EQ(sized->frame(), Rect(10, 10, 37, 37));
    auto border = QLImgServer::GetBorderImgVwByImgName("alter_bg", parent.get(), Rect(0, 0, 80, 90));
    // The border view goes in at the front of the list, ahead of the image views the loop has
    // already added.
    EXPECT_EQ(parent->subviews().front(), border);
    EXPECT_EQ(border->image()->capInsets().left, 20);
    // For the 40 x 150 image these caps are half of each side less one, 75 - 1 and 20 - 1, which
    // leaves a 2 x 2 middle to stretch. The border view above uses a left cap of 20 instead.
    EXPECT_EQ(QLImgServer::GetImage("alter_bg", ImageResizingMode::Stretch)->capInsets(), (EdgeInsets{74, 19, 74, 19}));
}

TEST_F(QLImgServerTest, WebImagesFillTheViewOnlyWhenTheyDecode) {
    auto view = make<ImageView>(Rect(0, 0, 10, 10));
    QLImgServer::setImageViewContent_parentView(view, std::string("http://img.example/a.png"), std::string("tip_success"),
                                               false);
    // The answer is served after the request was made and reaches the view only once the run loop
    // has run.
    fetcher->serve("http://img.example/a.png", Bytes{'n', 'o', 't'});
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(view->image(), nullptr);  // not an image: the view is left as it was

    auto png = Image::solid(Color::blue(), {4, 4})->pngData();
    QLImgServer::setImageViewContent_parentView(view, std::string("http://img.example/b.png"), std::nullopt, true);
    fetcher->serve("http://img.example/b.png", png);
    RunLoop::main().runUntilIdle();
    ASSERT_TRUE(view->image());
    EXPECT_EQ(view->image()->size(), (Size{4, 4}));

    // An empty address leaves nothing to fetch, so the named placeholder is shown, 37 x 37 in
    // place of the earlier 4 x 4.
    QLImgServer::setImageViewContent_parentView(view, std::string(), std::string("tip_success"), false);
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(view->image()->size(), (Size{37, 37}));
}

TEST_F(QLImgServerTest, ACacheHitAnswersAtOnce) {
    auto cache = std::make_shared<QLMemoryImageCache>();
    auto stored = Image::solid(Color::red(), {2, 2});
    cache->storeImage(stored, "http://img.example/c.png");
    std::shared_ptr<Image> answer;
    // The run loop is not run before the check, so the answer must come inside this call. That
    // also makes it sound to capture locals by reference.
    QLImgServer::ImageFromUrl(std::string("http://img.example/c.png"), cache, [&](auto image) { answer = image; });
    EXPECT_EQ(answer, stored);
    EXPECT_TRUE(fetcher->requested().empty());
    bool answered = false;
    // The flag turns true only if the callback runs and receives null, so a callback that is never
    // called fails the test as well.
    QLImgServer::ImageFromUrl(std::string(), cache, [&](auto image) { answered = !image; });
    EXPECT_TRUE(answered);
}

}  // namespace
