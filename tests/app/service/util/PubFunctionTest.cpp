// The shared helpers: sizes, numbers, texts, patterns, colours, image addresses, files and the
// network and disk answers they pass on.
#include "app/service/util/PubFunction.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Text.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"
#include "tests/support/TestEnv.h"

namespace {

using pf::Value;

// Creates the parent folders first, because an ofstream doesn't make them and would fail silently.
// The stream is a temporary, closed at the end of its statement, so the full size is on disk when
// the function returns and the size tests can measure at once.
void writeBytes(const std::filesystem::path& path, std::size_t count) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << std::string(count, 'x');
}

constexpr std::size_t kMiB = 1024 * 1024;

// The unit is chosen from the byte count before rounding, which is why 1048575 stays in K and
// reads 1024.00K: 1048575 / 1024 = 1023.999. Below 1024 the bytes are written whole, whatever the
// decimals asked for, and zero or negative sizes give "0K". In the last row floats near 2^34 are
// 2048 apart, so the extra 1024 is lost; double precision would show 16.0000010G.
TEST(PubFunctionSizes, FormatDataSizeByRange) {
    struct Case {
        std::int64_t bytes;
        int decimals;
        const char* text;
    } cases[] = {
        {0, 2, "0K"},
        {-5, 2, "0K"},
        {1, 2, "1B"},
        {512, 2, "512B"},
        {1023, 2, "1023B"},
        {1024, 2, "1.00K"},
        {1536, 0, "2K"},
        {1536, 1, "1.5K"},
        {1048575, 2, "1024.00K"},
        {1048576, 2, "1.00M"},
        {1073741823, 2, "1024.00M"},
        {1073741824, 2, "1.00G"},
        {5368709120, 2, "5.00G"},
        // 2^34 + 1024 bytes is not a single-precision value: the division sees 2^34.
        {17179870208, 7, "16.0000000G"},
    };
    for (const Case& c : cases) EXPECT_EQ(PubFunction::formatDataSize(c.bytes, c.decimals), c.text) << c.bytes;
    // Leaving the argument out means two decimals.
    EXPECT_EQ(PubFunction::formatDataSize(2048), "2.00K");
}

// The sizes of the files at all depths are added up and divided by 1048576. A whole result is
// written without decimals (1 + 2 gives "3"), any other shown here with two (1 + 0.5 gives
// "1.50"). An empty folder and a missing one both read "0", so the text can't be used to test for
// existence.
TEST(PubFunctionSizes, FolderSizeInMegabytesAtAllDepths) {
    tc::test::TempDir dir;
    writeBytes(dir.path() / "three" / "a.bin", kMiB);
    writeBytes(dir.path() / "three" / "sub" / "b.bin", 2 * kMiB);
    writeBytes(dir.path() / "half" / "a.bin", kMiB);
    writeBytes(dir.path() / "half" / "deep" / "er" / "b.bin", kMiB / 2);
    std::filesystem::create_directories(dir.path() / "empty");

    EXPECT_EQ(PubFunction::fileSizeForDir((dir.path() / "three").string()), "3");
    EXPECT_EQ(PubFunction::fileSizeForDir((dir.path() / "half").string()), "1.50");
    EXPECT_EQ(PubFunction::fileSizeForDir((dir.path() / "empty").string()), "0");
    EXPECT_EQ(PubFunction::fileSizeForDir((dir.path() / "missing").string()), "0");
}

// The stats source is global and the tests install lambdas in it, one of which captures a local by
// reference. Clearing it after each test keeps a later caller from reaching a variable that no
// longer exists.
class PubFunctionDisk : public ::testing::Test {
protected:
    void TearDown() override { pf::FileManager::setStatsSourceForTests(nullptr); }
};

