#pragma once
// Inspection for tests and automation: find views by what a person sees or by their marks, and
// dump a tree as JSON. Searches are depth-first in subview order, the root included.
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"

namespace pf::ui {

class View;

// Whether a search looks into hidden subtrees too.
enum class Visibility { Any, VisibleOnly };

// Whether the view and all its superviews are shown (not hidden, alpha at least 0.01).
bool isVisible(const View& view);

std::vector<View*> findViewsByText(View& root, std::string_view text, Visibility visibility = Visibility::VisibleOnly);
std::vector<View*> findViewsByTag(View& root, int tag, Visibility visibility = Visibility::Any);
std::vector<View*> findViewsByClass(View& root, std::string_view className, Visibility visibility = Visibility::Any);
// Matches the accessibility label or identifier.
std::vector<View*> findViewsByAccessibility(View& root, std::string_view name, Visibility visibility = Visibility::Any);
// The first visible view showing the text, else the first with that accessibility name.
View* findView(View& root, std::string_view textOrName);

// Every text the visible views show, depth-first, each once.
std::vector<std::string> visibleTexts(View& root);

// Each view's inspect() with its subviews under "subviews" (last key); hidden subtrees are left
// out for Visibility::VisibleOnly.
pf::Value dumpTree(const View& root, Visibility visibility = Visibility::Any);

}  // namespace pf::ui
