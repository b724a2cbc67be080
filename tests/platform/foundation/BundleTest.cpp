/*
 * Checks how a Bundle reads its Info.plist values and finds files and scaled images in its folder,
 * how property lists in XML and binary form are read, and how the pixel size is taken from a PNG
 * header. The main bundle is shared by the whole process: configure, the setters and resetForTests
 * change what Bundle::main() gives, so tests that use it reset it before or after. The resource
 * tests write their files into a temporary folder and build a Bundle of their own over it. A
 * lookup or parse that fails gives an empty result, which the tests check as false.
 */
#include "platform/foundation/Bundle.h"

#include <gtest/gtest.h>

#include "platform/foundation/FileManager.h"
#include "platform/foundation/PropertyList.h"
#include "tests/support/TestEnv.h"

namespace {

namespace fs = std::filesystem;
using pf::Bundle;
using pf::Value;
constexpr auto kPhone = pf::InterfaceIdiom::Phone;
constexpr auto kTablet = pf::InterfaceIdiom::Tablet;

// Only the header counts for the natural size, so a test image is its first 24 bytes.
std::string pngHeader(std::uint32_t width, std::uint32_t height) {
    // The length is given because the literal holds zero bytes; without it the string would end at
    // the first one. The 16 bytes are the 8 of the signature, the 4 of the chunk length and the 4
    // of the chunk name.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // Each size is written as four bytes, highest first: 640 becomes 00 00 02 80. Two of them
    // bring the header to 24 bytes.
    for (std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>((v >> shift) & 0xFF));
    return bytes;
}

TEST(Bundle, InfoValuesOfTheApplicationBundle) {
    // Drops whatever folder an earlier test may have set, so that main() is the application's own
    // bundle.
    Bundle::resetForTests();
    const Bundle& bundle = Bundle::main();
    EXPECT_EQ(bundle.identifier(), "com.corvane.training.p37");
    EXPECT_EQ(bundle.shortVersion(), "3.2.0");
    EXPECT_EQ(bundle.version(), "320");
    EXPECT_EQ(bundle.name(), "TrainingClient");
    EXPECT_EQ(bundle.displayName(), "培训学校");
    EXPECT_TRUE(bundle.viewControllerBasedStatusBarAppearance()) << "absent means true";
}

TEST(Bundle, FolderComesFromTheOptionThenTheEnvironment) {
    tc::test::TempDir dir;
    ASSERT_TRUE(pf::FileManager::writeAtomically(dir.path() / "Info.plist",
                                                 "<plist><dict><key>CFBundleName</key><string>Other</string>"
                                                 "<key>UIViewControllerBasedStatusBarAppearance</key><false/>"
                                                 "</dict></plist>"));
    const std::string folder = dir.path().string();
    const char* args[] = {"client", "--bundle", folder.c_str()};
    Bundle::configure(3, args);
    EXPECT_EQ(Bundle::main().folder(), dir.path());
    EXPECT_EQ(Bundle::main().displayName(), "Other") << "the name stands in for a missing display name";
    EXPECT_FALSE(Bundle::main().viewControllerBasedStatusBarAppearance());

    // The folder is never created, so this also shows that the setting is taken as given, whether
    // or not anything is there.
    setenv("TC_BUNDLE_DIR", (folder + "/env").c_str(), 1);
    const char* none[] = {"client"};
    // Configuring again without the option must forget the folder of the first call, or the
    // environment would not be heard.
    Bundle::configure(1, none);
    EXPECT_EQ(Bundle::main().folder(), dir.path() / "env");
    // Both the variable and the main bundle outlive this test; left as they are, they would send
    // later tests to its folder.
    unsetenv("TC_BUNDLE_DIR");
    Bundle::resetForTests();
}

class PropertyListFixture : public ::testing::TestWithParam<const char*> {};

// Runs once for the XML file and once for the binary one. Both hold the same content, so one set
// of expectations proves that the two readers agree on types, nesting and order.
TEST_P(PropertyListFixture, NestedDictionariesReadBack) {
    auto plist = pf::readPropertyList(tc::test::fixture(GetParam()));
    // The lines below go through pointers from get() without checking most of them, so a list that
    // was not read must end the test here.
    ASSERT_TRUE(plist && plist->isObject());
    EXPECT_EQ(plist->get("ProjectName")->textOr(), "培训学校");
    const Value* server = plist->get("Server");
    ASSERT_TRUE(server);
    EXPECT_EQ(*server->get("Port"), Value(8080));
    EXPECT_EQ(server->get("Paths")->get("Login")->textOr(), "/v1/oauth/token");
    EXPECT_EQ(*server->get("Paths")->get("Retries"), Value(-3));
    EXPECT_EQ(*plist->get("Ratio"), Value(0.75));
    EXPECT_EQ(*plist->get("Enabled"), Value(true));
    EXPECT_EQ(plist->get("Modules")->size(), 2u);
    EXPECT_EQ(plist->get("Modules")->listValue()->at(1).get("Id")->toInt(), 7);
    EXPECT_EQ(plist->get("Released")->date(), pf::Date{1488355200});
    // The zero byte in front shows that data is carried by length and not as a terminated string.
    EXPECT_EQ(*plist->get("Blob"), Value(pf::Bytes{0, 1, 2, 255}));
    EXPECT_EQ(plist->objectValue()->keys().front(), "ProjectName") << "the file's key order is kept";
}

INSTANTIATE_TEST_SUITE_P(XmlAndBinary, PropertyListFixture,
                         ::testing::Values("plist/nested.plist", "plist/nested-binary.plist"));

// In turn: no input, no markup, a dictionary that is never closed, a binary signature followed by
// rubbish, and a file that does not exist.
TEST(PropertyList, WhatIsNotAPropertyListGivesNothing) {
    EXPECT_FALSE(pf::parsePropertyList(""));
    EXPECT_FALSE(pf::parsePropertyList("just text"));
    EXPECT_FALSE(pf::parsePropertyList("<plist><dict><key>a</key>"));
    EXPECT_FALSE(pf::parsePropertyList("bplist00garbage"));
    EXPECT_FALSE(pf::readPropertyList("/no/such/file.plist"));
}

// Binary lists of one entry, {key: 1}, whose key is stored as UTF-16.
TEST(PropertyList, BinaryKeyInUtf16IsReadUnlessItHoldsANul) {
    using namespace std::string_literals;
    // The s suffix keeps the literal's full length; taken as a plain character pointer it would
    // end at its first zero byte.
    const std::string plain =
        "bplist00\xd1\x01\x02\x61\x00\xe9\x10\x01\x08\x0b\x0e\x00\x00\x00\x00\x00\x00\x01\x01"
        "\x00\x00\x00\x00\x00\x00\x00\x03\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x10"s;
    const std::string withNul =
        "bplist00\xd1\x01\x02\x62\x00\xe9\x00\x00\x10\x01\x08\x0b\x10\x00\x00\x00\x00\x00\x00\x01\x01"
        "\x00\x00\x00\x00\x00\x00\x00\x03\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x12"s;
    const auto read = pf::parsePropertyList(plain);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read->get("é"), Value(1));
    EXPECT_FALSE(pf::parsePropertyList(withNul)) << "libplist cannot hand out such a key";
}

