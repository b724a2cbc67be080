/*
 * Runs pf::FileManager, pf::AppendingFile, pf::safeFileName and pf::AppPaths against real files in
 * a temporary folder. Many file tests lay out their starting files with put(), which itself goes
 * through createFolder and writeAtomically, so a fault in either shows up across the whole group.
 * The rename hook, the statistics source, the data root and TC_DATA_ROOT belong to the process and
 * not to a fixture object, so the two fixtures reset them in TearDown. Forked children, a file
 * size limit and raw system calls stand in for the failures and outside readers that plain calls
 * cannot show.
 */
#include "platform/foundation/FileManager.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/AppPaths.h"
#include "tests/support/TestEnv.h"

namespace {

namespace fs = std::filesystem;
using pf::FileManager;

// GoogleTest builds a new fixture object for each test, so each one starts with a TempDir of its
// own and may use plain names such as "a.txt" without meeting another test's files.
class FileManagerTest : public ::testing::Test {
protected:
    // Hooks are installed through static functions and outlive the fixture object; without the
    // reset, a hook that refuses the rename would make the writes of later tests fail.
    void TearDown() override { FileManager::resetForTests(); }
    fs::path at(const std::string& name) const { return dir.path() / name; }
    // Makes the parent folder first because writeAtomically does not. A failed ASSERT leaves only
    // this helper, not the test that called it, so the test goes on and fails again where it needs
    // the file.
    void put(const std::string& name, const std::string& bytes) const {
        ASSERT_TRUE(FileManager::createFolder(at(name).parent_path()));
        ASSERT_TRUE(FileManager::writeAtomically(at(name), bytes));
    }
    tc::test::TempDir dir;
};

TEST_F(FileManagerTest, WritesReadsAndReplacesAtomicallyWithTheAskedMode) {
    put("a.txt", "first");
    // The file already stands with the default mode; the replacement must carry the mode asked for
    // here instead of taking over the old one.
    ASSERT_TRUE(FileManager::writeAtomically(at("a.txt"), "second", 0600));
    EXPECT_EQ(FileManager::read(at("a.txt")), "second");
    struct stat st {};
    ASSERT_EQ(::stat(at("a.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // list() also gives names that start with a dot, so a temporary file left beside the target
    // would appear here.
    EXPECT_EQ(FileManager::list(dir.path()), std::vector<std::string>{"a.txt"}) << "no temporary file is left";
    // A missing parent folder makes the write fail; it is not created on the way.
    EXPECT_FALSE(FileManager::writeAtomically(at("missing/a.txt"), "x"));
}

TEST_F(FileManagerTest, AWriteStoppedBeforeTheRenameLeavesTheOldFile) {
    put("a.txt", "old");
    fs::path leftover;
    // The hook runs once the temporary file is written; returning false ends the write there, as
    // if the process had died before the rename.
    FileManager::setBeforeRenameHookForTests([&](const fs::path& temporary, const fs::path&) {
        leftover = temporary;
        return false;
    });
    pf::FileResult result = FileManager::writeAtomically(at("a.txt"), "new");
    EXPECT_FALSE(result);
    EXPECT_FALSE(result.error.empty());
    EXPECT_EQ(FileManager::read(at("a.txt")), "old");
    EXPECT_EQ(FileManager::read(leftover), "new") << "the temporary file was fully written";
}

// Forked processes draw names of their own: one killed in mid-write (its temporary file left
// where the rename would have taken it) does not make the next one's write fail.
TEST_F(FileManagerTest, AForkedProcessDoesNotDrawTheTemporaryNameItsSiblingLeft) {
    put("a.txt", "old");
    // Runs the work in a forked child and brings its answer back as the exit status, 0 for true. A
    // child ended by a signal did not exit normally, so it counts as false too.
    auto inChild = [](const std::function<bool()>& work) {
        // Output still in the stdio buffers would be copied into the child and could be printed
        // twice.
        std::fflush(nullptr);
        const pid_t child = ::fork();
        // _exit ends the child at once, so it neither runs the rest of the test nor destroys its
        // copy of the fixture, whose folder the parent still uses.
        if (child == 0) ::_exit(work() ? 0 : 1);
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
    // The hook is set in the child's own memory, so it is gone with that child and the next write
    // runs without it. The work negates the result because this write is meant to fail.
    ASSERT_TRUE(inChild([&] {
        FileManager::setBeforeRenameHookForTests([](const fs::path&, const fs::path&) { return false; });
        return !FileManager::writeAtomically(at("a.txt"), "torn");
    }));
    // Both children start from the same parent state, so a temporary name drawn from inherited
    // state alone, such as a counter, would come out the same in both and collide with the
    // leftover.
    EXPECT_TRUE(inChild([&] { return static_cast<bool>(FileManager::writeAtomically(at("a.txt"), "new")); }));
    EXPECT_EQ(FileManager::read(at("a.txt")), "new");
}

TEST_F(FileManagerTest, LeftoverSweepsTakeOnlyTemporariesOfAtomicWrites) {
    // A temporary has a leading dot, the target's name, ".tmp-" and then one or more digits up to
    // the end. Just the first two names fit: "c.tmp-5" has no leading dot, ".a.txt.tmp-" no
    // digits, and ".a.txt.tmp-12x" a letter after them.
    for (const char* name : {".a.txt.tmp-123", ".b.txt.tmp-9", "a.txt", ".a.txt.tmp-", ".a.txt.tmp-12x", "c.tmp-5", ".a.txt"})
        put(name, "x");
    // With a file name given, the sweep takes that file's temporaries alone. The one of a.txt is
    // therefore still there for the next call, which covers the whole folder and again counts 1.
    EXPECT_EQ(FileManager::removeTemporaryLeftovers(dir.path(), "b.txt"), 1u);
    EXPECT_EQ(FileManager::removeTemporaryLeftovers(dir.path()), 1u);
    EXPECT_EQ(FileManager::list(dir.path()),
              (std::vector<std::string>{".a.txt", ".a.txt.tmp-", ".a.txt.tmp-12x", "a.txt", "c.tmp-5"}));
    EXPECT_EQ(FileManager::removeTemporaryLeftovers(at("missing")), 0u);
}

TEST_F(FileManagerTest, CreatesMovesCopiesAndRemovesWithErrorTexts) {
    put("tree/one/a.bin", std::string(100, 'a'));
    put("tree/one/two/b.bin", std::string(250, 'b'));
    EXPECT_TRUE(FileManager::isFolder(at("tree/one")));
    EXPECT_FALSE(FileManager::isFolder(at("tree/one/a.bin")));
    EXPECT_TRUE(FileManager::exists(at("tree/one/a.bin")));

    ASSERT_TRUE(FileManager::copy(at("tree"), at("copy")));
    EXPECT_EQ(FileManager::read(at("copy/one/two/b.bin")), std::string(250, 'b'));
    EXPECT_FALSE(FileManager::copy(at("tree"), at("copy"))) << "an existing destination is kept";

    ASSERT_TRUE(FileManager::move(at("copy"), at("moved")));
    EXPECT_FALSE(FileManager::exists(at("copy")));
    // The 100 bytes of a.bin and the 250 of two/b.bin make 350: the sum reaches into subfolders
    // and counts nothing for the folders themselves.
    EXPECT_EQ(FileManager::folderSize(at("moved")), 350u);

    ASSERT_TRUE(FileManager::remove(at("moved")));
    EXPECT_FALSE(FileManager::exists(at("moved")));
    // Removing what is not there is a failure, and its error text names the path.
    pf::FileResult again = FileManager::remove(at("moved"));
    EXPECT_FALSE(again);
    EXPECT_NE(again.error.find("moved"), std::string::npos);
    EXPECT_FALSE(FileManager::move(at("nothing"), at("else")));
}

TEST_F(FileManagerTest, ReadsWholeFilesWhateverSizeTheyTell) {
    put("empty", "");
    // An empty file gives an empty text, while a missing one gives no text at all; callers can
    // tell the two apart.
    EXPECT_EQ(FileManager::read(at("empty")), "");
    const std::string big(70000, 'x');
    put("big", big);
    EXPECT_EQ(FileManager::read(at("big")), big);
    EXPECT_FALSE(FileManager::read(at("missing")));
    EXPECT_FALSE(FileManager::read(dir.path())) << "a folder reads as nothing";
    // Files of the process file system tell a size of 0 and still hold text.
    EXPECT_NE(FileManager::read("/proc/self/status").value_or("").find("Pid:"), std::string::npos);
}

// Stores tell "nothing kept yet" from "kept but not readable now" by the reason a read gives.
TEST_F(FileManagerTest, AFailedReadTellsWhy) {
    put("kept", "bytes");
    // Starts with an error already set, so the check after the read shows that success clears it.
    std::error_code error = std::make_error_code(std::errc::io_error);
    EXPECT_EQ(FileManager::read(at("kept"), error), "bytes");
    EXPECT_FALSE(error) << "a read that succeeds clears an earlier failure";
    EXPECT_FALSE(FileManager::read(at("missing"), error));
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
    EXPECT_FALSE(FileManager::read(dir.path(), error));
    EXPECT_EQ(error, std::errc::is_a_directory);
    // The path leads through a regular file, so nothing can exist below it. Reporting this as a
    // missing file would let a store believe that nothing had been kept yet.
    EXPECT_FALSE(FileManager::read(at("kept") / "below", error));
    EXPECT_EQ(error, std::errc::not_a_directory) << "not taken for a missing file";
}

// A kept-open file goes on appending to whatever file stands at its path: one removed, replaced
// by a rename or cut short meanwhile is opened anew or begun again, never written unseen.
TEST_F(FileManagerTest, AnAppendingFileFollowsTheFileAtItsPath) {
    const fs::path log = at("log");
    pf::AppendingFile file(log);
    // "H:" is the start that a file gets when it is begun, not with each append: "a" and then "b"
    // give "H:ab". The false asks for an append that is not durable.
    auto append = [&](std::string_view bytes) { ASSERT_TRUE(file.append(bytes, 0600, false, "H:")); };
    append("a");
    append("b");
    EXPECT_EQ(FileManager::read(log), "H:ab");
    struct stat st {};
    ASSERT_EQ(::stat(log.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    ASSERT_TRUE(FileManager::remove(log));
    append("c");
    EXPECT_EQ(FileManager::read(log), "H:c") << "a removed file is made again";
    // The rename puts a different file at the path, while a descriptor kept from before would
    // still lead to the old one. The new file already has content, so "H:" is not written a second
    // time.
    ASSERT_TRUE(FileManager::writeAtomically(log, "H:xyz", 0600));
    append("d");
    EXPECT_EQ(FileManager::read(log), "H:xyzd") << "a replaced file takes the appends";
    // Three bytes leave "H:x", which still holds the whole start, so the append simply follows.
    ASSERT_TRUE(FileManager::truncate(log, 3));
    append("e");
    EXPECT_EQ(FileManager::read(log), "H:xe");
    // One byte leaves "H", shorter than the two bytes of the start. Appending to it would give
    // "Hf", so the file is begun again as "H:f".
    ASSERT_TRUE(FileManager::truncate(log, 1));
    ASSERT_TRUE(file.append("f", 0600, true, "H:"));
    EXPECT_EQ(FileManager::read(log), "H:f") << "a file cut inside its start is begun again";

    ASSERT_TRUE(FileManager::remove(dir.path()));
    EXPECT_FALSE(file.append("g", 0600, false, "H:")) << "no folder to make it in";
    ASSERT_TRUE(FileManager::createFolder(dir.path()));
    // The same object recovers from a failed append once the folder is back; it need not be made
    // anew.
    append("h");
    EXPECT_EQ(FileManager::read(log), "H:h");
}

// An append that the disk has no room for leaves the file as it was, whether it added to the
// file or began it: what is appended once there is room again follows what stood before.
TEST_F(FileManagerTest, AnAppendThatDoesNotFitLeavesNoPartOfItBehind) {
    const fs::path log = at("log");
    pf::AppendingFile kept(log);
    using Append = std::function<pf::FileResult(std::string_view, bool)>;
    // Gives the one-shot append and the kept-open file the same signature, so both go through the
    // same rounds, each on an empty and on a begun file, durable and not.
    const std::vector<std::pair<const char*, Append>> appenders{
        {"FileManager::append", [&](std::string_view bytes, bool durable) {
             return FileManager::append(log, bytes, 0600, durable, "H:");
         }},
        {"AppendingFile", [&](std::string_view bytes, bool durable) { return kept.append(bytes, 0600, durable, "H:"); }},
    };
    for (const auto& [name, append] : appenders)
        for (const std::string before : {"", "H:ab"})
            for (bool durable : {false, true}) {
                SCOPED_TRACE(std::string(name) + " after \"" + before + "\"" + (durable ? ", durable" : ""));
                // Puts the starting content back for each round, so no round depends on what the
                // one before it left.
                ASSERT_TRUE(FileManager::writeAtomically(log, before, 0600));
                {
                    // Leaves room for three more bytes, so a part of the append can reach the file
                    // before the limit stops it. After "H:ab" the limit is 7 bytes where 10 are
                    // needed; after "" it is 3 where "H:cdefgh" needs 8. The limit lasts until the
                    // end of this block.
                    tc::test::FileSizeLimit full(before.size() + 3);
                    EXPECT_FALSE(append("cdefgh", durable));
                }
                EXPECT_EQ(FileManager::read(log), before);
                ASSERT_TRUE(append("i", durable));
                // An empty file gets its start with the first append that succeeds, giving "H:i";
                // a begun one gives "H:abi".
                EXPECT_EQ(FileManager::read(log), (before.empty() ? "H:" : before) + "i");
            }
}

TEST_F(FileManagerTest, SizesListsAndDisplayNames) {
    put("f/a.txt", "12345");
    put("f/b.txt", "");
    ASSERT_TRUE(FileManager::createFolder(at("f/sub")));
    EXPECT_EQ(FileManager::size(at("f/a.txt")), 5u);
    EXPECT_FALSE(FileManager::size(at("f/sub")));
    EXPECT_FALSE(FileManager::size(at("f/none")));
    // Seeking gives 0 for a missing file as well as for an empty one; size() is the call that
    // tells them apart.
    EXPECT_EQ(FileManager::sizeBySeeking(at("f/a.txt")), 5);
    EXPECT_EQ(FileManager::sizeBySeeking(at("f/none")), 0);
    EXPECT_EQ(FileManager::folderSize(at("none")), 0u);
    // Names come sorted, with folders among the files and without what lies inside them.
    EXPECT_EQ(FileManager::list(at("f")), (std::vector<std::string>{"a.txt", "b.txt", "sub"}));
    EXPECT_TRUE(FileManager::list(at("none")).empty());

    EXPECT_EQ(FileManager::displayName("/a/b/c.pdf"), "c.pdf");
    EXPECT_EQ(FileManager::displayName("/a/b/"), "b");
    EXPECT_EQ(FileManager::displayName("/"), "/");
    EXPECT_EQ(FileManager::componentDisplayNames("/var/mobile/x.txt"),
              (std::vector<std::string>{"/", "var", "mobile", "x.txt"}));
}

TEST_F(FileManagerTest, FileSystemStatisticsAreRealUnlessATestSuppliesThem) {
    auto real = FileManager::fileSystemStats(dir.path());
    ASSERT_TRUE(real);
    EXPECT_GT(real->blockSize, 0u);
    EXPECT_GE(real->totalBlocks, real->freeBlocks);
    EXPECT_FALSE(FileManager::fileSystemStats(at("does/not/exist")));

    // The source takes the place of the real statistics for every path: where it gives nothing,
    // the call fails and does not fall back to the real file system.
    FileManager::setStatsSourceForTests([](const fs::path& path) -> std::optional<pf::FileSystemStats> {
        if (path != "/var") return std::nullopt;
        return pf::FileSystemStats{4096, 1000, 5000};
    });
    auto injected = FileManager::fileSystemStats("/var");
    ASSERT_TRUE(injected);
    // 4096 times 1000 free blocks is 4096000; taking the 5000 total blocks by mistake would give
    // 20480000.
    EXPECT_EQ(injected->blockSize * injected->freeBlocks, 4096000u);
    EXPECT_FALSE(FileManager::fileSystemStats("/other"));
}

TEST_F(FileManagerTest, BackupExclusionAttributeIsStoredInTheUserNameSpace) {
    put("movie.mp4", "data");
    // Probes with an attribute of another name first, since some file systems refuse user
    // attributes; GTEST_SKIP then leaves the test.
    if (!FileManager::setExtendedAttribute(at("movie.mp4"), "tc.probe", {0})) {
        GTEST_SKIP() << "this file system keeps no user attributes";
    }
    EXPECT_FALSE(FileManager::extendedAttribute(at("movie.mp4"), "com.apple.MobileBackup"));
    ASSERT_TRUE(FileManager::setExtendedAttribute(at("movie.mp4"), "com.apple.MobileBackup", {1}));
    EXPECT_EQ(FileManager::extendedAttribute(at("movie.mp4"), "com.apple.MobileBackup"), pf::Bytes{1});
    char raw = 0;
    // Reads past FileManager to see the stored name: Linux keeps attributes of ordinary programs
    // under "user.", which the setter adds and the getter hides. The result 1 is the length of the
    // value.
    EXPECT_EQ(::getxattr(at("movie.mp4").c_str(), "user.com.apple.MobileBackup", &raw, 1), 1);
    EXPECT_FALSE(FileManager::setExtendedAttribute(at("none"), "com.apple.MobileBackup", {1}));
}

TEST(SafeFileName, KeepsPlainNamesAndConfinesEverythingElseToOneComponent) {
    EXPECT_EQ(pf::safeFileName("alice"), "alice");
    EXPECT_EQ(pf::safeFileName("lesson-1_a@2x.png"), "lesson-1_a@2x.png");

    // The last text is given its length of 3, since otherwise it would end at its null character
    // and become plain "a".
    const std::string outside[] = {"../../etc/passwd", "a/b", "..", ".", "", ".hidden", "张三", "a b.pdf",
                                   std::string(300, 'x'), std::string("a\0b", 3)};
    std::set<std::string> seen;
    for (const std::string& text : outside) {
        const std::string name = pf::safeFileName(text);
        EXPECT_EQ(name.find('/'), std::string::npos) << name;
        EXPECT_FALSE(name.empty());
        EXPECT_NE(name.front(), '.') << name;
        EXPECT_EQ(name.find('\0'), std::string::npos);
        EXPECT_LE(name.size(), 120u);
        EXPECT_EQ(pf::safeFileName(text), name) << "stable";
        // insert() reports false for a name already seen, so two texts mapped to one file name
        // fail here.
        EXPECT_TRUE(seen.insert(name).second) << "two texts share " << name;
    }
    // Replacing the slash alone would turn "a/b" into "a_b", a plain name that is kept as it is,
    // and the two would share a file.
    EXPECT_NE(pf::safeFileName("a/b"), pf::safeFileName("a_b"));
    EXPECT_TRUE(pf::safeFileName("a b.pdf").ends_with(".pdf"));
    // Each of the six characters in "../../" becomes an underscore, as does the slash after "etc";
    // the part after the dash keeps the name apart from others that clean up alike.
    EXPECT_TRUE(pf::safeFileName("../../etc/passwd").starts_with("______etc_passwd-"));
}

class AppPathsTest : public ::testing::Test {
protected:
    // The environment and the configured root are shared by the whole process, so both are put
    // back for the tests that follow.
    void TearDown() override {
        unsetenv("TC_DATA_ROOT");
        pf::AppPaths::resetForTests();
    }
    tc::test::TempDir dir;
};

TEST_F(AppPathsTest, RootComesFromTheOptionThenTheEnvironment) {
    const std::string fromEnv = (dir.path() / "env").string();
    const std::string fromOption = (dir.path() / "option").string();
    setenv("TC_DATA_ROOT", fromEnv.c_str(), 1);

    const char* withOption[] = {"client", "--data-root", fromOption.c_str()};
    pf::AppPaths::configure(3, withOption);
    EXPECT_EQ(pf::AppPaths::root(), fromOption);

    const std::string joined = "--data-root=" + fromOption + "2";
    const char* withJoined[] = {"client", joined.c_str()};
    pf::AppPaths::configure(2, withJoined);
    EXPECT_EQ(pf::AppPaths::root(), fromOption + "2");

    // Each configure() starts afresh: the option of the earlier calls is not remembered, and the
    // environment set above decides.
    const char* without[] = {"client"};
    pf::AppPaths::configure(1, without);
    EXPECT_EQ(pf::AppPaths::root(), fromEnv);
    // Nothing in this test creates these folders, so they must have been made by the time their
    // paths are returned.
    for (const fs::path& folder :
         {pf::AppPaths::documents(), pf::AppPaths::library(), pf::AppPaths::caches(), pf::AppPaths::tmp()})
        EXPECT_TRUE(FileManager::isFolder(folder)) << folder;
    EXPECT_EQ(pf::AppPaths::caches(), fs::path(fromEnv) / "Library" / "Caches");
}

TEST_F(AppPathsTest, RootRelativePathsRebaseOntoANewRoot) {
    pf::AppPaths::setRoot(dir.path() / "old");
    auto relative = pf::AppPaths::relativeToRoot(pf::AppPaths::caches() / "MyDownload" / "7_a.mp4");
    ASSERT_TRUE(relative);
    EXPECT_EQ(*relative, "Library/Caches/MyDownload/7_a.mp4");
    EXPECT_FALSE(pf::AppPaths::relativeToRoot("/etc/passwd"));

    // A path kept relative to the root still finds its file after the data has moved; an absolute
    // one would go on pointing into "old".
    pf::AppPaths::setRoot(dir.path() / "new");
    EXPECT_EQ(pf::AppPaths::fromRootRelative(*relative), pf::AppPaths::caches() / "MyDownload" / "7_a.mp4");
    EXPECT_FALSE(pf::AppPaths::fromRootRelative("../outside"));
    // Begins inside the root but climbs out: the first ".." returns to the root and the second
    // goes above it. Looking at the first component alone would let it through.
    EXPECT_FALSE(pf::AppPaths::fromRootRelative("Documents/../../outside"));
    // Joining an absolute path with fs::path's "/" drops the left side, so without this refusal
    // the result would be "/etc/passwd" itself.
    EXPECT_FALSE(pf::AppPaths::fromRootRelative("/etc/passwd"));
}

}  // namespace
