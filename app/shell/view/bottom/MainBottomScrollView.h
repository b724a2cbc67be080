#pragma once
// The container of the module grid that the main screen places under its header: it rebuilds the
// grid for each module list, grows to the grid's height (or stretches the grid to its own) so it
// never scrolls itself, and reports a tapped module with the very dictionary it was given.
#include <memory>
#include <vector>

#include "app/shell/view/bottom/MainBottomView.h"
#include "platform/ui/ScrollView.h"

class MainBottomScrollView;

class MainBottomScrollViewDelegate {
public:
    virtual ~MainBottomScrollViewDelegate() = default;
    virtual void btnClick_MainBottomScrollView(const ModuleDic& dic, MainBottomScrollView* view) = 0;
};

class MainBottomScrollView : public pf::ui::ScrollView, public MainBottomViewDelegate {
public:
    explicit MainBottomScrollView(pf::ui::Rect frame);
    std::string className() const override { return "MainBottomScrollView"; }

    std::weak_ptr<MainBottomScrollViewDelegate> mdelegate;
    bool isVisit = false;
    std::shared_ptr<MainBottomView> bottomView;
    std::vector<ModuleDic> dicArray;
    int count = 0;

    void setMdelegate(std::weak_ptr<MainBottomScrollViewDelegate> target) { mdelegate = std::move(target); }
    void setIsVisit(bool visit) { isVisit = visit; }
    void setDicArray(std::vector<ModuleDic> items) { dicArray = std::move(items); }
    // A new grid for the current list, then the fit between grid and container.
    void reset();

    void btnClick(const ModuleDic& dic) override;
};
