#pragma once
// Contrast between two colours as the accessibility guidelines measure it: (L1 + 0.05) / (L2 + 0.05)
// of their relative luminances, from 1 (the same) to 21 (black on white).
#include "platform/ui/Color.h"

namespace pf::audit {

double relativeLuminance(const ui::Color& color);
double contrastRatio(const ui::Color& a, const ui::Color& b);
// `over` laid on an opaque `under` at its alpha.
ui::Color composite(const ui::Color& over, const ui::Color& under);

}  // namespace pf::audit
