#pragma once
// Which kind of row a course of the task detail is and how high: the last course of a group is a
// plain 103-point row, every other one a 113-point row with the grey band.
#include <vector>

#include "app/plan/model/MyTaskDetailModel.h"
#include "platform/ui/IndexPath.h"

class MyStudyDetailCellConfig {
public:
    // One course list per group; none set gives height 0.
    std::vector<MyTaskDetailModel::Courses> mArray;
    bool hasLists = false;
    void setMArray(std::vector<MyTaskDetailModel::Courses> lists) {
        mArray = std::move(lists);
        hasLists = true;
    }

    double getCellHeight(const pf::ui::IndexPath& path) const;
    bool showFoot(const pf::ui::IndexPath& path) const;
};
