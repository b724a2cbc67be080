#pragma once
// The study-hour ranks of every enabled kind side by side ("学习排行"), opened by push routing with
// nothing set. So far its bar and the way back; the boards come with the rank screens.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/screen/controller/BaseViewController.h"

class StudyRankViewController : public BaseViewController {
public:
    std::string className() const override { return "StudyRankViewController"; }

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
};
