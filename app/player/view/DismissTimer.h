#pragma once
// The one-shot hiding timer of the player's bubbles: a later start only ever moves it later.
#include <functional>
#include <memory>

#include "platform/foundation/RunLoop.h"

namespace player {

// Schedules `fire` after the seconds when no timer is running; otherwise moves the running one to
// now + seconds when that is later than its fire time, and changes nothing else.
inline void startDismissTimer(std::shared_ptr<pf::Timer>& timer, double seconds, std::function<void()> fire) {
    pf::RunLoop& loop = pf::RunLoop::main();
    if (timer && timer->isValid()) {
        if (timer->fireDate() - loop.now() < seconds) timer->setFireDate(loop.now() + seconds);
        return;
    }
    timer = pf::Timer::scheduled(seconds, false, [fire = std::move(fire)](pf::Timer&) { fire(); });
}

}  // namespace player
