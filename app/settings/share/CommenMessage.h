#pragma once
// The small transient tip of the share sheet and the share panel: white text on a grey box near
// the bottom of the key window, faded out over 2.5 s and then removed. Tips shown in quick
// succession overlap; each is its own view.
#include <memory>
#include <string>

namespace pf::ui {
class View;
}

class CommenMessage {
public:
    static constexpr double kFadeSeconds = 2.5;

    // The tip's view on the key window (none without one).
    static std::shared_ptr<pf::ui::View> showTipMessage(const std::string& message);
};
