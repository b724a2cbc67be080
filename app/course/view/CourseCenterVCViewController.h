#pragma once
// The learning centre of one first-level category, opened by the main screen's learning-centre
// module (and, with nothing set, by the notice routing). So far its bar and the way back; the
// search bar, carousel and type grid come with the course screens.
#include <cstdint>
#include <optional>
#include <string>

#include "app/screen/controller/BaseViewController.h"

class CourseCenterVCViewController : public BaseViewController {
public:
    std::string className() const override { return "CourseCenterVCViewController"; }

    std::optional<std::int64_t> firstLevelId;
    std::optional<std::string> titleName;
    void setFirstLevelId(std::optional<std::int64_t> id) { firstLevelId = id; }
    void setTitleName(std::optional<std::string> title) { titleName = std::move(title); }

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
};
