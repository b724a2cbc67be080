#pragma once
// The paging additions every scroll-view delegate of the system has: a scroll handler that detects
// the bottom of the list, the footer label it shows there, and four hooks whose defaults do
// nothing (so a delegate that defines none of them is unaffected by reaching the bottom).
// Delegates derive from this instead of the plain table delegate; one that has its own
// scrollViewDidScroll replaces the shared handler.
#include <memory>
#include <optional>

#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

class ObjectNewRefresh : public pf::ui::TableViewDelegate {
public:
    static constexpr double kFootViewHeight = 44;
    static constexpr const char* kLoadingText = "正在加载";
    static constexpr const char* kNoMoreText = "没有更多了";

    // The shared handler: myscrollViewDidScroll, then, once frame height + offset reaches the
    // content height, settingRefresh (only for content taller than the view) and loadingNextPage.
    void scrollViewDidScroll(pf::ui::ScrollView* scrollView) override;

    virtual void newRefreshRequestNext() {}
    virtual bool isLoadingFinish() { return false; }
    virtual void loadingNextPage() {}
    virtual void settingRefresh() {}
    virtual void myscrollViewDidScroll(pf::ui::ScrollView*) {}

    // A label "没有更多了" (0, 0, table width, 44), installed as the table's footer view.
    std::shared_ptr<pf::ui::Label> settingFootView(pf::ui::TableView* tableView);
    // Shows the table's footer label with the text for isLoadingFinish, hidden by hiddenFoot when
    // the object has one. A footer view that is not a label is left alone; `footView` is not used.
    void setUITableView_footView(pf::ui::TableView* tableView, const std::shared_ptr<pf::ui::Label>& footView);

    // The object's hiddenFoot, for the classes that have one.
    virtual std::optional<bool> newRefreshHiddenFoot() const { return std::nullopt; }
};
