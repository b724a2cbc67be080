#pragma once
// What the course list and the course search share: a course as a list row (cover, title,
// progress, required mark, hours or points, learners), the grey gap under it, and the push of the
// course's page.
#include <memory>
#include <string>

#include "app/course/model/CourseListEntity.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"

class MyStudyDetailCell;

namespace CourseRows {

constexpr const char* kReuseIdentifier = "CourseTypeTableCellIdentity";
constexpr double kRowHeight = 100;
constexpr double kGapHeight = 10;

// "0" without hours on either side, else the share of the course's hours as "%.1f" (above 100
// when the learner studied more than the course asks).
std::string progressText(const CourseListEntity& course);
// A reused or new row filled from the course and laid out.
std::shared_ptr<MyStudyDetailCell> courseCell(pf::ui::TableView& table, const CourseListEntity& course);
// The gap under a course: the table's width, grey.
std::shared_ptr<pf::ui::View> gapView(const pf::ui::TableView& table);
void openCoursePage(pf::ui::NavigationController* navigation, const std::shared_ptr<CourseListEntity>& course);

}  // namespace CourseRows
