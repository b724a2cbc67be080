#pragma once
// A list of course questions of one list type grouped by the month they were asked, newest month
// first under "<year>-<month>月" headers, 10 a page. Online it shows the last answer at once from
// the per-account store; offline it shows nothing but its empty view and the tip. A row tap
// builds the learner's question detail and hands it to the hosting screen.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/qa/model/ModelQAList.h"
#include "app/qa/view/myqa/MyQADetailView.h"
#include "app/qa/view/myqa/MyQATableViewCell.h"
#include "app/screen/refresh/QLTableView.h"
#include "app/screen/widget/EmptyView.h"
#include "platform/framework/Responder.h"

class MyQAQuestionViewDelegate {
public:
    virtual ~MyQAQuestionViewDelegate() = default;
    virtual void showQAdetail(const std::shared_ptr<MyQADetailView>& detail) = 0;
};

struct cellHaved {
    pf::ui::IndexPath indexPath;
    std::shared_ptr<MyQATableViewCell> cell;
};

class MyQAQuestionView : public pf::ui::View, public QLTableView_Delegate, public pf::fw::Responder {
public:
    static constexpr int kPageSize = 10;
    static constexpr const char* kTargetChanged = "targetChanged";

    explicit MyQAQuestionView(pf::ui::Rect frame) : View(frame) {}
    // Builds the list and starts its first filling.
    static std::shared_ptr<MyQAQuestionView> initWithFrame(pf::ui::Rect frame, int type);
    ~MyQAQuestionView() override;
    std::string className() const override { return "MyQAQuestionView"; }

    std::weak_ptr<MyQAQuestionViewDelegate> delegate;
    int m_QAtype = 0;
    std::optional<std::string> courseId;
    std::shared_ptr<ModelQAList> model1;
    std::vector<std::string> arryOfMonths;
    std::map<std::string, std::vector<std::shared_ptr<EntityQAList3>>> dicNote;
    std::shared_ptr<QLTableView> tableView;
    std::shared_ptr<EmptyView> emptyView;
    std::shared_ptr<MyQADetailView> myQADetailView;
    std::vector<cellHaved> haveCell;

    void loadQaListData();
    void refreshListData();
    void loadMyQaListData();
    void emptyViewTap();
    void organizeData();
    void ApiRoutine(::ApiRoutine& routine);

    bool implementsBeginLoadData_Header() const override { return true; }
    void QLTableViewDelegate_beginLoadData_Header() override;
    bool implementsBeginLoadData_Footer() const override { return true; }
    void QLTableViewDelegate_beginLoadData_Footer() override;

    int numberOfSectionsInTableView(pf::ui::TableView*) override { return static_cast<int>(arryOfMonths.size()); }
    int tableView_numberOfRowsInSection(pf::ui::TableView*, int section) override;
    std::shared_ptr<pf::ui::TableViewCell> tableView_cellForRowAtIndexPath(pf::ui::TableView* table,
                                                                          const pf::ui::IndexPath& path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(pf::ui::TableView* table, const pf::ui::IndexPath& path) override;
    std::optional<double> tableView_heightForHeaderInSection(pf::ui::TableView*, int) override { return 22; }
    std::shared_ptr<pf::ui::View> tableView_viewForHeaderInSection(pf::ui::TableView*, int section) override;
    void tableView_didSelectRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath& path) override;

private:
    void buildViews();
    void observe();
    void prepareModel();
    void showOffline();
    void showGrouped();
    void requestPage(const std::optional<std::int64_t>& pageIndex, bool withCourse = true);
    const EntityQAList3* itemAt(const pf::ui::IndexPath& path) const;
    std::shared_ptr<pf::fw::Responder> asObserver();
};
