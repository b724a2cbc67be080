// The image cache and the caching image view, on the fake fetcher and the manual clock: hits
// within the call, misses, failures, unusable addresses and answers, the latest load winning,
// shared fetches, relaunches, a removed folder, memory warnings, and web pages sized from it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/framework/CachingImageView.h"
#include "platform/framework/ImageCache.h"
#include "platform/net/WebImageFetcher.h"
#include "platform/ui/Application.h"
#include "platform/ui/WebView.h"
#include "tests/support/TestEnv.h"

using namespace pf;
using namespace pf::fw;
using pf::ui::Image;

namespace {

const std::string kPhoto = "http://img.example/photo.png";

// The pictures are plain red and differ by size alone, so tests tell them apart by size, such as
// 40 x 10 against 30 x 20.
Bytes png(double width, double height) { return Image::solid(ui::Color::red(), {width, height})->pngData(); }

class ImageCacheTest : public ::testing::Test {
public:  // the cases of the table reach the fixture
    void SetUp() override { fresh(); }
    void TearDown() override {
        // The shared fetcher, cache and root outlast a single test, so they are put back here,
        // before `root` is destroyed along with the fixture.
        net::WebImageFetcher::setShared(nullptr);
        ImageCache::shared().resetForTests();
        AppPaths::resetForTests();
    }

    // A new process on a new data root: nothing cached, nothing on its way.
    void fresh() {
        RunLoop::main().resetForTests();
        NotificationCenter::defaultCenter().resetForTests();
        // The new folder is built before the old TempDir object is destroyed, and the next line
        // then points the paths at it.
        root = std::make_unique<tc::test::TempDir>();
        AppPaths::setRoot(root->path());
        fetcher = std::make_shared<net::FakeImageFetcher>();
        net::WebImageFetcher::setShared(fetcher);
        // Comes last, when the new root and the new fetcher are both in place.
        ImageCache::shared().resetForTests();
    }
    // The same data root after a restart: memory empty, the disk as it was.
    void relaunch() {
        // The root is left alone, which is what keeps the stored files. The new fetcher starts
        // with an empty request list, so requested() afterwards counts only what was asked since
        // the restart.
        ImageCache::shared().resetForTests();
        fetcher = std::make_shared<net::FakeImageFetcher>();
        net::WebImageFetcher::setShared(fetcher);
    }
    // The view comes back straight after GET, with the loop not yet run. A cached address already
    // shows its image at that point; a miss shows the placeholder until the test serves an answer.
    std::shared_ptr<CachingImageView> loaded(const std::optional<std::string>& address, bool useCache = true) {
        auto view = ui::make<CachingImageView>(ui::Rect(0, 0, 50, 50));
        view->GET(address, useCache, placeholder);
        return view;
    }
    void cachePhoto(double width = 30, double height = 20) {
        // The view is held until the function ends, so it is still there when the answer arrives.
        // Afterwards the picture is left in memory and on disk.
        auto view = loaded(kPhoto);
        fetcher->serve(kPhoto, png(width, height));
        RunLoop::main().runUntilIdle();
    }
    void serve(const std::string& address, Bytes bytes) {
        fetcher->serve(address, std::move(bytes));
        // Runs the loop dry so that whatever the answer sets off is finished before the next
        // check.
        RunLoop::main().runUntilIdle();
    }

