#pragma once
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace tc::test {

// Puts the main loop on the manual clock for the whole program.
class ManualClockEnvironment : public ::testing::Environment {
public:
    void SetUp() override;
};

// Has the default notification centre record every post for the whole program, for the tests
// that read what was posted.
class RecordedPostsEnvironment : public ::testing::Environment {
public:
    void SetUp() override;
};

// The source tree (for bundle/ and tests/fixtures/): TC_SOURCE_DIR, else the tree built from.
std::filesystem::path sourceDir();
std::filesystem::path fixture(const std::string& name);

// A fresh temporary folder removed at destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

private:
    std::filesystem::path path_;
};

// Stands in for a full disk while it lives: no file of the process grows past `bytes` (a write
// beyond fails with EFBIG, SIGXFSZ being ignored meanwhile); the limit and the signal's handling
// are as before once it goes.
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::uint64_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit before_{};
    sighandler_t handler_ = SIG_DFL;
};

// Stands in for a process that has spent its file descriptors while it lives: nothing can be
// opened (EMFILE), root included, while what is open stays usable; the limit is as before once it
// goes.
class NoFileDescriptors {
public:
    NoFileDescriptors();
    ~NoFileDescriptors();
    NoFileDescriptors(const NoFileDescriptors&) = delete;
    NoFileDescriptors& operator=(const NoFileDescriptors&) = delete;

private:
    rlimit before_{};
};

}  // namespace tc::test
