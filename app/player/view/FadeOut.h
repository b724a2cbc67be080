#pragma once
// The player's tips leave the same way: a 0.3 s fade (growing by 1.2 for the square tips) from
// wherever they are, ending hidden at full alpha and normal size, ready for the next showing.
#include <memory>

#include "platform/ui/Animation.h"
#include "platform/ui/View.h"

namespace player {

inline constexpr double kFadeDuration = 0.3;

inline void fadeOut(pf::ui::View& view, bool grow) {
    std::weak_ptr<pf::ui::View> weak = view.weak_from_this();
    pf::ui::animate(
        kFadeDuration, 0, pf::ui::BeginFromCurrentState,
        [&view, grow] {
            view.setAlpha(0);
            if (grow) view.setTransform(pf::ui::AffineTransform::scale(1.2, 1.2));
        },
        [weak](bool) {
            auto faded = weak.lock();
            if (!faded) return;
            faded->setTransform(pf::ui::AffineTransform::identity());
            faded->setHidden(true);
            faded->setAlpha(1);
        },
        &view);
}

}  // namespace player
