#pragma once
// What both player guides are drawn with: a dark cover over the whole screen that any tap hides,
// white 15-point labels, bundle images at their own size and the "我知道了" button at the bottom.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace player_guide {

// The cover, added on top of the host; `hide` runs on a tap anywhere and on "我知道了".
std::shared_ptr<pf::ui::View> cover(pf::ui::View& host, std::function<void()> hide);
std::shared_ptr<pf::ui::ImageView> image(pf::ui::View& cover, const std::string& name, double x, double y);
std::shared_ptr<pf::ui::Label> label(pf::ui::View& cover, const std::string& text, pf::ui::Rect frame,
                                     pf::ui::TextAlignment alignment);

}  // namespace player_guide
