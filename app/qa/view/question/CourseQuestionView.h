#pragma once
// A paged list of course questions of one list type, for one course or for all ("0"): 20 a page,
// the last answer shown at once from the per-account store, refreshed by pulling down when the
// refresh policy allows, with loading, empty and failure states and a round ask button. A row tap
// builds the question's detail screen and hands it to the owner.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/qa/model/ModelQAList.h"
#include "app/qa/view/question/CourseQuestionDetailViewController.h"
#include "app/qa/view/question/CourseQuestionTableViewCell.h"
#include "app/qa/view/CourseTabListView.h"
#include "app/service/model/RefreshConfig.h"
#include "platform/ui/Button.h"

class CourseQuestionViewDelegate {
public:
    virtual ~CourseQuestionViewDelegate() = default;
    virtual void scrollHeaderView(pf::ui::ScrollView* scrollView) = 0;
    virtual void askQuestion() = 0;
    virtual void showQAdetail(const std::shared_ptr<CourseQuestionDetailViewController>& detail) = 0;
};

struct QuestionCellHaved {
    pf::ui::IndexPath indexPath;
    std::shared_ptr<CourseQuestionTableViewCell> cell;
};

class CourseQuestionView : public CourseTabListView {
public:
    static constexpr int kPageSize = 20;

    explicit CourseQuestionView(pf::ui::Rect frame) : CourseTabListView(frame) {}
    static std::shared_ptr<CourseQuestionView> initWithFrame(pf::ui::Rect frame, int type);
    ~CourseQuestionView() override;
    std::string className() const override { return "CourseQuestionView"; }

    bool isFromMainViewCtrl = false;
    int m_QAtype = 0;
    std::optional<std::string> courseId;
    std::shared_ptr<ModelQAList> model1;
    std::weak_ptr<CourseQuestionViewDelegate> delegate;
    std::shared_ptr<pf::ui::Button> askButton;
    std::int64_t catalogId = 0;
    std::shared_ptr<CourseQuestionDetailViewController> myQADetailView;
    std::vector<QuestionCellHaved> haveCell;
    RefreshConfig config;

    // The stored rows; the first page only when the refresh policy says it is time.
    void loadData();
    void loadQaListData();
    void refreshListData();
    void ApiRoutine(::ApiRoutine& routine);

    void QLTableViewDelegate_beginLoadData_Header() override;
    void loadingNextPage() override;
    bool isLoadingFinish() override;
    void myscrollViewDidScroll(pf::ui::ScrollView* scrollView) override;

    int tableView_numberOfRowsInSection(pf::ui::TableView*, int) override;
    std::shared_ptr<pf::ui::TableViewCell> tableView_cellForRowAtIndexPath(pf::ui::TableView* table,
                                                                          const pf::ui::IndexPath& path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(pf::ui::TableView* table, const pf::ui::IndexPath& path) override;
    void tableView_didSelectRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath& path) override;

private:
    void buildViews();
    void emptyViewTapped() override { requestPage(0); }
    void observe();
    void prepareModel();
    void showHeldRows();
    void requestPage(std::int64_t pageIndex);
    std::string listCourse() const { return courseId.value_or("0"); }
};
