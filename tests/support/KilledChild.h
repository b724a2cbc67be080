#pragma once
// A child process killed at a point of its progress: the child writes lines to a pipe; once the
// parent has read `count` of them it kills the child (SIGKILL), then reads what the child wrote
// before dying. For tests of what a kill leaves on the device.
#include <functional>
#include <string>
#include <vector>

namespace tc::test {

// `child` runs in the forked process with the pipe's write end and never returns. Each read waits
// at most `readLimitMs`. `ranUntilKilled` tells whether the child died by the kill.
std::vector<std::string> runAndKill(const std::function<void(int out)>& child, int count, bool& ranUntilKilled,
                                    int readLimitMs = 10000);

// One line to the parent; a child that cannot write ends at once.
void tellParent(int out, const std::string& line);

}  // namespace tc::test
