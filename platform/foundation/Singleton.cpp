#include "platform/foundation/Singleton.h"

#include <thread>

namespace pf::detail {

namespace {
// Taken while static objects are made, before main runs: on the process's main thread.
const std::thread::id mainThread = std::this_thread::get_id();
}  // namespace

// Static objects made before this one run on the main thread too, and find it still unset.
bool onMainThread() { return mainThread == std::thread::id() || std::this_thread::get_id() == mainThread; }

}  // namespace pf::detail