    // Bound once for the whole test: fresh() and relaunch() reset the shared cache in place, so
    // the reference goes on naming the same object.
    ImageCache& cache = ImageCache::shared();
    std::unique_ptr<tc::test::TempDir> root;
    std::shared_ptr<net::FakeImageFetcher> fetcher;
    // Tests compare a view's image with this pointer, so it is identity and not size that shows
    // the placeholder is still up.
    std::shared_ptr<Image> placeholder = Image::solid(ui::Color::gray(), {5, 5});
};

TEST_F(ImageCacheTest, LoadsThroughTheCache) {
    struct Case {
        const char* name;
        // A failed ASSERT inside a case returns from its lambda only, so the loop below carries on
        // with the next case.
        std::function<void(ImageCacheTest&)> run;
    } cases[] = {
        {"a cached address shows its image inside the call and fetches nothing",
         [](ImageCacheTest& t) {
             t.cachePhoto();
             // This is 1, the fetch made by cachePhoto(). Comparing with the count instead of
             // expecting an empty list leaves that earlier fetch out of the check.
             const auto asked = t.fetcher->requested().size();
             auto view = t.loaded(kPhoto);
             // The loop has not run since GET, so the image must have been set inside the call.
             ASSERT_TRUE(view->image());
             EXPECT_EQ(view->image()->size(), (ui::Size{30, 20}));
             EXPECT_EQ(t.fetcher->requested().size(), asked);
         }},
        {"a miss shows the placeholder, then the image, and stores it under a digest name",
         [](ImageCacheTest& t) {
             auto view = t.loaded(kPhoto);
             EXPECT_EQ(view->image(), t.placeholder);
             EXPECT_EQ(t.fetcher->requested(), std::vector<std::string>{kPhoto});
             t.serve(kPhoto, png(30, 20));
             ASSERT_NE(view->image(), t.placeholder);
             EXPECT_EQ(view->image()->size(), (ui::Size{30, 20}));
             EXPECT_TRUE(t.cache.contains(kPhoto));
             // The comparison covers the whole folder: one file, named by the upper-case MD5 of
             // the address, and no leftovers beside it.
             EXPECT_EQ(FileManager::list(ImageCache::folder()), std::vector<std::string>{md5Upper(kPhoto)});
         }},
        {"a failure keeps the placeholder and stores nothing",
         [](ImageCacheTest& t) {
             auto view = t.loaded(kPhoto);
             t.fetcher->fail(kPhoto);
             RunLoop::main().runUntilIdle();
             EXPECT_EQ(view->image(), t.placeholder);
             EXPECT_FALSE(t.cache.contains(kPhoto));
         }},
        {"empty, absent, \"1\" and other schemes fetch nothing",
         [](ImageCacheTest& t) {
             for (std::optional<std::string> address :
                  {std::optional<std::string>(""), std::optional<std::string>(), std::optional<std::string>("1"),
                   std::optional<std::string>("ftp://img.example/a.png"),
                   std::optional<std::string>("file:///etc/passwd")}) {
                 auto view = t.loaded(address);
                 EXPECT_EQ(view->image(), t.placeholder) << address.value_or("(none)");
             }
             // Read once after the loop, since one fetcher serves all five addresses: a single
             // request from any of them would show here.
             EXPECT_TRUE(t.fetcher->requested().empty());
         }},
        {"an answer that is no picture, or a 0 x 0 one, keeps the placeholder and stores nothing",
         [](ImageCacheTest& t) {
             // Opens like a GIF and goes on with zeros, so it is the 0 x 0 answer, while "hello"
             // is the one that is no picture.
             const Bytes emptyGif{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0};
             for (const Bytes& answer : {Bytes{'h', 'e', 'l', 'l', 'o'}, emptyGif}) {
                 // Both rounds use the same address. That works because the first round stored
                 // nothing, so the second GET is a miss again.
                 auto view = t.loaded(kPhoto);
                 t.serve(kPhoto, answer);
                 EXPECT_EQ(view->image(), t.placeholder);
                 EXPECT_FALSE(t.cache.contains(kPhoto));
             }
             EXPECT_EQ(FileManager::folderSize(ImageCache::folder()), 0u);
         }},
        {"a view loaded twice keeps the later image when the first answer arrives last",
         [](ImageCacheTest& t) {
             const std::string later = "https://img.example/later.png";
             auto view = t.loaded(kPhoto);
             view->GET(later, true, t.placeholder);
             // Answers arrive in the reverse order of asking: 40 x 10 for the second address, then
             // 30 x 20 for the first. The view must stay at 40 x 10, although the cache takes
             // both.
             t.serve(later, png(40, 10));
             t.serve(kPhoto, png(30, 20));
             EXPECT_EQ(view->image()->size(), (ui::Size{40, 10}));
             EXPECT_TRUE(t.cache.contains(kPhoto)) << "the late answer is still stored";
         }},
        {"two views asking for one address cause one fetch and both show it",
         [](ImageCacheTest& t) {
             auto first = t.loaded(kPhoto);
             auto second = t.loaded(kPhoto);
             // The second GET came while the first was unanswered and joined it; a fetch of its
             // own would make this 2.
             EXPECT_EQ(t.fetcher->requested().size(), 1u);
             t.serve(kPhoto, png(30, 20));
             EXPECT_EQ(first->image()->size(), (ui::Size{30, 20}));
             // Equal pointers: the two views share one image object and do not hold separate
             // copies.
             EXPECT_EQ(second->image(), first->image());
         }},
        {"after a relaunch memory is empty and the disk still holds the picture",
         [](ImageCacheTest& t) {
             t.cachePhoto();
             t.relaunch();
             EXPECT_EQ(t.cache.memoryCount(), 0u);
             // With memory at 0, a true answer has to come from the disk.
             EXPECT_TRUE(t.cache.contains(kPhoto));
             auto view = t.loaded(kPhoto);
             EXPECT_EQ(view->image()->size(), (ui::Size{30, 20}));
             EXPECT_TRUE(t.fetcher->requested().empty());
         }},
        {"with the folder removed the address is a miss and the folder measures 0",
         [](ImageCacheTest& t) {
             t.cachePhoto();
             ASSERT_GT(FileManager::folderSize(ImageCache::folder()), 0u);
             // cachePhoto() also left the picture in memory. The address must still turn into a
             // miss, so an entry in memory does not count once its file is gone.
             FileManager::remove(ImageCache::folder());
             EXPECT_FALSE(t.cache.contains(kPhoto));
             EXPECT_EQ(FileManager::folderSize(ImageCache::folder()), 0u);
             auto view = t.loaded(kPhoto);
             EXPECT_EQ(view->image(), t.placeholder);
             // One fetch from cachePhoto() and one from the load just above.
             EXPECT_EQ(t.fetcher->requested().size(), 2u);
         }},
        {"a memory warning empties memory and keeps the disk",
         [](ImageCacheTest& t) {
             t.cachePhoto();
             EXPECT_EQ(t.cache.memoryCount(), 1u);
             ui::Application::shared().simulateMemoryWarning();
             EXPECT_EQ(t.cache.memoryCount(), 0u);
             EXPECT_TRUE(t.cache.contains(kPhoto));
         }},
        {"a hidden view loads and stores like a shown one",
         [](ImageCacheTest& t) {
             auto view = ui::make<CachingImageView>();
             view->setHidden(true);
             // No placeholder is given, so the view has an image at the end only if the answer
             // reached it.
             view->GET(kPhoto, true, nullptr);
             t.serve(kPhoto, png(30, 20));
             EXPECT_TRUE(t.cache.contains(kPhoto));
             EXPECT_TRUE(view->image());
         }},
        {"set back to its placeholder, a view ignores the answer on its way",
         [](ImageCacheTest& t) {
             auto view = t.loaded(kPhoto);
             // The fetch is still unanswered here. The view has to let go of it, or the 30 x 20
             // picture would replace the placeholder.
             view->showPlaceHolder();
             t.serve(kPhoto, png(30, 20));
             EXPECT_EQ(view->image(), t.placeholder);
         }},
        {"without the cache a picture is shown but not stored, and a cached one is fetched again",
         [](ImageCacheTest& t) {
             auto view = t.loaded(kPhoto, false);
             t.serve(kPhoto, png(30, 20));
             EXPECT_EQ(view->image()->size(), (ui::Size{30, 20}));
             EXPECT_FALSE(t.cache.contains(kPhoto));
             // The uncached load stored nothing, so this fetches once more and fills the cache for
             // the next step.
             t.cachePhoto();
             t.loaded(kPhoto, false);
             // The two earlier fetches were answered, so the 1 pending is the new one, made
             // although the picture is now cached.
             EXPECT_EQ(t.fetcher->pendingCount(), 1u);
         }},
        {"addresses are fetched escaped, kept by their own text, and never name a file",
         [](ImageCacheTest& t) {
             const std::string address = "http://img.example/../../头像 1.png";
             auto view = t.loaded(address);
             // The two Chinese characters become their UTF-8 bytes, three each, and the space
             // becomes %20; the slashes and dots stay. The fetcher knows the picture by this text,
             // the cache by the unescaped one.
             const std::string escaped = "http://img.example/../../%E5%A4%B4%E5%83%8F%201.png";
             EXPECT_EQ(t.fetcher->requested(), std::vector<std::string>{escaped});
             t.serve(escaped, png(8, 8));
             EXPECT_TRUE(t.cache.contains(address));
             EXPECT_EQ(FileManager::list(ImageCache::folder()), std::vector<std::string>{md5Upper(address)});
             // The "../../" in the address must not lead out of the cache folder: nothing but
             // ImageCache may appear beside it.
             EXPECT_EQ(FileManager::list(AppPaths::caches()), std::vector<std::string>{"ImageCache"});
         }},
        {"a file that does not decode reads as absent",
         [](ImageCacheTest& t) {
             // Nothing has been stored in this case, so the test makes the folder itself before it
             // plants a broken file under the name the cache would look up.
             FileManager::createFolder(ImageCache::folder());
             FileManager::writeAtomically(ImageCache::folder() / ImageCache::fileNameFor(kPhoto), "not a picture");
             EXPECT_FALSE(t.cache.contains(kPhoto));
             t.loaded(kPhoto);
             EXPECT_EQ(t.fetcher->requested().size(), 1u);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole table, so each case gets its own new root, fetcher and
        // empty cache here.
        fresh();
        c.run(*this);
    }
}

TEST_F(ImageCacheTest, StoredImagesNeedASizeAndPixels) {
    EXPECT_TRUE(cache.storeImage(Image::solid(ui::Color::red(), {3, 2}), kPhoto));
    EXPECT_FALSE(cache.storeImage(nullptr, "http://img.example/none.png"));
    EXPECT_FALSE(cache.storeImage(std::make_shared<Image>(0, 0, 1), "http://img.example/empty.png"));
    // Empties memory, so the reads below have to decode the file that storeImage wrote.
    relaunch();
    ASSERT_TRUE(cache.imageForAddress(kPhoto));
    // (1, 1) lies inside the 3 x 2 picture. PNG is lossless, so the colour is compared exactly.
    EXPECT_EQ(cache.imageForAddress(kPhoto)->pixelAt({1, 1}), (ui::Rgba{255, 0, 0, 255}));
    EXPECT_FALSE(cache.contains("http://img.example/empty.png"));
}

TEST_F(ImageCacheTest, AWebPageGrowsByTheHeightOfACachedPicture) {
    // As a block the image brings no line spacing of its own, so the page should grow by the
    // picture's height alone.
    const std::string html = "<p>正文</p><img src=\"" + kPhoto + "\" style=\"display:block\">";
    auto before = ui::make<ui::WebView>(ui::Rect(0, 0, 320, 100));
    before->loadHTMLString(html);
    RunLoop::main().runUntilIdle();
    // Measured while the picture is not cached, so this is the height of the page without it.
    const double without = before->contentHeight();
    cachePhoto(100, 300);
    // A second view of the same width, so the cached picture is the only difference between the
    // two heights. At 100 wide it fits within 320 and keeps its height of 300.
    auto after = ui::make<ui::WebView>(ui::Rect(0, 0, 320, 100));
    after->loadHTMLString(html);
    RunLoop::main().runUntilIdle();
    EXPECT_NEAR(after->contentHeight() - without, 300, 1);
}

}  // namespace
