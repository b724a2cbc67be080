#pragma once
// The learning centre over every course type, opened by a learning-centre module without a
// first-level category (id 0). So far its bar and the way back; the grouped type grid comes with
// the course screens.
#include <cstdint>
#include <optional>
#include <string>

#include "app/screen/controller/BaseViewController.h"

class CourseAllViewController : public BaseViewController {
public:
    std::string className() const override { return "CourseAllViewController"; }

    std::optional<std::int64_t> firstLevelId;
    std::optional<std::string> titleName;
    void setFirstLevelId(std::optional<std::int64_t> id) { firstLevelId = id; }
    void setTitleName(std::optional<std::string> title) { titleName = std::move(title); }

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
};
