#pragma once
// A keyword of the recent searches: a clock mark, the keyword, an arrow, and a rule under it.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class HistoryCell : public pf::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "KeyHistoryTableViewCell";
    static constexpr double kHeight = 44;

    HistoryCell();
    std::string className() const override { return "HistoryCell"; }

    std::shared_ptr<pf::ui::Label> keyLab;

    // Keeps the keyword shown before when none is given.
    void fillCellData(const std::optional<std::string>& keyword);
};
