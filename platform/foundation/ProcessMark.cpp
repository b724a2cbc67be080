/*
 * The first call registers a child-side fork handler, once per process; each later fork then
 * raises the counter the child inherited, so child and parent read different numbers.
 */
#include "platform/foundation/ProcessMark.h"

#include <pthread.h>
#include <unistd.h>

#include <atomic>

namespace pf {
namespace {

std::atomic<std::uint64_t> forksSeen{0};

bool forksCounted() {
    static const bool registered =
        ::pthread_atfork(nullptr, nullptr, [] { forksSeen.fetch_add(1, std::memory_order_relaxed); }) == 0;
    return registered;
}

}  // namespace

std::uint64_t processMark() {
    if (forksCounted()) return forksSeen.load(std::memory_order_relaxed);
    return static_cast<std::uint64_t>(::getpid());
}

}  // namespace pf
