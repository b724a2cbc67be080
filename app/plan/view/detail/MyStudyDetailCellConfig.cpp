/*
 * Derives a course row's height from its place in the group, and the kind of row from that height.
 */
#include "app/plan/view/detail/MyStudyDetailCellConfig.h"

#include "app/plan/view/detail/MyStudyDetailFootCell.h"

double MyStudyDetailCellConfig::getCellHeight(const pf::ui::IndexPath& path) const {
    if (!hasLists) return 0;
    std::size_t courses = 0;
    if (path.section >= 0 && static_cast<std::size_t>(path.section) < mArray.size())
        courses = mArray[static_cast<std::size_t>(path.section)].size();
    // Adding 1 avoids subtracting from an unsigned count: with 3 courses, row 2 gives 3 and is the
    // last.
    if (static_cast<std::size_t>(path.row) + 1 == courses) return MyStudyDetailCell::getMyheight();
    return MyStudyDetailFootCell::getMyheight();
}

bool MyStudyDetailCellConfig::showFoot(const pf::ui::IndexPath& path) const {
    // This works only while the two heights differ.
    return getCellHeight(path) == MyStudyDetailFootCell::getMyheight();
}