// The result is block size times free blocks, less a fixed reserve of 314572800 bytes (300 *
// 1048576). With 4096 * 1000000 that leaves 3781427200. The third figure, 2000000, must not enter
// the result.
TEST_F(PubFunctionDisk, FreeSpaceIsFreeBlocksOfVarLessTheReserve) {
    std::string asked;
    pf::FileManager::setStatsSourceForTests([&](const std::filesystem::path& path) {
        asked = path.string();
        return std::optional<pf::FileSystemStats>(pf::FileSystemStats{4096, 1000000, 2000000});
    });
    // The LL suffix matters: 4096 * 1000000 is 4096000000, beyond a 32-bit int.
    EXPECT_EQ(PubFunction::freeDiskSpaceInBytes(), 4096LL * 1000000 - 314572800);
    EXPECT_EQ(asked, "/var");
}

// The difference isn't clamped at zero: 4096000 free bytes give -310476800, so callers must
// compare with the space they need and not test for non-zero.
TEST_F(PubFunctionDisk, UnderTheReserveIsNegativeAndFailureHasItsOwnValue) {
    pf::FileManager::setStatsSourceForTests(
        [](const std::filesystem::path&) { return std::optional<pf::FileSystemStats>(pf::FileSystemStats{4096, 1000, 5000}); });
    EXPECT_EQ(PubFunction::freeDiskSpaceInBytes(), 4096000 - 314572800);

    pf::FileManager::setStatsSourceForTests([](const std::filesystem::path&) { return std::optional<pf::FileSystemStats>(); });
    // A failed query counts as -1 bytes before the reserve is taken off. Even a full disk, with 0
    // free bytes, gives -314572800, so this value is one lower and can't be mistaken for a
    // measurement.
    EXPECT_EQ(PubFunction::freeDiskSpaceInBytes(), -314572801);
}

