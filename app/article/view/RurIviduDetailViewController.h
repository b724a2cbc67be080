#pragma once
// One party-affairs article ("党务详情"), opened with the article's id by the module's list and by
// push routing. So far its bar and the id; the article and its comment bar come with the article
// screens.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/screen/controller/BaseViewController.h"

class RurIviduDetailViewController : public BaseViewController {
public:
    std::string className() const override { return "RurIviduDetailViewController"; }

    std::int32_t articleId = 0;
    void setArticleId(std::int32_t id) { articleId = id; }

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
};
