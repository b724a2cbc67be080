#pragma once
// The framework's own simpler base for screens: a content view between the platform's navigation
// bar and tab bar, hidden loading and empty views, bar buttons of the platform's navigation item,
// a per-class cache in the user defaults, and tips driven by the board's message states.
// ZTBaseViewController_MainTableView adds a list table filling the content view.
//
// Made in two steps so that the view is built with the final class's overrides in place:
//   auto board = ZTBaseViewController::create<MyBoard>();
#include <memory>
#include <optional>
#include <string>

#include "app/screen/refresh/QLTableView_Delegate.h"
#include "app/service/model/ZTDataDelegate.h"
#include "platform/framework/Board.h"
#include "platform/ui/Color.h"

namespace pf::fw {
class Message;
}
namespace pf::ui {
class NavigationController;
}
class EmptyView;
class LoadDataView;
class QLTableView;
class ZTApiRoutine;

class ZTBaseViewControllerParam {
public:
    static ZTBaseViewControllerParam& shareInstance();

    int titleFontSize = 15;
    pf::ui::Color titleFontColor = pf::ui::Color::hex(0xFFFFFF, 1);
    std::string leftBtnImageName = "naviBack.png";
    std::string leftBtnTitle = "返回";
};

class ZTBaseViewController : public pf::fw::Board {
public:
    static constexpr const char* kLoadingText = "数据加载中...";
    static constexpr const char* kFailureText = "网络不给力，请稍后重试";
    static constexpr double kStatusBarHeight = 20;
    static constexpr double kNavigationBarHeight = 44;
    static constexpr double kTabBarHeight = 49;

    template <class T>
    static std::shared_ptr<T> create() {
        auto board = pf::fw::makeBoard<T>();
        board->init();
        return board;
    }

    std::string className() const override { return "ZTBaseViewController"; }

    // Builds the content view with the hidden empty and loading views.
    virtual void init();
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void unload() override;
    void handleMessage(pf::fw::Message& message) override;

    void setNavigationRightBtnWithImageName(const std::optional<std::string>& imageName);
    void setNavigationLeftBtnWithImageName(const std::optional<std::string>& imageName);
    // Applied at the next will-appear.
    void setNaviHidden(bool naviHidden, bool tabBarHidden);
    virtual void navigationLeftBtn_Click();
    virtual void navigationRightBtn_Click();
    virtual void emtpyViewClick();
    void hiddenKeyboard();
    void btnClickQuit();
    void touchesBegan(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;

    // Under "<board class>.<key>" in the user defaults, the class being the board's own (dynamic) one.
    void cacheSaveWithKey(const std::string& key, const pf::Value& value);
    std::optional<pf::Value> cacheGetForKey(const std::string& key) const;
    void cacheRemoveWithKey(const std::string& key);
    std::string cacheKey(const std::string& key) const;
    virtual void receiveMsc(const pf::Value&) {}

    double getHeightTopNavi() const;
    double getHeightBotTabBar() const;
    double getHeightContent() const;

    bool shouldAutorotate() const override { return true; }
    unsigned supportedInterfaceOrientations() const override { return 2; }
    pf::ui::InterfaceOrientation preferredInterfaceOrientationForPresentation() const override {
        return pf::ui::InterfaceOrientation::Portrait;
    }
    bool shouldAutorotateToInterfaceOrientation(pf::ui::InterfaceOrientation orientation) const override;

    bool hiddenNavi = false;
    bool hiddenTabbar = false;
    std::shared_ptr<pf::ui::NavigationController> naviCtrl;
    std::shared_ptr<pf::ui::View> contentView;
    std::shared_ptr<LoadDataView> loadingView;
    std::shared_ptr<EmptyView> emptyView;
    std::shared_ptr<pf::fw::Message> routine;

private:
    void applyLayoutSettings();
};

class ZTBaseViewController_MainTableView : public ZTBaseViewController,
                                           public QLTableView_Delegate,
                                           public ZTDataDelegate {
public:
    std::string className() const override { return "ZTBaseViewController_MainTableView"; }

    void init() override;
    void viewWillAppear(bool animated) override;

    int tableView_numberOfRowsInSection(pf::ui::TableView*, int) override { return 0; }
    bool implementsZTDataRefresh() const override { return true; }
    void ZTDataRefresh_Type(int type, const std::vector<pf::fw::ActiveObjectPtr>* outEntityArray) override;
    // The routine's report (the system's `ZTApiRoutine:`).
    virtual void onZTApiRoutine(ZTApiRoutine& routine);

    std::shared_ptr<QLTableView> mainTableView;

    ZTBaseViewController_MainTableView();
};
