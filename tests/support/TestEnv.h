#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace tc::test {

// Puts the main loop on the manual clock for the whole program.
class ManualClockEnvironment : public ::testing::Environment {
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

}  // namespace tc::test
