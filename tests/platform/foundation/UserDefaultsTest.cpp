/*
 * Tests the key-value store through its file: what reaches the disk, when, and what a later open
 * makes of it. A change lives in memory first and is written at the end of a run loop turn, on
 * synchronize, or when the store closes; the tests then open the file again, as after a normal
 * exit or a crash, and compare. Several tests put a folder, damaged bytes or exhausted descriptors
 * in the way to check that stored keys are not overwritten. The standard store, the file hook, the
 * main run loop and the root path are shared by the process, so the fixture resets them after each
 * test.
 */
#include "platform/foundation/UserDefaults.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Utf8.h"
#include "tests/support/TestEnv.h"

namespace {

using pf::UserDefaults;
using pf::Value;

// Gives each test its own root folder, so that the standard store starts without a file from an
// earlier test.
class UserDefaultsTest : public ::testing::Test {
protected:
    // Must run before the body first asks for the standard store, whose file is expected inside
    // this folder.
    void SetUp() override { pf::AppPaths::setRoot(dir.path()); }
    // The store goes first, while the file hook, the loop and the root it works with are still in
    // place. The folder outlives all four resets, because members are destroyed after TearDown.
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
    // A quarter second has an exact binary form, so the date can be compared for equality after
    // the round trip.
    defaults.set("when", pf::Date{1489000000.25});
    defaults.set("city", pf::Bytes{0, 1, 255});
    defaults.set("list", Value::list({"a", 1}));
    defaults.set(key, Value::object({{"inner", Value::object({{"deep", 3}})}}));
    defaults.set("", "empty key");

    // Nothing called synchronize, so the plain relaunch has to carry the pending changes to the
    // file. After Exit::Crash such changes are gone, as a later test shows.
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

