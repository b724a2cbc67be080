#pragma once
// Measures plan rows with one off-screen row, laid out again for every height asked.
#include <memory>

#include "app/plan/view/planlist/MyPlanTableViewCell.h"

class MyPlanTableViewCellConfiger {
public:
    std::shared_ptr<MyPlanListEntity> entity;
    std::shared_ptr<MyPlanTableViewCell> cell;

    // Makes the measuring row.
    void set();
    void setEntity(std::shared_ptr<MyPlanListEntity> plan) { entity = std::move(plan); }
    void reset();
    double getCellHeight() const;
};
