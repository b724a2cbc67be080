#include "platform/render/KeyboardPainter.h"

#include <algorithm>

#include "platform/render/Paint.h"

namespace pf::render {

using namespace pf::ui;

namespace {

const Color kPanel = Color::rgb255(209, 213, 219);
const Color kLetterKey = Color::whiteColor();
const Color kFunctionKey = Color::rgb255(172, 179, 188);

// One row of `count` letter keys of the top row's pitch, centred; `sideKeys` wide function keys at
// its ends (shift and delete on the third row).
void paintRow(cairo_t* cr, const Rect& row, int count, bool sideKeys) {
    const double pitch = row.width() / 10, gap = std::max(3.0, pitch * 0.2);
    const double left = row.x() + (row.width() - count * pitch) / 2;
    for (int i = 0; i < count; ++i)
        fillRect(cr, Rect(left + i * pitch + gap / 2, row.y(), pitch - gap, row.height()), kLetterKey, 4);
    if (!sideKeys) return;
    const double side = left - row.x() - gap;
    fillRect(cr, Rect(row.x() + gap / 2, row.y(), side - gap / 2, row.height()), kFunctionKey, 4);
    fillRect(cr, Rect(row.maxX() - side, row.y(), side - gap / 2, row.height()), kFunctionKey, 4);
}

}  // namespace

void paintKeyboard(cairo_t* cr, const Rect& frame) {
    fillRect(cr, frame, kPanel);
    const double rowPitch = frame.height() / 4, keyHeight = rowPitch * 0.78;
    const double top = frame.y() + (rowPitch - keyHeight) / 2;
    const double pitch = frame.width() / 10;
    for (int row = 0; row < 3; ++row)
        paintRow(cr, Rect(frame.x(), top + row * rowPitch, frame.width(), keyHeight), 10 - std::min(row, 1) - 2 * (row / 2),
                 row == 2);
    // The bottom row: the mode and globe keys, the space bar, the return key.
    const Rect bottom(frame.x(), top + 3 * rowPitch, frame.width(), keyHeight);
    const double gap = std::max(3.0, pitch * 0.2);
    fillRect(cr, Rect(bottom.x() + gap / 2, bottom.y(), 2.5 * pitch - gap, bottom.height()), kFunctionKey, 4);
    fillRect(cr, Rect(bottom.x() + 2.5 * pitch + gap / 2, bottom.y(), 5 * pitch - gap, bottom.height()), kLetterKey, 4);
    fillRect(cr, Rect(bottom.x() + 7.5 * pitch + gap / 2, bottom.y(), 2.5 * pitch - gap, bottom.height()), kFunctionKey, 4);
}

}  // namespace pf::render
