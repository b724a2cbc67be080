#pragma once
// A course page as the learning centre opens it: made for the course, at the root of a navigation
// controller that becomes the window's root. Its catalogue and hours then load from the server.
#include <cstdint>
#include <memory>

#include "app/course/view/CourseMainViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

namespace tc::test {

inline std::shared_ptr<CourseMainViewController> showCoursePage(pf::ui::Window& window,
                                                                std::shared_ptr<pf::ui::NavigationController>& nav,
                                                                std::int64_t courseId, const char* title) {
    auto record = std::make_shared<CourseListEntity>();
    record->CourseId = courseId;
    record->CourseTitle = title;
    auto page = pf::fw::makeBoard<CourseMainViewController>();
    page->setEntity(record);
    nav = std::make_shared<pf::ui::NavigationController>(page);
    window.setRootViewController(nav);
    return page;
}

}  // namespace tc::test