// Padding is added on the right in whole copies of the fill and the result is then cut: "abc" with
// "xy" to 6 needs three characters, gets "xyxy" or more, and ends as "abcxyx". An absent or empty
// fill becomes a space, since an empty one could never reach the length. Numbers are taken as
// their text. Length counts characters and not bytes, so "中文" needs one more for 3. An absent
// source stays absent instead of becoming padding.
TEST(PubFunctionTexts, StrFillPadsWithWholeRepeatsAndCutsToLength) {
    struct Case {
        std::optional<Value> source;
        std::optional<Value> fill;
        int length;
        std::optional<std::string> text;
    } cases[] = {
        {Value("abc"), Value("-"), 5, "abc--"},
        {Value("abcdef"), Value("-"), 4, "abcd"},
        {Value("abc"), Value("xy"), 6, "abcxyx"},
        {Value("abc"), Value(""), 5, "abc  "},
        {Value("abc"), std::nullopt, 5, "abc  "},
        {Value(12), Value(0), 4, "1200"},
        {Value("中文"), Value("-"), 3, "中文-"},
        {Value("abc"), Value("-"), 0, ""},
        {std::nullopt, Value("-"), 5, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PubFunction::strFill_SourceStr(c.source, c.fill, c.length), c.text) << pf::describe(c.source);
}

// A wide character counts 1 and a narrow one 0.5, and the sum is rounded up: "abc" is 1.5 and
// gives 2. Blanks inside or after other text count as narrow characters, so "a b" is also 1.5.
// Text made of spaces alone is the exception and gives 0, where the sum would have given 2.
TEST(PubFunctionTexts, StrCountWordCountsWideCharactersWholeAndTheRestHalf) {
    struct Case {
        const char* text;
        int count;
    } cases[] = {{"ab", 1}, {"abc", 2}, {"中文", 2}, {"中a", 2}, {"   ", 0}, {"", 0}, {"a b", 2}, {"中 ", 2}, {"a\t\t", 2}};
    for (const Case& c : cases) EXPECT_EQ(PubFunction::strCountWord(c.text), c.count) << c.text;
}

// Numerals are written for 1 to 99999; zero gives an empty text and 100000 falls back to digits.
// Two spelling rules need care: the leading 一 is dropped for 10 to 19 (十五) but kept after a higher
// digit (一百一十), and a run of zeros inside the number becomes a single 零, as in 1001 and 10001.
TEST(PubFunctionTexts, IntToChineseNumerals) {
    struct Case {
        int number;
        const char* text;
    } cases[] = {
        {0, ""},
        {1, "一"},
        {10, "十"},
        {15, "十五"},
        {20, "二十"},
        {100, "一百"},
        {101, "一百零一"},
        {110, "一百一十"},
        {1001, "一千零一"},
        {10001, "一万零一"},
        {10010, "一万零一十"},
        {99999, "九万九千九百九十九"},
        {100000, "100000"},
    };
    for (const Case& c : cases) EXPECT_EQ(PubFunction::intTOChinese(c.number), c.text) << c.number;
}

// Anything that isn't text counts as empty, so the number 5 does too. The trimming helper follows
// the same view and returns an empty text for such values, which lets callers use its result
// without a check.
TEST(PubFunctionTexts, EmptyMeansAbsentNotATextOrOnlyBlanks) {
    EXPECT_TRUE(PubFunction::stringIsNullOrEmpty(std::nullopt));
    EXPECT_TRUE(PubFunction::stringIsNullOrEmpty(Value(5)));
    EXPECT_TRUE(PubFunction::stringIsNullOrEmpty(Value("")));
    EXPECT_TRUE(PubFunction::stringIsNullOrEmpty(Value(" \n")));
    EXPECT_TRUE(PubFunction::stringIsNullOrEmpty(Value()));
    EXPECT_FALSE(PubFunction::stringIsNullOrEmpty(Value("a")));

    EXPECT_EQ(PubFunction::trimNSString(Value("\t a b \n")), "a b");
    EXPECT_EQ(PubFunction::trimNSString(Value(3)), "");
    EXPECT_EQ(PubFunction::trimNSString(std::nullopt), "");
}

// The readers look for text and parse it, so the text "42" is read while the number 7 is treated
// like a missing key. In that case the integer reader returns the caller's fallback, or 0 if none
// is given, and a blank text takes the same path.
TEST(PubFunctionTexts, JsonReadersSkipEmptyAndNonTextValues) {
    Value json = Value::object({{"name", "Li"}, {"count", 7}, {"blank", " "}, {"n", "42"}, {"d", "2.5"}});
    EXPECT_EQ(PubFunction::getStringFromJson(json, "name"), "Li");
    EXPECT_EQ(PubFunction::getStringFromJson(json, "count"), "");
    EXPECT_EQ(PubFunction::getStringFromJson(json, "missing"), "");
    EXPECT_EQ(PubFunction::getIntFromJson(json, "n"), 42);
    EXPECT_EQ(PubFunction::getIntFromJson(json, "blank", 9), 9);
    EXPECT_EQ(PubFunction::getIntFromJson(json, "count", 9), 9);  // a number is not a text
    EXPECT_EQ(PubFunction::getIntFromJson(json, "missing"), 0);
    EXPECT_DOUBLE_EQ(PubFunction::getDoubleFromJson(json, "d"), 2.5);
    EXPECT_DOUBLE_EQ(PubFunction::getDoubleFromJson(json, "missing"), 0);
}

// The two dialects differ: one doubles a quote, the other puts a backslash before it and doubles
// existing backslashes. If the second is done by successive replacements, backslashes must come
// first, or the one added before the quote would itself be doubled.
TEST(PubFunctionTexts, QuoteEscapingForLiterals) {
    EXPECT_EQ(PubFunction::formatNSString4Sqlite(Value("it's 'x'")), "it''s ''x''");
    EXPECT_EQ(PubFunction::formatNSString4Sqlite(Value(3)), "");
    EXPECT_EQ(PubFunction::formatNSString4Sqlite(std::nullopt), "");
    EXPECT_EQ(PubFunction::formatNSString4MySql(R"(a\b'c)"), R"(a\\b\'c)");
}

// Two checks run on the same texts. The stricter looks at the shape of the fields, the other at
// the length and kind of characters, and the row with month 21 is where they part. The final
// character isn't checked against the others: the same 17 digits pass with 4, X and x at the end.
TEST(PubFunctionPatterns, IdentityNumbersAcceptAFinalXInEitherCase) {
    struct Case {
        const char* text;
        bool full;
        bool lengthOnly;
    } cases[] = {
        {"110101850101123", true, true},      // 15 digits, month 01, day 01
        {"110101198501011234", true, true},   // 18 digits
        {"11010119850101123X", true, true},
        {"11010119850101123x", true, true},
        {"11010119850101123A", false, false},
        {"110101851301123", true, true},      // month shape [01]\d allows 13
        {"110101852101123", false, true},     // month 21 fails the field shape only
        {"11010185010112", false, false},     // 14 digits
        {"1101011985010112345", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PubFunction::isIdCardNo(c.text), c.full) << c.text;
        EXPECT_EQ(PubFunction::isIdCardNoOlnyCheckLength(c.text), c.lengthOnly) << c.text;
    }
}

// A name needs at least one letter and one digit, and nothing else: an underscore or a Chinese
// character rejects it. Length counts too, as "ab1" is too short though it has both kinds.
TEST(PubFunctionPatterns, GroupNamesMixLettersAndDigits) {
    struct Case {
        const char* text;
        bool ok;
    } cases[] = {{"12345", false}, {"abcde", false}, {"abc12", true}, {"ab1", false},
                 {"a1_b2c", false}, {"中文abc12", false}, {"A1B2C3D4E5", true}};
    for (const Case& c : cases) EXPECT_EQ(PubFunction::isGroup(c.text), c.ok) << c.text;
    // 52 characters of the right kinds, so the length alone causes the refusal.
    EXPECT_FALSE(PubFunction::isGroup(std::string(51, 'a') + '1'));
}

// Fewer than six characters give the grey 100, 100, 100; otherwise the first three pairs are read
// as hexadecimal. Reading a pair stops at the first character that isn't a hex digit, so "1G" is
// 1, "ZZ" is 0 and "#F" is 0. Bad input thus gives some colour and no error.
TEST(PubFunctionColours, HexPairsOrGrey) {
    struct Case {
        const char* text;
        int r, g, b;
    } cases[] = {
        {"FF0000", 255, 0, 0},
        {"00ff80", 0, 255, 128},
        {"F00", 100, 100, 100},
        {"", 100, 100, 100},
        {"#FF0000", 0, 240, 0},  // pairs "#F", "F0", "00": a leading "#" is not skipped
        {"ZZ10GG", 0, 16, 0},
        {"1G2G3G", 1, 2, 3},
    };
    for (const Case& c : cases) {
        pf::ui::Color colour = PubFunction::getColor(c.text, 0.5);
        EXPECT_EQ(colour, pf::ui::Color::rgb255(c.r, c.g, c.b, 0.5)) << c.text;
    }
}

// The two helpers treat the query differently. One replaces what follows the last "?" with the
// suffix; the other keeps it and adds "_" and the suffix. Without a "?" the first changes the
// address only when forced, and then joins the suffix directly, while the second leaves it alone.
// An empty suffix still adds "_" in the second but changes nothing in the first.
TEST(PubFunctionImages, ImageAddressSuffixRewriting) {
    using Opt = std::optional<std::string>;
    // One row drives both helpers, but force is passed to the replacing one only.
    struct Case {
        Opt url, suffix;
        bool force;
        Opt replaced, appended;
    } cases[] = {
        {"a.jpg?x=1", "w=2", false, "a.jpg?w=2", "a.jpg?x=1_w=2"},
        {"a.jpg", "w=2", true, "a.jpgw=2", "a.jpg"},
        {"a.jpg", "w=2", false, "a.jpg", "a.jpg"},
        {"h/a?b?c=1", "s", false, "h/a?b?s", "h/a?b?c=1_s"},  // only the last "?" part
        {"a.jpg?x=1", "", true, "a.jpg?x=1", "a.jpg?x=1_"},
        {"a.jpg?x=1", std::nullopt, true, "a.jpg?x=1", "a.jpg?x=1"},
        {"a.jpg?x=1", "$0\\1", false, "a.jpg?$0\\1", "a.jpg?x=1_$0\\1"},  // suffixes are never templates
        {std::nullopt, "s", true, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PubFunction::ImgUrl_WithNewSubfix_WithAppendForce(c.url, c.suffix, c.force), c.replaced)
            << c.url.value_or("(null)");
        EXPECT_EQ(PubFunction::ImgUrl_AppendSubfix(c.url, c.suffix), c.appended) << c.url.value_or("(null)");
    }
}

// The size of a shot is in points, so a 100 by 50 view stays 100 by 50 at scale 3 and the scale is
// carried beside it. The view's origin plays no part. Absent views and images give an absent
// result.
TEST(PubFunctionImages, ScreenShotAtScreenScaleAndStretchableCopies) {
    pf::Device::current().setScreen(320, 568, 3);
    auto view = pf::ui::make<pf::ui::View>(pf::ui::Rect(5, 5, 100, 50));
    std::shared_ptr<pf::ui::Image> shot = PubFunction::screenShot(view.get());
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->size(), (pf::ui::Size{100, 50}));
    EXPECT_EQ(shot->scale(), 3);
    EXPECT_FALSE(PubFunction::screenShot(nullptr));
    // The screen is process-wide, so it is reset before the rest, which doesn't depend on it.
    pf::Device::current().resetForTests();

    auto image = pf::ui::Image::solid(pf::ui::Color::red(), {10, 10});
    std::shared_ptr<pf::ui::Image> stretched = PubFunction::expendPicture(image, 4, 3);
    ASSERT_TRUE(stretched);
    // The arguments run left, then top; unequal values 4 and 3 would reveal a swap.
    EXPECT_EQ(stretched->capInsets().left, 4);
    EXPECT_EQ(stretched->capInsets().top, 3);
    EXPECT_FALSE(PubFunction::expendPicture(nullptr, 4, 3));
    // Pixels at 96 to the inch become points at 72 to the inch, a factor of 0.75.
    EXPECT_DOUBLE_EQ(PubFunction::FontSizeWithPxSize(96), 72);
}

