#pragma once
// The main screen's paging header strip: one page per plan, or the summary page for a learner
// without plans, and a failure page that comes to the front when loading the plans failed.
#include <memory>
#include <optional>
#include <vector>

#include "app/shell/view/MainHeadView.h"
#include "platform/ui/ScrollView.h"

class MainHeadScrollView : public pf::ui::ScrollView {
public:
    MainHeadScrollView();
    std::string className() const override { return "MainHeadScrollView"; }

    std::optional<double> totalHour, totalScore;
    std::vector<std::shared_ptr<MainHeadView>> headViewArray;
    std::vector<std::shared_ptr<MyPlanListEntity>> m_planArray;
    std::shared_ptr<MainHeadView> failView;

    void setPlanArray(const std::vector<std::shared_ptr<MyPlanListEntity>>& plans);
    void reloadUIData();
    // The failure page in front of the pages, until the plans load (hideFailData).
    void loadFailData();
    void hideFailData();
};
