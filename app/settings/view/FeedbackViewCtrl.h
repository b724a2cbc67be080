#pragma once
// The conversation with the service's support staff ("意见反馈"), opened from the settings and
// pushed by the feedback client for its own notifications. A greeting opens the list; the list is
// rebuilt from the feedback client's conversation at every poll, once a second while the
// application is active (2 s after it becomes active again) and until the screen frees its data;
// the timer holds the screen weakly. The learner's messages go out with the account and the
// project's title in front, and the bubble shows only what follows the first ":".
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/profile/model/UserInfoModel.h"
#include "app/screen/controller/BaseViewController.h"
#include "app/service/config/GetProjectListModel.h"
#include "app/settings/model/CellFrameModel.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"

class FeedbackViewCtrl : public BaseViewController,
                         public pf::ui::TableViewDataSource,
                         public pf::ui::TableViewDelegate,
                         public pf::ui::TextFieldDelegate {
public:
    static constexpr const char* kGreeting = "欢迎您给我们提出宝贵的意见！";
    static constexpr const char* kBlankRefusal = "不能发送空白消息";
    static constexpr const char* kOfflineRefusal = "请检查您的网络状态";
    static constexpr double kPollSeconds = 1.0;
    static constexpr double kRestartSeconds = 2.0;
    static constexpr double kBarHeight = 45;

    ~FeedbackViewCtrl() override;
    std::string className() const override { return "FeedbackViewCtrl"; }
    bool prefersStatusBarHidden() const override { return true; }

    std::vector<std::shared_ptr<CellFrameModel>> cellFrameDatas;
    std::size_t cellDataCount = 0;
    pf::ui::Rect keybordFrame;
    std::shared_ptr<pf::Timer> idleTimer;
    std::shared_ptr<pf::ui::TableView> chatView;
    std::shared_ptr<pf::ui::ImageView> toolBar;
    std::shared_ptr<pf::ui::TextField> textField;
    std::shared_ptr<pf::ui::Button> sendBtn;
    std::shared_ptr<GetProjectListModel> projectListModel;
    std::shared_ptr<UserInfoModel> userInfoModel;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;

    // A fresh list holding the greeting, stamped with the time given (milliseconds) or now.
    void createManager(const std::optional<pf::Value>& createdAt);
    void loadData();
    void loadDataWithArr(const pf::ValueList& conversation);
    void addChatView();
    void addToolBar();
    void sendBtnPress();
    void reloadChatView();
    static bool isBlankString(const std::optional<std::string>& text);
    void keyboardWillChange(const pf::Notification& note);
    void textFiledEditChanged();
    void endEdit();
    void resetIdleTimer();
    void stopIdleTimer();
    void applicationWillResignActive();
    void applicationDidBecomeActive();
    // "<account>,来自<project>项目的意见:<text>".
    std::string postedContent(const std::string& text) const;

    int tableView_numberOfRowsInSection(pf::ui::TableView*, int) override { return static_cast<int>(cellFrameDatas.size()); }
    std::shared_ptr<pf::ui::TableViewCell> tableView_cellForRowAtIndexPath(pf::ui::TableView* table, const pf::ui::IndexPath& path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath& path) override;
    void scrollViewWillBeginDragging(pf::ui::ScrollView*) override { endEdit(); }
    bool textFieldShouldReturn(pf::ui::TextField*) override;

private:
    void createViews();
    void observe();
    void freeData();
    void scrollToLast(bool animated);
    std::optional<std::string> lastTime() const;
    void showRefusal(const std::string& message);
};
