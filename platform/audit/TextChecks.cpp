// The checks of what texts show: cut off, drawn over each other.
#include <algorithm>

#include "platform/audit/AuditChecks.h"
#include "platform/audit/ShownText.h"
#include "platform/ui/Label.h"

namespace pf::audit {

namespace {

// Why the label's text is not shown whole, empty when it is.
std::string whyCut(const ui::Label& label, const VisibleView& seen, const AuditOptions& options) {
    const ui::Rect bounds = label.bounds();
    const ui::TextLayout& layout = label.textLayout(bounds);
    if (std::any_of(layout.lines.begin(), layout.lines.end(), [](const auto& line) { return line.ellipsized; }))
        return "ends with \xE2\x80\xA6 in a frame " + points(bounds.width()) + " pt wide";
    if (layout.truncated())
        return "shows " + std::to_string(layout.lines.size()) + " of its " + std::to_string(layout.totalLines) +
               " lines";
    ui::Rect ink;
    for (const ui::Rect& box : inkBoxes(label, seen)) ink = ink.unionWith(box);
    if (ink.height() > seen.frame.height() + options.lineSlack)
        return "taller than its frame (" + points(ink.height()) + " > " + points(seen.frame.height()) + " pt)";
    if (ink.width() > seen.frame.width() + options.lineSlack)
        return "wider than its frame (" + points(ink.width()) + " > " + points(seen.frame.width()) + " pt)";
    return {};
}

// Letters outside the clip of an ancestor (or the label's own) are not drawn. A line clipped away
// whole is a row scrolled out of its list, not cut text.
std::string whyClipped(const ui::Label& label, const VisibleView& seen, const AuditOptions& options) {
    for (const ui::Rect& box : inkBoxes(label, seen)) {
        const ui::Rect shown = box.intersection(seen.clip);
        if (shown.isEmpty()) continue;
        if (shown.width() + options.lineSlack < box.width() || shown.height() + options.lineSlack < box.height())
            return "a line is clipped by the view around it (" + points(shown.width()) + " x " +
                   points(shown.height()) + " of " + points(box.width()) + " x " + points(box.height()) + " pt shown)";
    }
    return {};
}

double overlapArea(const std::vector<ui::Rect>& a, const std::vector<ui::Rect>& b, ui::Rect* where) {
    double largest = 0;
    for (const ui::Rect& x : a)
        for (const ui::Rect& y : b) {
            const ui::Rect both = x.intersection(y);
            const double area = both.width() * both.height();
            if (area > largest) largest = area, *where = both;
        }
    return largest;
}

// Lines set close share a sliver of their em squares; letters drawn over letters share more.
constexpr double sliver = 2;

}  // namespace

void checkCutText(const VisibleViews& views, const AuditOptions& options, std::vector<Finding>& found) {
    for (const VisibleView& seen : views.all()) {
        const ui::Label* label = textLabel(*seen.view);
        if (!label) continue;
        std::string why = whyCut(*label, seen, options);
        if (why.empty()) why = whyClipped(*label, seen, options);
        if (!why.empty()) found.push_back(findingOn(seen, Check::CutText, why));
    }
}

void checkOverlappingText(const VisibleViews& views, std::vector<Finding>& found) {
    const auto& all = views.all();
    std::vector<std::pair<std::size_t, std::vector<ui::Rect>>> texts;
    for (std::size_t i = 0; i < all.size(); ++i)
        if (const ui::Label* label = textLabel(*all[i].view)) texts.emplace_back(i, shownInkBoxes(*label, all[i]));
    for (std::size_t a = 0; a < texts.size(); ++a)
        for (std::size_t b = a + 1; b < texts.size(); ++b) {
            ui::Rect where;
            const auto& [lower, lowerBoxes] = texts[a];
            const auto& [upper, upperBoxes] = texts[b];
            if (overlapArea(lowerBoxes, upperBoxes, &where) <= sliver * sliver || where.width() <= sliver ||
                where.height() <= sliver)
                continue;
            // The lower text hidden there by something drawn over it shows no letters to collide.
            if (views.coveredAt(lower, {where.midX(), where.midY()})) continue;
            const auto& other = all[upper].view->texts();
            found.push_back(findingOn(all[lower], Check::OverlappingText,
                                      "drawn over by " + all[upper].view->className() + " \"" +
                                          (other.empty() ? std::string() : other.front()) + "\" (" +
                                          points(where.width()) + " x " + points(where.height()) + " pt)"));
        }
}

}  // namespace pf::audit
