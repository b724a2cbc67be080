#pragma once
// A row (or item) in a section of a table or collection view.
#include <compare>

namespace pf::ui {

struct IndexPath {
    int section = 0;
    int row = 0;

    static IndexPath indexPathForRow(int row, int section) { return {section, row}; }
    static IndexPath indexPathForItem(int item, int section) { return {section, item}; }
    int item() const { return row; }

    friend auto operator<=>(const IndexPath&, const IndexPath&) = default;
};

}  // namespace pf::ui
