// Image names by project style: the style letter in front, probed in the bundle, else the name.
#include <gtest/gtest.h>

#include <fstream>

#include "app/service/config/UrlConfig.h"
#include "app/shell/CommonData.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/app/shell/ShellTestSupport.h"

namespace {

using shell_test::ShellFixture;

// Checks how an image name turns into a styled file name, using temporary folders as the main
// bundle so that each case decides exactly which files exist. The first test sets the style
// directly and walks a table of file sets; the second lets the style come from stored settings
// through UrlConfig. Both rely on state shared by the whole program, the bundle folder and the
// project style, so these are set before each lookup.
class ChgResourceName : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // Comes after the base set-up, so that this empty folder is the one in force when the test
        // starts.
        pf::Bundle::setMainFolder(bundle.path());
    }
    void addFiles(std::initializer_list<const char*> names) const {
        for (const char* name : names) std::ofstream(bundle.path() / name) << "x";
    }
    tc::test::TempDir bundle;
};

// One row: the style, the files put in the folder, the name asked for and the name expected back.
struct NameCase {
    const char* style;
    std::vector<const char*> files;
    const char* name;
    const char* expected;
};

TEST_F(ChgResourceName, PicksTheFirstStyledFileThatExists) {
    const NameCase cases[] = {
        // Blue keeps every name, styled files or not.
        {"B-Blue", {"Bbtn.png", "btn.png"}, "btn", "btn"},
        {"B-Blue", {}, "btn.png", "btn.png"},
        // Red: "<L><base>.png" first, then "@2x" without and with the extension.
        {"R-RED", {"Rbtn.png", "Rbtn@2x.png"}, "btn", "Rbtn.png"},
        {"R-RED", {"Rbtn@2x.png"}, "btn", "Rbtn@2x.png"},
        {"R-RED", {"Rbtn@2x", "Rbtn@2x.png"}, "btn", "Rbtn@2x"},
        {"R-RED", {"Rlogo.jpg"}, "logo.jpg", "Rlogo.jpg"},
        {"R-RED", {"Glogo.png"}, "logo", "logo"},
        {"R-RED", {}, "logo.jpg", "logo.jpg"},
        // Green with two dots: only the first two parts count.
        {"G-GREEN", {"Ga.b"}, "a.b.c", "Ga.b"},
        {"G-GREEN", {"Ga.b.c"}, "a.b.c", "a.b.c"},
        {"G-GREEN", {"Gtab@2x.png"}, "tab.png", "Gtab@2x.png"},
        // No style, or an empty one: the name as given.
        {"", {"btn.png", "Rbtn.png"}, "btn", "btn"},
    };
    for (const NameCase& c : cases) {
        // A new folder for each row, because a file left from an earlier row, such as Rbtn.png,
        // would win in a later one.
        tc::test::TempDir folder;
        pf::Bundle::setMainFolder(folder.path());
        // The content is a mere x: the lookup depends on the file being there, not on it being an
        // image.
        for (const char* name : c.files) std::ofstream(folder.path() / name) << "x";
        CommonData::setProjectStyle(std::string(c.style));
        EXPECT_EQ(CommonData::chgResourceName(c.name), c.expected) << c.style << " " << c.name;
    }
}

TEST_F(ChgResourceName, StyleComesFromTheLoadedUrlConfiguration) {
    addFiles({"Rhead.png", "Ghead.png"});
    // Before any configuration is loaded there is no style, and the name comes back unchanged
    // although both styled files exist.
    EXPECT_EQ(CommonData::projectStyle(), std::nullopt);
    EXPECT_EQ(CommonData::chgResourceName("head"), "head");

    struct StyleCase {
        const char* stored;
        const char* style;
        const char* name;
    };
    // Known words are turned into full style names, others are kept as stored. Rose stays Rose,
    // yet its first letter R still finds Rhead.png; purple finds no file of its own and gives
    // head.
    const StyleCase cases[] = {
        {"red", "R-RED", "Rhead.png"},
        {"green", "G-GREEN", "Ghead.png"},
        {"blue", "B-Blue", "head"},
        {"Rose", "Rose", "Rhead.png"},
        {"purple", "purple", "head"},
    };
    for (const StyleCase& c : cases) {
        pf::UserDefaults::standard().set("URLConfigDiction", pf::Value::object({{"ProjectStyle", c.stored}}));
        // The stored value takes effect only through this load, so it must follow the set above.
        UrlConfig::loadUrlConfig();
        EXPECT_EQ(CommonData::projectStyle(), c.style);
        EXPECT_EQ(CommonData::chgResourceName("head"), c.name) << c.stored;
    }
}


}  // namespace
