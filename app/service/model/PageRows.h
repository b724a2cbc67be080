#pragma once
// The rows of every stored page of a paged project answer, in page order: each page's `Items`
// made into row records (rows kept as records, as a cache may give them, stay as they are).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/framework/ActiveObject.h"

namespace page_rows {

template <class Page, class Row>
std::vector<std::shared_ptr<Row>> rowsOf(const std::vector<pf::fw::ActiveObjectPtr>& pages) {
    std::vector<std::shared_ptr<Row>> rows;
    for (const auto& entity : pages) {
        auto page = std::dynamic_pointer_cast<Page>(entity);
        if (!page || !page->Items) continue;
        for (const auto& item : *page->Items) {
            std::shared_ptr<Row> row = item.template as<Row>();
            if (!row && item.value() && item.value()->isObject()) row = pf::fw::fromJson<Row>(*item.value());
            if (row) rows.push_back(row);
        }
    }
    return rows;
}

// The TotalCount of the first stored page, 0 without one.
template <class Page>
std::int64_t totalCountOf(const std::vector<pf::fw::ActiveObjectPtr>& pages) {
    auto first = pages.empty() ? nullptr : std::dynamic_pointer_cast<Page>(pages.front());
    return first ? first->TotalCount.value_or(0) : 0;
}

}  // namespace page_rows
