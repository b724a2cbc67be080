#pragma once
// A mark of the process as it stands, which a child forked from it no longer matches: what a
// process keeps for itself alone (a nonce pool, an inotify queue) is let go in the child by
// comparing marks. glibc's getpid is a system call, and the marks are compared at every nonce
// drawn and every protected item read, so the mark is a count of forks that a fork handler keeps
// in each child; only where no handler could be registered is it the process id.
#include <cstdint>

namespace pf {

std::uint64_t processMark();

}  // namespace pf