    // A turn with no time added is enough to run the queued write.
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
    // The crash exit skips the write of pending changes: "kept" was synchronized and survives,
    // "lost" was in memory only.
    UserDefaults& after = UserDefaults::relaunchStandardForTests(UserDefaults::Exit::Crash);
    EXPECT_EQ(after.integer("kept"), 1);
    EXPECT_FALSE(after.object("lost"));
}

TEST_F(UserDefaultsTest, AWriteInterruptedBeforeTheRenameLeavesTheOldValueReadable) {
    UserDefaults& defaults = UserDefaults::standard();
    defaults.set("token", "old");
    ASSERT_TRUE(defaults.synchronize());

    bool interrupted = false;
    // Runs when the new content is already in the temporary file but has not replaced the real
    // one. Answering false stops the write there, and the size check proves that bytes had been
    // written by then.
    pf::FileManager::setBeforeRenameHookForTests([&](const std::filesystem::path& temporary, const std::filesystem::path&) {
        interrupted = pf::FileManager::size(temporary).value_or(0) > 0;
        return false;
    });
    defaults.set("token", "new");
    EXPECT_FALSE(defaults.synchronize());
    EXPECT_TRUE(interrupted);
    // Reset here and not just in TearDown, so that the relaunch below works without the hook.
    pf::FileManager::resetForTests();

    const auto folder = UserDefaults::standard().file().parent_path();
    // Shaped like a leftover of this kind of write but named after another store, so a sweep that
    // matches too broadly would delete it.
    std::ofstream(folder / ".other.defaults.tmp-12") << "not ours";
    EXPECT_EQ(UserDefaults::relaunchStandardForTests(UserDefaults::Exit::Crash).string("token"), "old");
    EXPECT_EQ(pf::FileManager::list(folder), (std::vector<std::string>{".other.defaults.tmp-12", "standard.defaults"}))
        << "the store swept its own leftover when it opened, and only its own";
}

std::string archived(const Value& value) {
    const pf::Bytes bytes = pf::encodeArchivedValue(value);
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// What a learner's store holds: losing it loses the exam in progress and the login.
const Value kLearnerKeys = Value::object(
    {{"examAnswers", "{\"q1\":[\"A\",1]}"}, {"studySeconds", 1800}, {"lastLoginAccount", "learner01"}});

// Appends to the whole name, so "own.defaults" becomes "own.defaults.damaged"; replacing the
// extension would lose ".defaults".
std::filesystem::path damagedName(const std::filesystem::path& file, const std::string& suffix = ".damaged") {
    std::filesystem::path aside = file;
    aside += suffix;
    return aside;
}

// What stands at the store's path when it opens, and what the store must make of it.
struct Opening {
    const char* name;
    // Makes the path's state; answers the bytes that must be found moved aside, if any.
    std::function<std::optional<std::string>(const std::filesystem::path&)> prepare;
    bool writes;  // whether changes reach the file
};

// Returns the bytes it wrote so that a case can pass them on as what must be found moved aside.
// The temporary stream closes at the end of its statement, so the file is complete before a store
// opens it.
std::optional<std::string> put(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
    return bytes;
}

// Three outcomes are told apart. A missing file means an empty store that writes. Something that
// cannot be read, here a folder, means an empty view and no writing, since real data might be
// behind it. Bytes that read but do not decode to an object are moved aside whole, after which the
// store starts afresh and writes.
TEST_F(UserDefaultsTest, WhatTheFileHoldsDecidesWhetherTheStoreStartsEmptyAndWrites) {
    const Opening openings[] = {
        {"missing file", [](const auto&) { return std::optional<std::string>(); }, true},
        {"folder in the file's place",
         [](const auto& file) {
             std::filesystem::create_directory(file);
             return std::optional<std::string>();
         },
         false},
        {"text that is no archive", [](const auto& file) { return put(file, "not a defaults file"); }, true},
        {"archive cut short",
         [](const auto& file) {
             const std::string whole = archived(kLearnerKeys);
             return put(file, whole.substr(0, whole.size() / 2));
         },
         true},
        {"archive of a list", [](const auto& file) { return put(file, archived(Value::list({1}))); }, true},
    };
    for (const Opening& opening : openings) {
        SCOPED_TRACE(opening.name);
        // A new folder for each case, so that a file moved aside by one is not found by the next.
        tc::test::TempDir folder;
        const auto file = folder.path() / "own.defaults";
        const std::optional<std::string> damaged = opening.prepare(file);
        // Capturing has to begin before the store is built, because opening the file is what logs.
        pf::DebugSinkCapture log;
        UserDefaults store(file);
        EXPECT_TRUE(store.all().empty());
        store.set("isFirstLogin", 1);
        EXPECT_EQ(store.synchronize(), opening.writes);
        EXPECT_EQ(store.hasUnsavedChanges(), !opening.writes);
        EXPECT_EQ(store.integer("isFirstLogin"), 1) << "kept in memory either way";

        // For the missing file and the folder both sides are empty optionals: nothing was there to
        // move aside, so no such file may appear.
        EXPECT_EQ(pf::FileManager::read(damagedName(file)), damaged) << "the damaged bytes, whole";
        EXPECT_EQ(log.text().find("learner01"), std::string::npos) << "no stored value in the log";
        if (damaged) {
            EXPECT_NE(log.text().find("does not decode"), std::string::npos) << log.text();
        }
        if (!opening.writes) {
            EXPECT_NE(log.text().find("cannot read"), std::string::npos) << log.text();
            EXPECT_TRUE(pf::FileManager::isFolder(file)) << "nothing written in its place";
            continue;
        }
        // Opened while the first store is still alive, so it sees just what synchronize wrote and
        // nothing that closing might add.
        const UserDefaults restarted(file);
        EXPECT_EQ(restarted.all(), (pf::ValueObject{{"isFirstLogin", 1}}));
        EXPECT_FALSE(pf::FileManager::exists(damagedName(file, ".damaged-2"))) << "the new file reads";
    }
}

TEST_F(UserDefaultsTest, AFileUnreadableWhenOpenedIsReadAtTheNextUseWithTheChangesMadeMeanwhile) {
    const auto file = dir.path() / "own.defaults";
    const auto away = dir.path() / "away";
    put(file, archived(kLearnerKeys));
    // With the real file moved off and a folder in its place, the open meets something unreadable
    // and not something missing. A missing file would let the store start empty and write.
    std::filesystem::rename(file, away);
    std::filesystem::create_directory(file);

    UserDefaults store(file);
    store.set("isFirstLogin", 1);
    store.remove("studySeconds");
    // Setting a null counts as a removal, even for a key the file never had, so the key is absent
    // from the final contents.
    store.set("examSecondsLeft", Value());
    EXPECT_FALSE(store.synchronize());
    // This read tries the file again, still finds the folder, and answers that there is no value.
    EXPECT_FALSE(store.string("lastLoginAccount"));

    // The folder must go first, as a file cannot be renamed onto a directory.
    std::filesystem::remove(file);
    std::filesystem::rename(away, file);
    EXPECT_EQ(store.string("lastLoginAccount"), "learner01") << "read at this use";
    EXPECT_EQ(store.object("studySeconds"), std::nullopt) << "the removal made meanwhile holds";
    EXPECT_EQ(store.integer("isFirstLogin"), 1);
    EXPECT_TRUE(store.synchronize());
    // The changes held in memory are laid over what the file had: "studySeconds" goes,
    // "isFirstLogin" comes in, and the two untouched keys stay.
    EXPECT_EQ(UserDefaults(file).all(), (pf::ValueObject{{"examAnswers", "{\"q1\":[\"A\",1]}"},
                                                         {"lastLoginAccount", "learner01"},
                                                         {"isFirstLogin", 1}}));
}

// The first open of the process may meet its descriptors used up: the store must not take that
// for an empty file and write the one new key over all the others.
TEST_F(UserDefaultsTest, NoDescriptorLeftWhenOpenedLosesNoKey) {
    const auto file = dir.path() / "own.defaults";
    put(file, archived(kLearnerKeys));
    // Touched before the limit drops, so that its first use does not fall into the time without
    // descriptors.
    pf::RunLoop::main();
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit), 0);
    // open returns the lowest free number. With the limit lowered to that number the next open
    // must fail: if 0 to 5 are taken, this gives 6, and a limit of 6 allows numbers up to 5.
    // Descriptors already open keep working.
    const int lowestFree = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(lowestFree, 0);
    ::close(lowestFree);
    rlimit exhausted = limit;
    exhausted.rlim_cur = static_cast<rlim_t>(lowestFree);  // every descriptor below is in use
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &exhausted), 0);
    // Held in an optional so that it can be built under the lowered limit, used after the limit is
    // restored, and closed before the file is read again. The limit is put back before the next
    // check, so a failed check cannot leave the process without descriptors.
    std::optional<UserDefaults> store(std::in_place, file);
    ::setrlimit(RLIMIT_NOFILE, &limit);

    store->set("isFirstLogin", 1);
    EXPECT_TRUE(store->synchronize());
    store.reset();
    // The expected contents are a copy of the old keys plus the new one; a store that took the
    // failed open for an empty file would leave just "isFirstLogin".
    pf::ValueObject expected = *kLearnerKeys.objectValue();
    expected.set("isFirstLogin", 1);
    EXPECT_EQ(UserDefaults(file).all(), expected);
}

