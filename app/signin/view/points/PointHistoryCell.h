#pragma once
// One row of the points history: the signed points in orange, the reason under any number of
// lines, when it happened in relative words, and a line on the row's bottom edge. The first row
// moves its content down by `padY`.
#include <memory>
#include <string>

#include "app/signin/model/PointsHistoryRecords.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableViewCell.h"

class PointHistoryCell : public pf::ui::TableViewCell {
public:
    static constexpr double kRemarkX = 63.5;
    static constexpr double kRemarkWidth = 241.5;
    static constexpr double kFirstRowPad = 6;

    explicit PointHistoryCell(std::string reuseIdentifier = {});
    std::string className() const override { return "PointHistoryCell"; }

    double padY = 0;
    double getPadY() const { return padY; }
    void setPadY(double pad) { padY = pad; }

    // Rebuilds the row for the item.
    void initWithPointInfo(const PointsHistoryItem& item);
    // The row's height without the first row's pad: the remark's height + 40.
    static double getHeightOfCellWithInfo(const PointsHistoryItem& item);
    // "刚刚", "N分钟前", "HH:mm" today, "昨天 HH:mm" within two days, else "MM-dd".
    std::string intervalSinceNow(pf::Date date) const;

private:
    static double remarkHeight(const std::string& remark);
};
