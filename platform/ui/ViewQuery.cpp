/*
 * Searches a view tree by text, tag, class or accessibility name, lists its visible texts and
 * dumps it as a nested value. The searches hand a match test to find, which checks the root's
 * ancestors once and then lets collect walk down. Results are raw pointers into the tree, so they
 * are good only while those views live.
 */
#include "platform/ui/ViewQuery.h"

#include <algorithm>
#include <functional>

#include "platform/ui/View.h"

namespace pf::ui {

namespace {

// Looks at the view's own alpha, not the product down the tree: a parent at 0.1 and a child at
// 0.05 both count as shown.
bool shown(const View& v) { return !v.hidden() && v.alpha() >= 0.01; }

void collect(View& v, bool visibleOnly, const std::function<bool(View&)>& match, std::vector<View*>& out) {
    // Returning here drops the whole subtree, since nothing under a hidden view can be seen.
    // Otherwise a parent is listed before its children.
    if (visibleOnly && !shown(v)) return;
    if (match(v)) out.push_back(&v);
    for (const auto& child : v.subviews()) collect(*child, visibleOnly, match, out);
}

std::vector<View*> find(View& root, bool visibleOnly, const std::function<bool(View&)>& match) {
    std::vector<View*> out;
    // collect only looks downward, so a root under a hidden ancestor has to be caught here.
    if (visibleOnly && !isVisible(root)) return out;
    collect(root, visibleOnly, match, out);
    return out;
}

}  // namespace

bool isVisible(const View& view) {
    for (const View* v = &view; v; v = v->superview())
        if (!shown(*v)) return false;
    return true;
}

std::vector<View*> findViewsByText(View& root, std::string_view text, Visibility visibility) {
    return find(root, visibility == Visibility::VisibleOnly, [text](View& v) {
        auto texts = v.texts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    });
}

std::vector<View*> findViewsByTag(View& root, int tag, Visibility visibility) {
    return find(root, visibility == Visibility::VisibleOnly, [tag](View& v) { return v.tag == tag; });
}

std::vector<View*> findViewsByClass(View& root, std::string_view className, Visibility visibility) {
    return find(root, visibility == Visibility::VisibleOnly,
                [className](View& v) { return v.className() == className; });
}

std::vector<View*> findViewsByAccessibility(View& root, std::string_view name, Visibility visibility) {
    return find(root, visibility == Visibility::VisibleOnly, [name](View& v) {
        // An empty name matches nothing, rather than views whose label is empty.
        return !name.empty() && (v.accessibilityLabel == name || v.accessibilityIdentifier == name);
    });
}

View* findView(View& root, std::string_view textOrName) {
    // Any text match wins over an accessibility match, even one nearer the root.
    auto byText = findViewsByText(root, textOrName);
    if (!byText.empty()) return byText.front();
    auto byName = findViewsByAccessibility(root, textOrName, Visibility::VisibleOnly);
    return byName.empty() ? nullptr : byName.front();
}

std::vector<std::string> visibleTexts(View& root) {
    std::vector<std::string> out;
    for (View* v : find(root, true, [](View& v) { return !v.texts().empty(); }))
        for (auto& text : v->texts())
            if (std::find(out.begin(), out.end(), text) == out.end()) out.push_back(std::move(text));
    return out;
}

// The root is dumped even when hidden; only its descendants are filtered. A view with no dumped
// children gets no "subviews" entry.
pf::Value dumpTree(const View& root, Visibility visibility) {
    pf::Value out = root.inspect();
    pf::ValueList children;
    for (const auto& child : root.subviews())
        if (visibility == Visibility::Any || shown(*child)) children.push_back(dumpTree(*child, visibility));
    if (!children.empty()) out.set("subviews", pf::Value(std::move(children)));
    return out;
}

}  // namespace pf::ui
