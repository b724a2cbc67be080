#include "platform/foundation/UserDefaults.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/TestEnv.h"

namespace {

using pf::UserDefaults;
using pf::Value;

class UserDefaultsTest : public ::testing::Test {
protected:
    void SetUp() override { pf::AppPaths::setRoot(dir.path()); }
    void TearDown() override {
        UserDefaults::resetForTests();
        pf::FileManager::resetForTests();
        pf::RunLoop::main().resetForTests();
        pf::AppPaths::resetForTests();
    }
    tc::test::TempDir dir;
};

TEST_F(UserDefaultsTest, EveryKindOfValueSurvivesARelaunch) {
    const std::string key = "5E1BB1D7C49E49F7A3D2C62EB8C1E6F0";  // keys are mostly digests
    UserDefaults& defaults = UserDefaults::standard();
    defaults.set("name", "张三");
    defaults.set("count", 42);
    defaults.set("ratio", 0.5);
    defaults.set("on", true);
    defaults.set("when", pf::Date{1489000000.25});
    defaults.set("city", pf::Bytes{0, 1, 255});
    defaults.set("list", Value::list({"a", 1}));
    defaults.set(key, Value::object({{"inner", Value::object({{"deep", 3}})}}));
    defaults.set("", "empty key");

    UserDefaults& again = UserDefaults::relaunchStandardForTests();
    EXPECT_EQ(again.string("name"), "张三");
    EXPECT_EQ(again.integer("count"), 42);
    EXPECT_EQ(again.object("count"), Value(42)) << "an integer stays an integer";
    EXPECT_DOUBLE_EQ(again.doubleValue("ratio"), 0.5);
    EXPECT_TRUE(again.boolean("on"));
    EXPECT_EQ(again.date("when"), pf::Date{1489000000.25});
    EXPECT_EQ(again.data("city"), (pf::Bytes{0, 1, 255}));
    EXPECT_EQ(again.array("list"), (pf::ValueList{"a", 1}));
    ASSERT_TRUE(again.dictionary(key));
    EXPECT_EQ(again.dictionary(key)->find("inner")->get("deep")->toInt(), 3);
    EXPECT_EQ(again.string(""), "empty key");
}

TEST_F(UserDefaultsTest, ChangesAreWrittenAtTheEndOfTheLoopTurnNotBefore) {
    UserDefaults& defaults = UserDefaults::standard();
    defaults.set("lastLoginAccount", "alice");
    EXPECT_TRUE(defaults.hasUnsavedChanges());
    EXPECT_FALSE(pf::FileManager::exists(defaults.file()));

    pf::RunLoop::main().advance(0);
    EXPECT_FALSE(defaults.hasUnsavedChanges());
    EXPECT_EQ(UserDefaults::relaunchStandardForTests(UserDefaults::Exit::Crash).string("lastLoginAccount"), "alice")
        << "written without synchronize, so a crash after the turn keeps it";
}

TEST_F(UserDefaultsTest, ACrashBeforeTheTurnEndsLosesOnlyTheUnwrittenChange) {
    UserDefaults& defaults = UserDefaults::standard();
    defaults.set("kept", 1);
    ASSERT_TRUE(defaults.synchronize());
    defaults.set("lost", 2);
    UserDefaults& after = UserDefaults::relaunchStandardForTests(UserDefaults::Exit::Crash);
    EXPECT_EQ(after.integer("kept"), 1);
    EXPECT_FALSE(after.object("lost"));
}

TEST_F(UserDefaultsTest, AWriteInterruptedBeforeTheRenameLeavesTheOldValueReadable) {
    UserDefaults& defaults = UserDefaults::standard();
    defaults.set("token", "old");
    ASSERT_TRUE(defaults.synchronize());

    bool interrupted = false;
    pf::FileManager::setBeforeRenameHookForTests([&](const std::filesystem::path& temporary, const std::filesystem::path&) {
        interrupted = pf::FileManager::size(temporary).value_or(0) > 0;
        return false;
    });
    defaults.set("token", "new");
    EXPECT_FALSE(defaults.synchronize());
    EXPECT_TRUE(interrupted);
    pf::FileManager::resetForTests();

    const auto folder = UserDefaults::standard().file().parent_path();
    std::ofstream(folder / ".other.defaults.tmp-12") << "not ours";
    EXPECT_EQ(UserDefaults::relaunchStandardForTests(UserDefaults::Exit::Crash).string("token"), "old");
    EXPECT_EQ(pf::FileManager::list(folder), (std::vector<std::string>{".other.defaults.tmp-12", "standard.defaults"}))
        << "the store swept its own leftover when it opened, and only its own";
}

TEST_F(UserDefaultsTest, ADamagedFileReadsAsAnEmptyStore) {
    const auto file = UserDefaults::standard().file();
    UserDefaults::resetForTests();
    ASSERT_TRUE(pf::FileManager::createFolder(file.parent_path()));
    ASSERT_TRUE(pf::FileManager::writeAtomically(file, "not a defaults file"));
    UserDefaults& defaults = UserDefaults::standard();
    EXPECT_TRUE(defaults.all().empty());
    defaults.set("a", 1);
    EXPECT_TRUE(defaults.synchronize());
}

TEST_F(UserDefaultsTest, TypedGettersConvertAsThePlatformDoes) {
    UserDefaults& d = UserDefaults::standard();
    d.set("one", "1");
    d.set("zero", "0");
    d.set("yes", "YES");
    d.set("num", 3);
    d.set("half", 2.5);
    d.set("list", Value::list({1}));
    struct Case {
        const char* key;
        std::int64_t integer;
        bool boolean;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {"one", 1, true, "1"},      {"zero", 0, false, "0"},  {"yes", 0, true, "YES"},
        {"num", 3, true, "3"},      {"half", 2, true, "2.5"}, {"list", 0, false, std::nullopt},
        {"absent", 0, false, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(d.integer(c.key), c.integer) << c.key;
        EXPECT_EQ(d.boolean(c.key), c.boolean) << c.key;
        EXPECT_EQ(d.string(c.key), c.text) << c.key;
    }
    EXPECT_FALSE(d.array("one"));
    EXPECT_FALSE(d.data("one"));
    EXPECT_FALSE(d.date("num"));
}

TEST_F(UserDefaultsTest, RemovingAndSettingNullDropTheKeyForGood) {
    UserDefaults& d = UserDefaults::standard();
    d.set("a", 1);
    d.set("b", 2);
    d.synchronize();
    d.remove("a");
    d.set("b", Value());
    pf::RunLoop::main().advance(0);
    UserDefaults& after = UserDefaults::relaunchStandardForTests(UserDefaults::Exit::Crash);
    EXPECT_FALSE(after.object("a"));
    EXPECT_FALSE(after.object("b"));
}

TEST_F(UserDefaultsTest, PendingChangesAreWrittenWhenTheStoreCloses) {
    const auto file = dir.path() / "own.defaults";
    {
        UserDefaults own(file);
        own.set("x", "y");
    }
    pf::RunLoop::main().advance(0);  // the cancelled flush must not touch the closed store
    EXPECT_EQ(UserDefaults(file).string("x"), "y");
}

}  // namespace
