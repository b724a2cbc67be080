#pragma once
// A fresh app root, user defaults and shared state for the shell's tests.
#include <gtest/gtest.h>

#include "tests/support/TestEnv.h"

namespace shell_test {

class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    tc::test::TempDir root;
};

}  // namespace shell_test