TEST_F(UserDefaultsTest, ATextOrKeyOfInvalidBytesLosesNoOtherKeyAtTheNextLaunch) {
    UserDefaults& defaults = UserDefaults::standard();
    defaults.set("lastLoginAccount", "张三");
    // These are the first two of the three bytes of "张", as when text is cut in the middle of a
    // character. The next line does the same to a key, whose stray byte comes back as U+FFFD.
    defaults.set("x", Value(std::string("\xE5\xBC")));
    defaults.set("cut\xE5", 7);
    ASSERT_TRUE(defaults.synchronize());

    UserDefaults& again = UserDefaults::relaunchStandardForTests();
    EXPECT_EQ(again.string("lastLoginAccount"), "张三");
    EXPECT_EQ(again.string("x"), pf::sanitizeUtf8("\xE5\xBC")) << "the invalid bytes read back replaced";
    EXPECT_EQ(again.integer("cut\xEF\xBF\xBD"), 7);
    // No file moved aside means that the archive decoded at relaunch, invalid text included.
    EXPECT_FALSE(pf::FileManager::exists(damagedName(again.file())));
}

// Builds lists inside lists, depth levels in all, with an empty list innermost: 1 gives "()", 2
// gives "(())". Each level is moved into the next, since an initializer list would copy the whole
// tree at every step. A depth of 0 also gives one empty list.
Value listsNestedDeep(std::size_t depth) {
    Value v = Value(pf::ValueList{});
    for (std::size_t i = 1; i < depth; ++i) {
        pf::ValueList around;
        around.push_back(std::move(v));
        v = Value(std::move(around));
    }
    return v;
}

