// Every test program starts on the manual clock: nothing waits on the real one.
#include <gtest/gtest.h>

#include "tests/support/TestEnv.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new tc::test::ManualClockEnvironment());
    return RUN_ALL_TESTS();
}