// Gives each test an empty folder of its own, to be filled with put() and read through a Bundle
// built over it.
class BundleResources : public ::testing::Test {
protected:
    // Names may contain folders, which are created first. A failed ASSERT leaves only this helper:
    // the failure is recorded, but the calling test goes on.
    void put(const std::string& name, const std::string& bytes = "x") {
        ASSERT_TRUE(pf::FileManager::createFolder((dir.path() / name).parent_path()));
        ASSERT_TRUE(pf::FileManager::writeAtomically(dir.path() / name, bytes));
    }
    tc::test::TempDir dir;
};

TEST_F(BundleResources, PathsAndExistenceStayInsideTheBundle) {
    put("AppConfig.plist");
    put("city.json");
    put("ZRBRefresh.bundle/whiteArrow.png");
    Bundle bundle(dir.path());
    // Name and type are joined with a dot; a name that already carries its extension needs no
    // type, as the next line shows.
    EXPECT_EQ(bundle.pathForResource("city", "json"), dir.path() / "city.json");
    EXPECT_EQ(bundle.pathForResource("AppConfig.plist"), dir.path() / "AppConfig.plist");
    EXPECT_EQ(bundle.pathForResource("ZRBRefresh.bundle/whiteArrow", "png"), dir.path() / "ZRBRefresh.bundle/whiteArrow.png");
    EXPECT_TRUE(bundle.resourceExists("city.json"));
    EXPECT_FALSE(bundle.resourceExists("city"));
    EXPECT_FALSE(bundle.resourceExists("ZRBRefresh.bundle")) << "a folder is no resource";
    // This path climbs out and comes back to the existing city.json, and is refused all the same.
    // The absolute path after it also points at that file.
    EXPECT_FALSE(bundle.pathForResource("../" + dir.path().filename().string() + "/city", "json"));
    EXPECT_FALSE(bundle.pathForResource((dir.path() / "city.json").string()));
    EXPECT_FALSE(bundle.pathForResource(""));
}

