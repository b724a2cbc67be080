#pragma once
// Screen tests can leave a picture of what they show: with TC_SHOTS_DIR set, shot() draws the
// view (a window as the whole screen) into <TC_SHOTS_DIR>/<name>.png; without it, nothing.
#include <string>

namespace pf::ui {
class View;
}

namespace tc::test {

// Answers whether a file was written. Other characters of the name than letters, digits, '-' and '_' become '_'.
bool shot(pf::ui::View& view, const std::string& name);

}  // namespace tc::test
