#pragma once
// The daily sign-in screen ("签到"), opened by the main screen's sign-in button, which tells it
// whether today's sign-in had already happened. Opening it is the sign-in: it fetches the
// month's check dates, on which the server records the day, and shows the calendar with the
// signed days, the two reward lines, the coin animation when today's sign-in is new, and the
// paged "党史上的今天" list below, pulled down to refresh.
//
// The reward lines and the section head exist before the stored dates and pages are replayed,
// so an offline opening shows the stored points and status rather than the placeholders.
#include <memory>

#include "app/screen/refresh/NewRefreshViewController.h"
#include "app/screen/refresh/QLTableView.h"
#include "app/signin/model/GetcheckdatesModel.h"
#include "app/signin/model/HistoryTodayListModel.h"
#include "app/signin/view/SIMainView.h"
#include "app/signin/view/history/HistoryConfig.h"
#include "app/signin/view/reward/SignInCoinAnimation.h"
#include "app/signin/view/reward/SignInText.h"

class PrjApiRoutine;

class SignInViewController : public NewRefreshViewController {
public:
    static constexpr const char* kDatesFailed = "获取签到信息失败";
    static constexpr const char* kHistoryFailed = "获取历史上今天失败";
    static constexpr const char* kSectionTitle = "党史上的今天";

    SignInViewController();
    std::string className() const override { return "SignInViewController"; }

    bool isAlreadySignIn = false;
    void setIsAlreadySignIn(bool already) { isAlreadySignIn = already; }

    std::shared_ptr<SIMainView> signView;
    std::shared_ptr<GetcheckdatesModel> getcheckdatesModel;
    std::shared_ptr<HistoryTodayListModel> historyTodayListModel;
    std::shared_ptr<SignInCoinAnimation> signInAnim;
    std::shared_ptr<SignInText> signInText;
    std::shared_ptr<pf::ui::View> tableHeaderView;
    std::shared_ptr<pf::ui::View> line;
    std::shared_ptr<QLTableView> mTableView;
    std::shared_ptr<HistoryConfig> historyConfig;
    std::shared_ptr<HistoryTodayListInfo> historyTodayListInfo;
    std::shared_ptr<pf::ui::View> sectionHeadView;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    // 2: back to the main screen with the reveal from the bottom; 1: the standard pop.
    void defaultMsgCenter(int command) override;

    void setSignIn();
    void requestSignInInfo();
    void updateSignInInfo();
    void updateSignInApi(ApiRoutine& routine);
    void commitSignInAnimation();
    void setHistoryToday();
    void requestHistoryInfo();
    void updateHistoryListApi(PrjApiRoutine& routine);

    int tableView_numberOfRowsInSection(pf::ui::TableView*, int) override;
    std::shared_ptr<pf::ui::TableViewCell> tableView_cellForRowAtIndexPath(pf::ui::TableView* table,
                                                                          const pf::ui::IndexPath& path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath& path) override;

    bool implementsBeginLoadData_Header() const override { return true; }
    void QLTableViewDelegate_beginLoadData_Header() override;
    void newRefreshRequestNext() override;
    bool isLoadingFinish() override;

private:
    void createViews();
    void addSignInText();
    void addTableHeader();
    void addLine();
    void addHistoryText();
    void addTable();
    void freeData();
    void onApiRoutine(ApiRoutine& routine);
    void onPrjApiRoutine(PrjApiRoutine& routine);
    std::shared_ptr<pf::fw::Responder> observer() { return responderRef().lock(); }
    std::size_t shownRows() const;
};
