#pragma once
// The brief tab: the course summary as one long row of text, or "暂无课程简介" when there is none.
#include <memory>
#include <optional>
#include <string>

#include "app/screen/refresh/QLTableView.h"
#include "app/screen/widget/EmptyView.h"
#include "platform/ui/Label.h"

class CourseBriefViewDelegate {
public:
    virtual ~CourseBriefViewDelegate() = default;
    virtual void scrollHeaderView(pf::ui::ScrollView*) {}
};

class CourseBriefView : public QLTableView, public QLTableView_Delegate {
public:
    static constexpr int kLabelTag = 10001;
    static constexpr const char* kNoBrief = "暂无课程简介";

    explicit CourseBriefView(pf::ui::Rect frame) : QLTableView(frame, pf::ui::TableViewStyle::Plain) {}
    static std::shared_ptr<CourseBriefView> initWithFrame(pf::ui::Rect frame);
    std::string className() const override { return "CourseBriefView"; }

    std::weak_ptr<CourseBriefViewDelegate> cellDelegate;
    std::shared_ptr<pf::ui::Label> contentLabel;

    void loadBriefView(const std::optional<std::string>& summary);
    // The one row: to the label's bottom edge when that passes the tab's height, else the tab's.
    double rowHeight() const;

    int tableView_numberOfRowsInSection(pf::ui::TableView*, int) override;
    std::shared_ptr<pf::ui::TableViewCell> tableView_cellForRowAtIndexPath(pf::ui::TableView*,
                                                                          const pf::ui::IndexPath&) override;
    std::optional<double> tableView_heightForRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath&) override {
        return rowHeight();
    }
    void myscrollViewDidScroll(pf::ui::ScrollView* scrollView) override;

private:
    void buildViews();
    bool showsEmpty() const;
};
