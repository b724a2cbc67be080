#pragma once
// The shell's screens lay themselves out smaller on phones whose screen is 480 points high.
#include "platform/ui/MainScreen.h"

inline bool isShortScreen() { return pf::ui::mainScreenBounds().size.height == 480; }
