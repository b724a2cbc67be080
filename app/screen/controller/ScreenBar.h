#pragma once
// The plain bar most pushed screens start with: a white page, a title and the back button
// (tag 1, which the base answers by popping the screen).
#include <string>

class BaseViewController;

namespace ScreenBar {

void showTitleWithBack(BaseViewController& screen, const std::string& title);

}  // namespace ScreenBar
