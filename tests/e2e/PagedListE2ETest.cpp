// End to end: a paged list screen on the project model family against the devserver over libcurl:
// the first page comes with the screen, a pull on the header reloads it, and scrolling to the end
// appends page two.
#include <gtest/gtest.h>

#include "app/screen/refresh/NewRefreshViewController.h"
#include "app/screen/refresh/PullStripHeaderView.h"
#include "app/screen/refresh/QLTableView.h"
#include "app/service/config/AppConfig.h"
#include "app/service/model/PrjDataModel.h"
#include "app/service/request/ZTDataEntity.h"
#include "platform/foundation/Format.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "tests/support/world/LoopbackWorld.h"

namespace {

// Serves both as the page size asked for and as the threshold in isLoadingFinish(): an answer of
// 10 rows means more may follow, one of 4 ends the list. The sizes 10 and 20 and row index 10 in
// the test depend on it too.
constexpr int kPageSize = 10;

class PagedCourse : public PrjDataEntity {
    PF_ACTIVE_OBJECT(PagedCourse, PrjDataEntity)
public:
    std::optional<std::int64_t> CourseId;
    std::optional<std::string> CourseTitle;
    PF_FIELDS(CourseId, CourseTitle)
};
PF_DEFINE_CLASS(PagedCourse)

class PagedCourseListModel : public PrjDataModel {
public:
    // The second class decides what each row becomes: the casts to PagedCourse in the cell code
    // and in the test give null if it is changed. The base load runs first, so these settings are
    // made on top of it.
    void load() override {
        PrjDataModel::load();
        setResultClass1(&PrjDataLevel1::staticClass());
        setResultClass2(&PagedCourse::staticClass());
    }
    // The project id becomes the middle of the path. sentPages() looks for requests under /v1/37/,
    // so the two must agree.
    void getDataFromUrl() override {
        postWithUrl(pf::format("%@/%@/paging/courselist", "v1", AppConfig::shareInstance().projectId));
    }
};

// A list screen as the feature subsystems write them.
class PagedCourseListViewController : public NewRefreshViewController {
public:
    std::shared_ptr<PagedCourseListModel> model;
    std::shared_ptr<QLTableView> table;
    // Rows in the latest successful answer, not the total held by the model. A failed answer
    // leaves it as it was.
    std::size_t lastPageRows = 0;
    // Counts finished answers whether they succeeded or failed, so a wait on it ends either way
    // and the test checks the contents separately.
    int answers = 0;

    PagedCourseListViewController() {
        // The cast is unchecked, so only a PrjApiRoutine may be sent under this name.
        registerHandler("PrjApiRoutine:", [this](pf::fw::Message& m) { onPrjApiRoutine(static_cast<PrjApiRoutine&>(m)); });
    }

