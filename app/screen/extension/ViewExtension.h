#pragma once
// The second set of frame accessors: the same operations as ViewFrameUtil (one implementation
// serves both names), and the main screen's size as the device is held.
#include "app/screen/extension/ViewFrameUtil.h"

namespace ViewExtension {

using ViewFrameUtil::height;
using ViewFrameUtil::left;
using ViewFrameUtil::orientationHeight;
using ViewFrameUtil::orientationWidth;
using ViewFrameUtil::screenFrame;
using ViewFrameUtil::screenViewX;
using ViewFrameUtil::screenViewY;
using ViewFrameUtil::screenX;
using ViewFrameUtil::screenY;
using ViewFrameUtil::setHeight;
using ViewFrameUtil::setLeft;
using ViewFrameUtil::setTop;
using ViewFrameUtil::setWidth;
using ViewFrameUtil::top;
using ViewFrameUtil::width;

// The main screen's bounds in whole points, sides swapped when the device is held in landscape
// (or, lying flat or unknown, when the status bar is). The view is not read.
pf::ui::Size screenSize(const pf::ui::View* view);
// size := value, origin kept.
void setScreenSize(pf::ui::View* view, pf::ui::Size size);

}  // namespace ViewExtension
