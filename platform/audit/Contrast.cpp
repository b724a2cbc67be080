/*
 * Measures how far two colours stand apart in luminance. The ratio ignores alpha, so a translucent
 * colour has to be laid on its background with composite before it is compared.
 */
#include "platform/audit/Contrast.h"

#include <algorithm>
#include <cmath>

namespace pf::audit {

namespace {

// Undoes the sRGB curve of a channel from 0 to 1, since the luminance weights hold for linear
// light only.
double linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

}  // namespace

double relativeLuminance(const ui::Color& color) {
    return 0.2126 * linear(color.r) + 0.7152 * linear(color.g) + 0.0722 * linear(color.b);
}

double contrastRatio(const ui::Color& a, const ui::Color& b) {
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    // Putting the lighter one on top makes the argument order irrelevant; the 0.05 keeps black
    // from dividing by zero.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

ui::Color composite(const ui::Color& over, const ui::Color& under) {
    const double a = std::clamp(over.a, 0.0, 1.0);
    return ui::Color::rgba(over.r * a + under.r * (1 - a), over.g * a + under.g * (1 - a),
                           over.b * a + under.b * (1 - a));
}

}  // namespace pf::audit