TEST_F(BundleResources, NamedImagesFollowScaleAndIdiom) {
    // The pixel sizes are chosen so that both files of one image come to the same size in points:
    // 20 x 10 at scale 1 and 40 x 20 at scale 2.
    put("both.png", pngHeader(20, 10));
    put("both@2x.png", pngHeader(40, 20));
    put("only3@3x.png", pngHeader(90, 30));
    put("only1.png", pngHeader(7, 5));
    put("pad.png", pngHeader(10, 10));
    put("pad~ipad.png", pngHeader(30, 30));
    put("pad@2x~ipad.png", pngHeader(60, 60));
    put("photo.jpg", "not a png");
    put("Resource/Team/Images/logo@2x.png", pngHeader(200, 100));
    Bundle bundle(dir.path());

    struct Case {
        const char* name;
        double scale;
        pf::InterfaceIdiom idiom;
        const char* file;
        double width, height;
    };
    // A missing scale falls back to another file: "both" at 3 takes the @2x file, "only3" at 2 the
    // @3x one and "only1" the plain one. A phone never gets an ~ipad file, so "pad" at 2 gives
    // pad.png. A scale written in the name wins over the one asked for. The photo is found, but
    // has no size because it is not a PNG.
    const Case cases[] = {
        {"both", 2, kPhone, "both@2x.png", 20, 10},
        {"both.png", 2, kPhone, "both@2x.png", 20, 10},
        {"both", 1, kPhone, "both.png", 20, 10},
        {"both", 3, kPhone, "both@2x.png", 20, 10},
        {"only3", 2, kPhone, "only3@3x.png", 30, 10},
        {"only1", 3, kPhone, "only1.png", 7, 5},
        {"pad", 2, kTablet, "pad@2x~ipad.png", 30, 30},
        {"pad", 1, kTablet, "pad~ipad.png", 30, 30},
        {"pad", 2, kPhone, "pad.png", 10, 10},
        {"both@2x.png", 1, kPhone, "both@2x.png", 20, 10},
        {"photo.jpg", 2, kPhone, "photo.jpg", 0, 0},
        {"Resource/Team/Images/logo", 2, kPhone, "Resource/Team/Images/logo@2x.png", 100, 50},
    };
    for (const auto& c : cases) {
        auto image = bundle.imageNamed(c.name, c.scale, c.idiom);
        ASSERT_TRUE(image) << c.name;
        EXPECT_EQ(image->file, dir.path() / c.file) << c.name << " at " << c.scale;
        EXPECT_DOUBLE_EQ(image->width, c.width) << c.name;
        EXPECT_DOUBLE_EQ(image->height, c.height) << c.name;
    }
    EXPECT_FALSE(bundle.imageNamed("missing", 2, kPhone));
    EXPECT_FALSE(bundle.imageNamed("only3@2x", 2, kPhone)) << "an explicit scale is taken as it is";
    EXPECT_FALSE(bundle.imageNamed("", 2, kPhone));

    // Without arguments, imageNamed uses the scale and idiom set for the process, so this repeats
    // the row for "pad" at 1 on a tablet.
    Bundle::setScreenScale(1);
    Bundle::setPadIdiom(true);
    Bundle::setMainFolder(dir.path());
    EXPECT_EQ(Bundle::main().imageNamed("pad")->file, dir.path() / "pad~ipad.png");
    // Otherwise later tests would run with scale 1, the tablet idiom and this folder.
    Bundle::resetForTests();
}

TEST(PngHeader, ReadsPixelsOnlyFromPngFiles) {
    tc::test::TempDir dir;
    ASSERT_TRUE(pf::FileManager::writeAtomically(dir.path() / "a.png", pngHeader(640, 1136)));
    // The text is 30 bytes, longer than a header, so it must be refused for its content and not
    // for its length.
    ASSERT_TRUE(pf::FileManager::writeAtomically(dir.path() / "b.png", "GIF89a not really a png at all"));
    auto size = pf::pngPixelSize(dir.path() / "a.png");
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 640u);
    EXPECT_EQ(size->height, 1136u);
    EXPECT_FALSE(pf::pngPixelSize(dir.path() / "b.png"));
    EXPECT_FALSE(pf::pngPixelSize(dir.path() / "none.png"));
}

}  // namespace
