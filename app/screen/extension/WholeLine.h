#pragma once
// Some screens give labels frames lower than their font's line (a 14-point figure in
// a 10-point calendar day, a 55-point total in 48 points): such a label stands out of its frame,
// centred where the frame is, so that its line is whole within it and sits where it did.
#include <cmath>

#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"

inline pf::ui::Rect wholeLineFrame(const pf::ui::Rect& frame, const pf::ui::Font& font) {
    const double line = std::ceil(font.lineHeight());
    if (line <= frame.size.height) return frame;
    return pf::ui::Rect(frame.origin.x, frame.origin.y - (line - frame.size.height) / 2, frame.size.width, line);
}