    // CreateViews must arrive before LoadData, because createViews() makes the model that the
    // first request is sent through.
    void handleScreenSignal(pf::fw::ScreenSignal signal) override {
        defaultHandleScreenSignal(signal);
        if (signal == pf::fw::ScreenSignal::CreateViews) createViews();
        if (signal == pf::fw::ScreenSignal::LoadData) model->getData_FirstPage_WithRowsPerPage(kPageSize);
    }
    int tableView_numberOfRowsInSection(pf::ui::TableView*, int) override {
        return static_cast<int>(model->resultArray.size());
    }
    std::shared_ptr<pf::ui::TableViewCell> tableView_cellForRowAtIndexPath(pf::ui::TableView* tableView,
                                                                           const pf::ui::IndexPath& path) override {
        auto cell = QLTableView::GetStaticCell_ParentTableView(tableView, nullptr);
        // A row of another class gives null here, and a course may lack a title; both show as an
        // empty label.
        auto course = std::dynamic_pointer_cast<PagedCourse>(model->resultArray[static_cast<std::size_t>(path.row)]);
        cell->textLabel()->setText(course ? course->CourseTitle.value_or("") : "");
        return cell;
    }
    bool implementsBeginLoadData_Header() const override { return true; }
    void QLTableViewDelegate_beginLoadData_Header() override { model->getData_FirstPage_WithRowsPerPage(kPageSize); }
    bool implementsBeginLoadData_Footer() const override { return true; }
    void QLTableViewDelegate_beginLoadData_Footer() override { newRefreshRequestNext(); }
    // The argument keeps the rows already loaded, so a second page of 10 makes 20. The header's
    // reload asks for the first page instead and starts the rows afresh.
    void newRefreshRequestNext() override { model->getData_NextPage_WithIsKeepOldData(true); }
    // Looks at the last page alone: 10 < 10 is false, so more is expected, while 4 < 10 ends the
    // list. A total that is an exact multiple of 10 therefore takes one more, empty answer to end.
    bool isLoadingFinish() override { return lastPageRows < static_cast<std::size_t>(kPageSize); }

private:
    void createViews() {
        // The screen itself is the model's observer, which is how finished requests reach
        // onPrjApiRoutine().
        model = ZTDataModel::modelWithObserver<PagedCourseListModel>(responderRef().lock());
        table = pf::ui::make<QLTableView>(pf::ui::Rect(0, 64, 320, 504));
        table->set_delegate_dataSourceDelegate_Delegate_RefreshCtrl(refreshCtrlRef(), refreshCtrlRef(),
                                                                    refreshCtrlRef());
        // Ten rows of 60 make 600 against a list height of 504, which leaves 96 to scroll before
        // the end is reached.
        table->rowHeight = 60;  // a page is taller than the list
        // The footer stays off until a full first page has shown that there may be a second one.
        table->setAutoRefreshHeader_footer(true, false);
        table->emptyViewInit_text_backColor(std::nullopt, "暂无课程", std::nullopt);
        view()->addSubview(table);
        refreshTableView = table;
    }
    void onPrjApiRoutine(PrjApiRoutine& routine) {
        // Drops messages from other models' requests and those sent before the request has ended.
        if (!model->isSelfApi(routine) || !routine.isFinished()) return;
        ++answers;
        if (routine.state() == pf::fw::MessageState::Succeeded) {
            // resArray holds this answer's rows and resultArray all rows kept so far, 10 and 20
            // after page two. It must be stored before isLoadingFinish() is asked below.
            lastPageRows = routine.resArray.size();
            table->reloadData();
            table->emptyViewShow(model->resultArray.empty());
            newRefreshRequestSuc();
            table->finishReloadingData();
            table->setAutoRefreshHeader_footer(true, !isLoadingFinish());
        } else {
            // A failed request must end the reloading state too, or the strip would stay in it;
            // the rows and the footer setting are left alone.
            table->finishReloadingData();
        }
    }
};

class PagedListE2E : public tc::test::LoopbackWorld {
protected:
    void SetUp() override {
        PagedCourse::staticClass();
        LoopbackWorld::SetUp();
    }
    // The window holds the screen as its root controller, so it goes first, and both are gone
    // before the world they talk to is taken down.
    void TearDown() override {
        window.reset();
        screen.reset();
        LoopbackWorld::TearDown();
    }
    bool waitForAnswers(int count) {
        return waitFor([&] { return screen->answers >= count; });
    }
    std::vector<std::string> sentPages() const {
        std::vector<std::string> out;
        // A request without a page index is listed as "-", so it shows up in the comparison
        // instead of being skipped.
        for (const auto& r : server.receivedAt("/v1/37/paging/courselist")) out.push_back(r.formValue("pageIndex").value_or("-"));
        return out;
    }
    std::string rowText(int row) const {
        auto cell = screen->table->cellForRowAtIndexPath(pf::ui::IndexPath{0, row});
        return cell ? cell->textLabel()->text() : "";
    }

    std::shared_ptr<pf::ui::Window> window = std::make_shared<pf::ui::Window>(pf::ui::Rect(0, 0, 320, 568));
    std::shared_ptr<PagedCourseListViewController> screen = pf::fw::makeBoard<PagedCourseListViewController>();
};

TEST_F(PagedListE2E, PullDownReloadsAndTheEndOfTheListAppendsPageTwo) {
    window->setRootViewController(screen);
    window->makeKeyAndVisible();
    ASSERT_TRUE(waitForAnswers(1));
    ASSERT_EQ(screen->model->resultArray.size(), 10u);
    EXPECT_EQ(rowText(0), "安全生产入门");
    EXPECT_TRUE(screen->table->emptyView()->hidden());

    pf::ui::drag(screen->table, 0, 90);
    ASSERT_TRUE(waitForAnswers(2));
    // Page indexes count from 0: one request from the opening and one from the pull. The row count
    // below stays at 10 because the reload replaces the rows.
    EXPECT_EQ(sentPages(), (std::vector<std::string>{"0", "0"}));
    EXPECT_EQ(screen->table->header()->state(), PullStripStateNormal);
    EXPECT_EQ(screen->model->resultArray.size(), 10u);
    EXPECT_EQ(screen->table->contentOffset().y, 0);

    auto* table = screen->table.get();
    // The content height less the visible height is the furthest offset, which brings the end of
    // the list into view and sets off the footer's request.
    table->setContentOffset({0, table->contentSize().height - table->bounds().size.height});
    ASSERT_TRUE(waitForAnswers(3));
    ASSERT_EQ(screen->model->resultArray.size(), 20u);
    auto eleventh = std::dynamic_pointer_cast<PagedCourse>(screen->model->resultArray[10]);
    ASSERT_TRUE(eleventh);
    EXPECT_EQ(eleventh->CourseId, 211);
    EXPECT_EQ(sentPages(), (std::vector<std::string>{"0", "0", "1"}));
    // Page two was full as well, so isLoadingFinish() is still false and the footer stays in
    // place.
    EXPECT_EQ(screen->tableFootView->text(), "正在加载");
    // Row 10 is the first of page two and lies below the visible part, so it is scrolled in before
    // its cell is read.
    table->scrollToRowAtIndexPath(pf::ui::IndexPath{0, 10}, pf::ui::TableViewScrollPosition::Top, false);
    EXPECT_EQ(rowText(10), "质量管理");
}

}  // namespace