// The frame covers x from 10 to 110 and y from 20 to 70, and points on any of its edges are
// outside. The points are in the root's coordinates: in the view's own, (10, 20) would lie well
// inside.
TEST(PubFunctionViews, TouchesCountOnlyStrictlyInside) {
    auto root = pf::ui::make<pf::ui::View>(pf::ui::Rect(0, 0, 320, 480));
    auto view = pf::ui::make<pf::ui::View>(pf::ui::Rect(10, 20, 100, 50));
    root->addSubview(view);
    struct Case {
        pf::ui::Point at;
        bool inside;
    } cases[] = {{{10, 20}, false}, {{60, 45}, true}, {{110, 45}, false}, {{60, 70}, false}, {{109.5, 69.5}, true}};
    for (const Case& c : cases) {
        pf::ui::Touch touch(view.get(), c.at, 0);
        EXPECT_EQ(PubFunction::isTouchesMe({&touch}, view.get()), c.inside) << c.at.x << "," << c.at.y;
    }
    pf::ui::Touch outside(view.get(), {0, 0}, 0), inside(view.get(), {60, 45}, 0);
    // One touch inside is enough, wherever it stands in the set; an empty set counts as not
    // touching.
    EXPECT_TRUE(PubFunction::isTouchesMe({&outside, &inside}, view.get()));
    EXPECT_FALSE(PubFunction::isTouchesMe({}, view.get()));
}