TEST_F(UserDefaultsTest, AValueNestedTooDeepIsRefusedAndTheOtherKeysStay) {
    // The file is itself an object around the values and takes one level of the cap, so a value of
    // kMaxValueNesting levels no longer fits and one of a level less just does.
    const Value deep = listsNestedDeep(pf::kMaxValueNesting);
    const Value deepest = listsNestedDeep(pf::kMaxValueNesting - 1);
    UserDefaults& defaults = UserDefaults::standard();
    defaults.set("lastLoginAccount", "alice");
    defaults.set("deep", Value(1));
    // Refused at set, before anything is written; if it reached the file, the whole archive could
    // become unreadable and take the other keys with it.
    defaults.set("deep", deep);
    defaults.set("deepest", deepest);
    EXPECT_EQ(defaults.integer("deep"), 1) << "refused, the key keeps what it held";
    ASSERT_TRUE(defaults.synchronize());

    UserDefaults& again = UserDefaults::relaunchStandardForTests();
    EXPECT_EQ(again.string("lastLoginAccount"), "alice");
    EXPECT_EQ(again.integer("deep"), 1);
    EXPECT_EQ(again.object("deepest"), deepest) << "as deep as the file can hold";
    EXPECT_FALSE(pf::FileManager::exists(damagedName(again.file())));
}

TEST_F(UserDefaultsTest, ADamagedFileIsMovedAsideBesideTheOnesMovedBefore) {
    const auto file = dir.path() / "own.defaults";
    for (const std::string bytes : {"first", "second", "third"}) {
        put(file, bytes);
        // Opening alone moves the file aside, so the path is free again for the next round. The
        // store goes out of scope without a change and therefore writes nothing.
        UserDefaults store(file);
        EXPECT_TRUE(store.all().empty());
    }
    EXPECT_EQ(pf::FileManager::read(damagedName(file)), "first");
    EXPECT_EQ(pf::FileManager::read(damagedName(file, ".damaged-2")), "second");
    EXPECT_EQ(pf::FileManager::read(damagedName(file, ".damaged-3")), "third");
    EXPECT_FALSE(pf::FileManager::exists(file)) << "nothing written: no change was made";
}

TEST_F(UserDefaultsTest, TypedGettersConvertAsThePlatformDoes) {
    UserDefaults& d = UserDefaults::standard();
    d.set("one", "1");
    d.set("zero", "0");
    d.set("yes", "YES");
    d.set("num", 3);
    d.set("half", 2.5);
    d.set("list", Value::list({1}));
    // Text is read as a number from its start, so "YES" counts as 0 yet is true; 2.5 is cut to 2
    // and not rounded. A list converts to nothing and answers like an absent key.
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
    // Scalars are not turned into lists, bytes or dates; these getters want the stored kind
    // itself.
    EXPECT_FALSE(d.array("one"));
    EXPECT_FALSE(d.data("one"));
    EXPECT_FALSE(d.date("num"));
}

TEST_F(UserDefaultsTest, RemovingAndSettingNullDropTheKeyForGood) {
    UserDefaults& d = UserDefaults::standard();
    d.set("a", 1);
    d.set("b", 2);
    // Puts both keys into the file first, so that the removals have to reach the file and not
    // merely cancel pending changes.
    d.synchronize();
    d.remove("a");
    d.set("b", Value());
    pf::RunLoop::main().advance(0);
    // A crash exit, so that what is found was written by the loop turn above and not by the
    // relaunch.
    UserDefaults& after = UserDefaults::relaunchStandardForTests(UserDefaults::Exit::Crash);
    EXPECT_FALSE(after.object("a"));
    EXPECT_FALSE(after.object("b"));
}

TEST_F(UserDefaultsTest, PendingChangesAreWrittenWhenTheStoreCloses) {
    const auto file = dir.path() / "own.defaults";
    {
        // The end of this scope closes the store with its change still pending and its loop turn
        // not yet run.
        UserDefaults own(file);
        own.set("x", "y");
    }
    pf::RunLoop::main().advance(0);  // the cancelled flush must not touch the closed store
    EXPECT_EQ(UserDefaults(file).string("x"), "y");
}

}  // namespace
