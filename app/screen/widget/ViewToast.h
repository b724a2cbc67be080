#pragma once
// The top banner beside the toast operations of every view: a dark strip just under the
// navigation bar that fades in over 0.2 s, stays 3 s, fades out over 0.2 s and removes itself.
#include <optional>
#include <string>

namespace pf::ui {
class View;
}

namespace ViewToast {

inline constexpr double kFadeInDuration = 0.2;
inline constexpr double kHoldDuration = 3;
inline constexpr double kFadeOutDuration = 0.2;

// Each call lays its own banner over the target view; an absent message leaves the label empty.
void makeTopSystemToast(pf::ui::View* target, const std::optional<std::string>& message);

}  // namespace ViewToast