// "File" includes folders for the existence and delete helpers. A missing path and an absent one
// are reported alike, as false or as size 0, so size 0 doesn't prove that an empty file exists.
TEST(PubFunctionFiles, ExistDeleteAndSize) {
    tc::test::TempDir dir;
    std::filesystem::path file = dir.path() / "a.bin";
    writeBytes(file, 10);
    writeBytes(dir.path() / "sub" / "b.bin", 3);

    EXPECT_TRUE(PubFunction::isFileExisted(file.string()));
    EXPECT_TRUE(PubFunction::isFileExisted((dir.path() / "sub").string()));
    EXPECT_FALSE(PubFunction::isFileExisted(std::nullopt));
    EXPECT_EQ(PubFunction::sizeOfFileWithPath(file.string()), 10u);
    EXPECT_EQ(PubFunction::sizeOfFileWithPath((dir.path() / "none").string()), 0u);
    EXPECT_EQ(PubFunction::sizeOfFileWithPath(std::nullopt), 0u);

    EXPECT_FALSE(PubFunction::deleteFile(std::nullopt));
    EXPECT_FALSE(PubFunction::deleteFile((dir.path() / "none").string()));
    EXPECT_TRUE(PubFunction::deleteFile(file.string()));
    EXPECT_FALSE(std::filesystem::exists(file));
    // The folder still holds b.bin, so this shows that deletion takes the contents along.
    EXPECT_TRUE(PubFunction::deleteFile((dir.path() / "sub").string()));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "sub"));
}

