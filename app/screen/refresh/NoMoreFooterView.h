#pragma once
// The footer of the no-more mode: a text under the last row that reads "正在加载" while further
// pages exist and "没有更多了" once the owner says the list is complete. Reaching the bottom of a
// list taller than the table installs it as the table's footer and asks for the next page, once
// until endRefreshing.
#include <functional>
#include <memory>

#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

class NoMoreFooterView : public pf::ui::Label {
public:
    static constexpr double kHeight = 44;

    static std::shared_ptr<NoMoreFooterView> createFooter();
    explicit NoMoreFooterView(pf::ui::Rect frame);
    ~NoMoreFooterView() override;
    std::string className() const override { return "NoMoreFooterView"; }

    // Observes the table's content offset; held weakly.
    void setScrollView(const std::shared_ptr<pf::ui::ScrollView>& scrollView);
    std::shared_ptr<pf::ui::ScrollView> scrollView() const { return scrollView_.lock(); }

    bool isLoadingNextPage = false;
    std::function<void(NoMoreFooterView&)> beginRefreshingBlock;
    std::function<bool(NoMoreFooterView&)> isLoadingFinishBlock;

    void settingRefresh();
    void loadingNextPage();
    // Frees the guard, unless the list is complete.
    void endRefreshing();

private:
    void scrollViewContentOffsetDidChange();
    bool isLoadingFinish();
    void stopObserving();

    std::weak_ptr<pf::ui::ScrollView> scrollView_;
};
