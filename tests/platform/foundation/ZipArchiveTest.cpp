/*
 * Unpacks fixture archives below a temporary folder and checks both the returned result and what
 * reached the disk. A refused archive has to leave its target without the files looked for, and
 * the places around the target are looked at too.
 */
#include "platform/foundation/ZipArchive.h"

#include <gtest/gtest.h>

#include "tests/support/TestEnv.h"

namespace {

namespace fs = std::filesystem;
using pf::FileManager;
using pf::ZipArchive;

class ZipArchiveTest : public ::testing::Test {
protected:
    fs::path into() const { return dir.path() / "out"; }
    tc::test::TempDir dir;
};

TEST_F(ZipArchiveTest, UnpacksFilesAndFoldersOverwritingWhatIsThere) {
    // A stale file is put there first, so the read afterwards proves replacement and not just
    // creation.
    ASSERT_TRUE(FileManager::createFolder(into()));
    ASSERT_TRUE(FileManager::writeAtomically(into() / "index.html", "stale"));
    pf::FileResult result = ZipArchive::unpack(tc::test::fixture("zip/package.zip"), into());
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(FileManager::read(into() / "index.html"), "<p>lesson</p>");
    EXPECT_EQ(FileManager::read(into() / "images/a.txt"), "picture");
}

// Archives come from the network: none of these may write anything, inside the folder or out.
TEST_F(ZipArchiveTest, RefusesEscapingNamesAndLinksAsAWhole) {
    const char* hostile[] = {"zip/dotdot.zip", "zip/absolute.zip", "zip/nested-dotdot.zip", "zip/symlink.zip"};
    for (const char* name : hostile) {
        // Two levels below the temporary folder: a name going up one step would land in sub/x, one
        // going up two steps in x, and both are looked at after the loop. Each archive has a
        // folder of its own, so one cannot leave files that count against another.
        const fs::path folder = dir.path() / "sub" / fs::path(name).stem();
        pf::FileResult result = ZipArchive::unpack(tc::test::fixture(name), folder);
        EXPECT_FALSE(result) << name;
        EXPECT_FALSE(result.error.empty()) << name;
        EXPECT_FALSE(FileManager::exists(folder / "ok.txt")) << name;
        EXPECT_FALSE(FileManager::exists(folder / "link")) << name;
    }
    EXPECT_FALSE(FileManager::exists(dir.path() / "sub" / "x"));
    EXPECT_FALSE(FileManager::exists(dir.path() / "x"));
    EXPECT_FALSE(FileManager::exists("/tmp/tc-zip-absolute-x"));
}

TEST_F(ZipArchiveTest, DoesNotWriteThroughALinkAlreadyInTheFolder) {
    ASSERT_TRUE(FileManager::createFolder(into()));
    ASSERT_TRUE(FileManager::createFolder(dir.path() / "elsewhere"));
    // The package has an entry images/a.txt, so following this link would put a.txt into
    // "elsewhere", outside the target.
    fs::create_directory_symlink(dir.path() / "elsewhere", into() / "images");
    EXPECT_FALSE(ZipArchive::unpack(tc::test::fixture("zip/package.zip"), into()));
    EXPECT_FALSE(FileManager::exists(dir.path() / "elsewhere" / "a.txt"));
}

TEST_F(ZipArchiveTest, WhatIsNotAnArchiveFails) {
    // Starts with the letters PK as a zip does, so a look at those two bytes alone would take it
    // for an archive.
    ASSERT_TRUE(FileManager::writeAtomically(dir.path() / "fake.zip", "PK not really"));
    EXPECT_FALSE(ZipArchive::unpack(dir.path() / "fake.zip", into()));
    EXPECT_FALSE(ZipArchive::unpack(dir.path() / "missing.zip", into()));
}

}  // namespace
