/*
 * Changes files in a temporary folder and checks what pf::FolderWatch::take() then reports. Each
 * take() hands over what has happened since the one before, so the order of changes and calls
 * matters throughout. A result tells whether the folder is being watched, which names changed, and
 * through `all` whether anything may have changed because the watch has a gap.
 */
#include "platform/foundation/FolderWatch.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/foundation/FileManager.h"
#include "tests/support/TestEnv.h"

namespace {

namespace fs = std::filesystem;
using pf::FileManager;
using pf::FolderWatch;

bool names(const FolderWatch::Changes& changes, const std::string& file) {
    return std::find(changes.names.begin(), changes.names.end(), file) != changes.names.end();
}

TEST(FolderWatch, ReportsEachWayAFileChangesByName) {
    tc::test::TempDir dir;
    const fs::path folder = dir.path();
    ASSERT_TRUE(FileManager::writeAtomically(folder / "kept", "k", 0600));
    FolderWatch watch(folder);
    FolderWatch::Changes first = watch.take();
    EXPECT_TRUE(first.watching);
    EXPECT_TRUE(first.all) << "what came before the watch is unknown";
    EXPECT_TRUE(watch.take().names.empty()) << "nothing changed since";

    // The cases run in order on one watch and build on each other: "a" is made, then replaced, and
    // removed last.
    const struct {
        const char* what;
        const char* file;
        std::function<void()> change;
    } cases[] = {
        {"made", "a", [&] { FileManager::writeAtomically(folder / "a", "1", 0600); }},
        {"replaced by a rename", "a", [&] { FileManager::writeAtomically(folder / "a", "2", 0600); }},
        {"written in place", "kept", [&] { std::ofstream(folder / "kept", std::ios::binary | std::ios::in) << "x"; }},
        {"removed", "a", [&] { fs::remove(folder / "a"); }},
    };
    for (const auto& c : cases) {
        c.change();
        FolderWatch::Changes changes = watch.take();
        EXPECT_TRUE(changes.watching) << c.what;
        EXPECT_FALSE(changes.all) << c.what;
        EXPECT_TRUE(names(changes, c.file)) << c.what;
    }
}

TEST(FolderWatch, AFolderRemovedEndsTheWatchAndOneMadeAgainStartsIt) {
    tc::test::TempDir dir;
    const fs::path folder = dir.path() / "watched";
    FolderWatch watch(folder);
    EXPECT_FALSE(watch.take().watching) << "no folder to watch yet";
    fs::create_directories(folder);
    EXPECT_TRUE(watch.take().watching);
    fs::remove_all(folder);
    // Besides ending the watch, the removal sets `all`, since every file known before is now in
    // doubt.
    FolderWatch::Changes ended = watch.take();
    EXPECT_FALSE(ended.watching);
    EXPECT_TRUE(ended.all);
    fs::create_directories(folder);
    FolderWatch::Changes again = watch.take();
    EXPECT_TRUE(again.watching);
    EXPECT_TRUE(again.all);
    // A named change shows that the second watch really follows the new folder and does not merely
    // claim to.
    ASSERT_TRUE(FileManager::writeAtomically(folder / "b", "1", 0600));
    EXPECT_TRUE(names(watch.take(), "b"));
}

// A forked child that asks for changes must not take them from the parent's queue, which it
// shares until it watches on its own.
TEST(FolderWatch, AForkedChildLeavesTheParentsChangesToIt) {
    tc::test::TempDir dir;
    FolderWatch watch(dir.path());
    ASSERT_TRUE(watch.take().watching);
    ASSERT_TRUE(FileManager::writeAtomically(dir.path() / "a", "1", 0600));
    pid_t child = ::fork();
    if (child == 0) {
        watch.take();
        ::_exit(0);
    }
    // The child must have finished its take() before the parent asks; otherwise the parent could
    // get the change first and the test would prove nothing.
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(names(watch.take(), "a"));
}

}  // namespace