// The app root is moved to a temporary folder for the test and reset at the end, as it is shared
// by the process. Joining must not double a slash that is already there ("/x/" and "b" give
// "/x/b"), and splitting a path keeps the root as its own first part.
TEST(PubFunctionFiles, PathsUnderTheDocumentsAndBundleFolders) {
    tc::test::TempDir dir;
    pf::AppPaths::setRoot(dir.path());
    EXPECT_EQ(PubFunction::getDoumentsDic(), pf::AppPaths::documents().string());
    EXPECT_EQ(PubFunction::getFullFileName("a.txt"), (pf::AppPaths::documents() / "a.txt").string());
    EXPECT_EQ(PubFunction::getFullFilePath("/x/", "b"), "/x/b");
    EXPECT_TRUE(pf::hasSuffix(PubFunction::setPicture("p.png"), "/Resource/Team/Images/p.png"));
    EXPECT_EQ(PubFunction::filesAtPath("/a/b"), (std::vector<std::string>{"/", "a", "b"}));
    pf::AppPaths::resetForTests();
}

// The monitor is a shared instance, so a status set in one test would otherwise still be there in
// the next.
class PubFunctionNetwork : public ::testing::Test {
protected:
    void TearDown() override { pf::net::Reachability::shared().resetForTests(); }
};

// The status changes between calls on the same monitor, which a cached first answer would fail.
// Both 1 and 2 count as connected, and 0 is the only one here that doesn't.
TEST_F(PubFunctionNetwork, StatusIsAskedAfreshEachTime) {
    auto& monitor = pf::net::Reachability::shared();
    monitor.setStatusForTests(2);
    EXPECT_TRUE(PubFunction::isConnectNetWork());
    EXPECT_EQ(PubFunction::currentNetworkStatus(), 2);
    monitor.setStatusForTests(1);
    EXPECT_TRUE(PubFunction::isConnectNetWork());
    EXPECT_EQ(PubFunction::currentNetworkStatus(), 1);
    monitor.setStatusForTests(0);
    EXPECT_FALSE(PubFunction::isConnectNetWork());
    EXPECT_EQ(PubFunction::currentNetworkStatus(), 0);
}

// The address comes from a replaceable probe, which receives the interface name; the helper asks
// for "en0" and turns the answer into upper case. The network type has no value until one is set,
// which is different from type 0.
TEST_F(PubFunctionNetwork, StatusBarTypeAndHardwareAddress) {
    auto& monitor = pf::net::Reachability::shared();
    EXPECT_EQ(PubFunction::dataNetworkTypeFromStatusBar(), std::nullopt);
    monitor.setDataNetworkType(1);
    EXPECT_EQ(PubFunction::dataNetworkTypeFromStatusBar(), 1);

    std::string askedFor;
    // askedFor is captured by reference to show which name the helper passes on.
    monitor.setAddressProbe([&](const std::string& name) {
        askedFor = name;
        return std::optional<std::string>("a0:b1:c2:d3:e4:f5");
    });
    EXPECT_EQ(PubFunction::macaddress(), "A0:B1:C2:D3:E4:F5");
    EXPECT_EQ(askedFor, "en0");

    // Replaces the first probe with one that finds nothing. The helper then returns no value and
    // prints a message, so output must be captured before the call is made.
    monitor.setAddressProbe([](const std::string&) { return std::optional<std::string>(); });
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(PubFunction::macaddress(), std::nullopt);
    EXPECT_TRUE(pf::hasPrefix(::testing::internal::GetCapturedStdout(), "Error: "));
}

}  // namespace
