/*
 * Checks the process-wide phrase table behind pf::localized: an unknown key comes back as itself,
 * a loaded table translates its phrases, and a failed load changes nothing.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/foundation/Localized.h"
#include "tests/support/TestEnv.h"

namespace {

class LocalizedTest : public ::testing::Test {
protected:
    // The table is shared by the whole process, so phrases one test loads or sets would otherwise
    // still answer in the next.
    void TearDown() override { pf::LocalizedStrings::shared().resetForTests(); }
};

TEST_F(LocalizedTest, MissingKeyAnswersTheKey) {
    for (const char* key : {"Release to refresh...", "Pull down to refresh...", "Loading...", "Done", "of"})
        EXPECT_EQ(pf::localized(key), key);
}

TEST_F(LocalizedTest, BundleTableTranslatesItsPhrases) {
    ASSERT_TRUE(pf::LocalizedStrings::shared().load(tc::test::sourceDir() / "bundle" / "Localizable.json"));
    EXPECT_EQ(pf::localized("Loading..."), "加载中...");
    EXPECT_EQ(pf::localized("Done"), "完成");
    EXPECT_EQ(pf::localized("Not in the table"), "Not in the table");
}

TEST_F(LocalizedTest, BadFileLeavesTheTableAlone) {
    tc::test::TempDir dir;
    // Well-formed JSON with a list at the top: the load has to refuse its shape, not its syntax.
    std::ofstream(dir.path() / "list.json") << R"(["Done"])";
    pf::LocalizedStrings::shared().set("Done", "好");
    EXPECT_FALSE(pf::LocalizedStrings::shared().load(dir.path() / "list.json"));
    EXPECT_FALSE(pf::LocalizedStrings::shared().load(dir.path() / "missing.json"));
    EXPECT_EQ(pf::localized("Done"), "好");
}

}  // namespace
