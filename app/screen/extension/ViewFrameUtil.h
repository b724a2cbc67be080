#pragma once
// Frame accessors of every view, its position on the screen and its orientation-aware sides.
// Every setter changes only what its name says and writes the whole frame (or centre) back.
// An absent view answers 0 and ignores setters.
#include "platform/ui/Geometry.h"

namespace pf::ui {
class View;
}

namespace ViewFrameUtil {

double left(const pf::ui::View* view);
void setLeft(pf::ui::View* view, double x);
double top(const pf::ui::View* view);
void setTop(pf::ui::View* view, double y);
// Origin + width; the setter moves the origin so the size is kept.
double right(const pf::ui::View* view);
void setRight(pf::ui::View* view, double right);
double bottom(const pf::ui::View* view);
void setBottom(pf::ui::View* view, double bottom);
double centerX(const pf::ui::View* view);
void setCenterX(pf::ui::View* view, double x);
double centerY(const pf::ui::View* view);
void setCenterY(pf::ui::View* view, double y);
double width(const pf::ui::View* view);
void setWidth(pf::ui::View* view, double width);
double height(const pf::ui::View* view);
void setHeight(pf::ui::View* view, double height);
pf::ui::Point origin(const pf::ui::View* view);
void setOrigin(pf::ui::View* view, pf::ui::Point origin);
pf::ui::Size size(const pf::ui::View* view);
void setSize(pf::ui::View* view, pf::ui::Size size);

// Sums of `left` / `top` over the view and every superview.
double screenX(const pf::ui::View* view);
double screenY(const pf::ui::View* view);
// The same, less the content offset of every scroll view in the chain (the view included).
double screenViewX(const pf::ui::View* view);
double screenViewY(const pf::ui::View* view);
pf::ui::Rect screenFrame(const pf::ui::View* view);
// Sums of `left` and `top` up to, not including, `other` (or to the top of the hierarchy).
pf::ui::Point offsetFromView(const pf::ui::View* view, const pf::ui::View* other);
// Width and height as the status bar's orientation shows them (swapped in landscape).
double orientationWidth(const pf::ui::View* view);
double orientationHeight(const pf::ui::View* view);

}  // namespace ViewFrameUtil
