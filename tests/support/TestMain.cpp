// Every test program starts on the manual clock, so nothing waits on the real one, and with the
// default notification centre recording what is posted.
#include <gtest/gtest.h>

#include "tests/support/TestEnv.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new tc::test::ManualClockEnvironment());
    ::testing::AddGlobalTestEnvironment(new tc::test::RecordedPostsEnvironment());
    return RUN_ALL_TESTS();
}
