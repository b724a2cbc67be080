/*
 * Finds a row's height by laying out a spare cell: call `set` once, then `setEntity`, `reset` and
 * `getCellHeight` for each plan.
 */
#include "app/plan/view/planlist/MyPlanTableViewCellConfiger.h"

void MyPlanTableViewCellConfiger::set() { cell = pf::ui::make<MyPlanTableViewCell>(); }

void MyPlanTableViewCellConfiger::reset() {
    if (!cell) return;
    cell->setEntity(entity);
    cell->reset();
}

// Gives 0 until `set` has made the cell.
double MyPlanTableViewCellConfiger::getCellHeight() const { return cell ? cell->getMyHeight() : 0; }
