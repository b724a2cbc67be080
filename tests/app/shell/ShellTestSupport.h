#pragma once
// The shell's tests start from the test world: a fresh app root, user defaults and shared state.
#include "tests/support/world/TestWorld.h"

namespace shell_test {

class ShellFixture : public tc::test::TestWorld {};

}  // namespace shell_test
