// The contrast check: a text's colour against what the picture shows under its lines.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <unordered_map>

#include "platform/audit/AuditChecks.h"
#include "platform/audit/Contrast.h"
#include "platform/audit/ShownText.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace pf::audit {

namespace {

std::uint32_t packed(const ui::Rgba& p) { return std::uint32_t(p.r) << 16 | std::uint32_t(p.g) << 8 | p.b; }

ui::Color unpacked(std::uint32_t rgb) { return ui::Color::hex(rgb); }

bool near(std::uint32_t a, std::uint32_t b) {
    for (int shift : {0, 8, 16})
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 3) return false;
    return true;
}

// What is drawn under the text: the colour most of its line boxes show apart from the letters'
// solid parts (`ink`, when the text is opaque). Where nearly every pixel is the ink, the text is
// drawn on its own colour.
std::optional<ui::Color> backgroundUnder(const std::vector<ui::Rect>& boxes, const ui::Image& picture,
                                         std::optional<std::uint32_t> ink) {
    std::unordered_map<std::uint32_t, int> counts;
    int total = 0, inked = 0;
    const double scale = picture.scale();
    for (const ui::Rect& box : boxes)
        for (int y = int(std::floor(box.minY() * scale)); y < int(std::ceil(box.maxY() * scale)); ++y)
            for (int x = int(std::floor(box.minX() * scale)); x < int(std::ceil(box.maxX() * scale)); ++x) {
                const auto pixel = picture.pixelAtIndex(x, y);
                if (!pixel) continue;
                ++total;
                const std::uint32_t rgb = packed(*pixel);
                if (ink && near(rgb, *ink)) ++inked;
                else ++counts[rgb];
            }
    if (total == 0) return std::nullopt;
    if (ink && (counts.empty() || inked * 10 >= total * 9)) return unpacked(*ink);
    auto most = counts.begin();
    for (auto it = counts.begin(); it != counts.end(); ++it)
        if (it->second > most->second) most = it;
    return unpacked(most->first);
}

ui::Color textColour(const ui::Label& label) {
    if (const auto& attributed = label.attributedText(); attributed && !attributed->spans().empty())
        if (const auto& colour = attributed->spans().front().attributes.color) return *colour;
    return label.currentTextColor();
}

double shownAlpha(const ui::View& view) {
    double alpha = 1;
    for (const ui::View* v = &view; v; v = v->superview()) alpha *= v->alpha();
    return alpha;
}

std::string hex(const ui::Color& colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(colour.rgbHex()));
    return text;
}

}  // namespace

void checkContrast(const VisibleViews& views, const ui::Image& picture, const AuditOptions& options,
                   std::vector<Finding>& found) {
    if (!picture.hasPixels()) return;
    const auto& all = views.all();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const ui::Label* label = textLabel(*all[i].view);
        if (!label) continue;
        ui::Color colour = textColour(*label);
        if (colour.pattern) continue;
        colour.a *= shownAlpha(*label);
        const auto boxes = shownInkBoxes(*label, all[i]);
        if (boxes.empty()) continue;
        // A text under a veil drawn over it (a guide's shade, a panel) is not what the screen shows.
        if (views.coveredAt(i, {boxes.front().midX(), boxes.front().midY()})) continue;
        std::optional<std::uint32_t> ink;
        if (colour.a >= 0.99) ink = colour.rgbHex();
        const auto background = backgroundUnder(boxes, picture, ink);
        if (!background) continue;
        const ui::Color drawn = composite(colour, *background);
        const double ratio = contrastRatio(drawn, *background);
        if (ratio >= options.minimumContrast) continue;
        char figure[16];
        std::snprintf(figure, sizeof figure, "%.1f:1", ratio);
        found.push_back(findingOn(all[i], Check::LowContrast,
                                  std::string(figure) + " (" + hex(drawn) + " on " + hex(*background) + ")"));
    }
}

}  // namespace pf::audit
