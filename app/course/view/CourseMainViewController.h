#pragma once
// The course page of one course, opened with the course's record (push routing gives only its
// id). So far its bar with the course's title and the record; the header, tabs and catalogue come
// with the course screens.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/course/model/CourseListEntity.h"
#include "app/screen/controller/BaseViewController.h"

class CourseMainViewController : public BaseViewController {
public:
    std::string className() const override { return "CourseMainViewController"; }

    std::shared_ptr<CourseListEntity> entity;
    void setEntity(std::shared_ptr<CourseListEntity> record) { entity = std::move(record); }

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
};
