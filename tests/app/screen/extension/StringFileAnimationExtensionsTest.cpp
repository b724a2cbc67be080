// The string, file and animation extension sets.
#include <gtest/gtest.h>

#include <fstream>

#include "app/screen/extension/AnimationExtension.h"
#include "app/screen/extension/FileManagerMethodExt.h"
#include "app/screen/extension/StringMyExtensions.h"
#include "app/screen/extension/StringZTString.h"
#include "platform/foundation/Bundle.h"
#include "tests/support/TestEnv.h"

namespace {

// Only the length and presence of these files matter to the tests, so the content is filler.
void writeBytes(const std::filesystem::path& path, std::size_t count) { std::ofstream(path) << std::string(count, 'x'); }

TEST(StringExtensionSetsTest, HtmlPiecesAndDigest) {
    // Empty text still gets the style block; only an absent text gives an absent result.
    EXPECT_EQ(StringZTString::reSizeImageWithHTML(""), "<head><style>img{max-width:280px !important;}</style></head>");
    EXPECT_EQ(StringZTString::reSizeImageWithHTML("<p>a</p>"),
              "<head><style>img{max-width:280px !important;}</style></head><p>a</p>");
    EXPECT_FALSE(StringZTString::reSizeImageWithHTML(std::nullopt));
    struct Case {
        long n;
        std::optional<std::string> piece;
    } cases[] = {{1, "a"}, {2, "b"}, {3, "c"}, {4, std::nullopt}, {0, std::nullopt}, {-1, std::nullopt}};
    // Pieces are counted from 1, so 0 and -1 are as much out of range as 4 and give no piece
    // instead of an error.
    for (const Case& c : cases) EXPECT_EQ(StringZTString::splitContent("a,b,c", ",", c.n), c.piece) << c.n;

    EXPECT_EQ(StringMyExtensions::md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // The digest stops at the first NUL, so these seven bytes hash like "abc". The explicit length
    // is needed to get the bytes after the NUL into the string at all.
    EXPECT_EQ(StringMyExtensions::md5(std::string("abc\0def", 7)), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_FALSE(StringMyExtensions::md5(std::nullopt));
}

// Makes a temporary folder the main bundle, so that the paths built from a bare name can be
// compared with a known folder.
class FileManagerMethodExtTest : public ::testing::Test {
protected:
    void SetUp() override { pf::Bundle::setMainFolder(bundle.path()); }
    void TearDown() override { pf::Bundle::resetForTests(); }
    tc::test::TempDir bundle;
};

TEST_F(FileManagerMethodExtTest, RetinaPaths) {
    const std::string folder = bundle.path().string();
    // The mark is matched regardless of case, but only in the file name: one in a folder name does
    // not count.
    EXPECT_TRUE(FileManagerMethodExt::isRetinaFilePath("/x/a@2X.png"));
    EXPECT_FALSE(FileManagerMethodExt::isRetinaFilePath("/x@2x/a.png"));
    // A mark already in the name is not doubled, and it comes out in lower case. None of these
    // files exists yet: the path is put together without looking at the disk.
    EXPECT_EQ(FileManagerMethodExt::imageFilePathByFileName("icon@2X", "png", true), folder + "/icon@2x.png");
    EXPECT_EQ(FileManagerMethodExt::imageFilePathByFileName("icon", "png", false), folder + "/icon.png");
    // A missing extension or name gives no path at all, not a partial one.
    EXPECT_FALSE(FileManagerMethodExt::imageFilePathByFileName("icon", "", true));
    EXPECT_FALSE(FileManagerMethodExt::imageFilePathByFileName(std::nullopt, "png", true));
    // The name is split at its last dot, so the mark goes between "a.b" and ".png".
    EXPECT_EQ(FileManagerMethodExt::imageFilePathByName("a.b.png", true), folder + "/a.b@2x.png");
    EXPECT_FALSE(FileManagerMethodExt::imageFilePathByName("", true));

    writeBytes(bundle.path() / "only@2x.png", 1);
    writeBytes(bundle.path() / "both@2x.png", 1);
    writeBytes(bundle.path() / "both.png", 1);
    // True needs both halves: the @2x file is there and the plain one is not. The bare name works
    // as well, with png taken as its extension.
    EXPECT_TRUE(FileManagerMethodExt::isRetinaImageFileOnly("only"));
    EXPECT_TRUE(FileManagerMethodExt::isRetinaImageFileOnly("only@2x.png"));
    // Here both files exist, so the retina one is not the only one; for the missing name there is
    // no retina file to begin with.
    EXPECT_FALSE(FileManagerMethodExt::isRetinaImageFileOnly("both.png"));
    EXPECT_FALSE(FileManagerMethodExt::isRetinaImageFileOnly("missing.png"));
}

TEST_F(FileManagerMethodExtTest, PresenceAndBackupMark) {
    auto ten = bundle.path() / "ten";
    auto eleven = bundle.path() / "eleven";
    writeBytes(ten, 10);
    writeBytes(eleven, 11);
    // Presence also depends on size: a file of 10 bytes counts as absent, one of 11 as present.
    EXPECT_FALSE(FileManagerMethodExt::isFileExistInPath(ten.string()));
    EXPECT_TRUE(FileManagerMethodExt::isFileExistInPath(eleven.string()));
    EXPECT_FALSE(FileManagerMethodExt::isFileExistInPath((bundle.path() / "none").string()));

    auto missing = (bundle.path() / "none").string();
    EXPECT_FALSE(FileManagerMethodExt::addSkipBackupAttributeToItemAtURL(missing));
    // Three states can be told apart: 0 for a missing file, 255 for a file without the mark, and 1
    // once the mark is set.
    EXPECT_EQ(FileManagerMethodExt::getSkipBackupAttributeToItemAtURL(missing), 0);
    EXPECT_EQ(FileManagerMethodExt::getSkipBackupAttributeToItemAtURL(ten.string()), 255);
    // Setting the mark can fail for an existing file where the file system lacks user attributes,
    // so the rest is skipped, not failed.
    if (!FileManagerMethodExt::addSkipBackupAttributeToItemAtURL(ten.string()))
        GTEST_SKIP() << "this file system keeps no user attributes";
    EXPECT_EQ(FileManagerMethodExt::getSkipBackupAttributeToItemAtURL(ten.string()), 1);
    EXPECT_TRUE(FileManagerMethodExt::isItemSkipBackup(ten.string()));
}

TEST(AnimationExtensionTest, KeyframeValuesFollowTheFunction) {
    // An empty function means linear. The count fits 60 values a second plus two: 0.5 * 60 + 2 =
    // 32, and 62 for the full second below.
    auto animation = KeyframeAnimationExtension::animationWithFunction({}, 0.5, 0, 1);
    ASSERT_EQ(animation.values.size(), 32u);
    EXPECT_EQ(animation.calculationMode, "linear");
    EXPECT_DOUBLE_EQ(animation.duration, 0.5);
    // The divisor is 31, not 32, because the first value sits on the start and the last on the
    // end.
    for (std::size_t k = 0; k < 32; ++k) EXPECT_NEAR(animation.values[k].toDouble(), k / 31.0, 1e-12);

    // A quadratic ease-in, times in milliseconds.
    EasingFunction easeIn = [](double t, double b, double c, double d) { return c * (t / d) * (t / d) + b; };
    // The function receives the elapsed time, the start value, the change and the duration, so
    // here b = 10 and c = 20 - 10 = 10.
    auto eased = KeyframeAnimationExtension::animationWithFunction(easeIn, 1.0, 10, 20);
    ASSERT_EQ(eased.values.size(), 62u);
    EXPECT_DOUBLE_EQ(eased.values.front().toDouble(), 10);
    EXPECT_DOUBLE_EQ(eased.values.back().toDouble(), 20);
    // Integer division gives index 30, at 30 / 61 of the time: 10 + 10 * 0.242 is about 12.42,
    // well below the linear middle.
    EXPECT_NEAR(eased.values[61 / 2].toDouble(), 10 + 10 * (30.0 / 61) * (30.0 / 61), 1e-9);
}

TEST(AnimationExtensionTest, InterpolationCurveCallsTheBlockPerIndex) {
    int calls = 0;
    // The block appends to both lists itself, one value and one curve for each index from 0 to
    // count - 1.
    auto block = [&](std::vector<pf::Value>& values, std::vector<pf::ui::AnimationCurve>& timing, long index, long count) {
        ++calls;
        // Dividing by count - 1 puts the last frame exactly on 1; it relies on a count of at least
        // 2.
        values.emplace_back(static_cast<double>(index) / static_cast<double>(count - 1));
        timing.push_back(pf::ui::AnimationCurve::EaseIn);
    };
    // A single frame or an empty key path is refused before the block runs, which the call count
    // of 0 confirms.
    EXPECT_FALSE(AnimationExtension::animationInterpolationCurveWithKeyPath("opacity", 1, 1, block));
    EXPECT_FALSE(AnimationExtension::animationInterpolationCurveWithKeyPath("", 3, 1, block));
    EXPECT_EQ(calls, 0);
    auto made = AnimationExtension::animationInterpolationCurveWithKeyPath("opacity", 3, 0.4, block);
    ASSERT_TRUE(made);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(made->animation.keyPath, "opacity");
    // Three frames give 0 / 2, 1 / 2 and 2 / 2.
    EXPECT_EQ(made->animation.values, (std::vector<pf::Value>{0.0, 0.5, 1.0}));
    EXPECT_EQ(made->timingFunctions.size(), 3u);
    EXPECT_DOUBLE_EQ(made->animation.duration, 0.4);
}

}  // namespace
