#pragma once
// Another learner's home page: a card with that learner's study summary over a blurred picture of
// the screen below, and a button that gives the learner's flowers one at a time. The opener sets
// the user, the bar title and the view to blur, and presents the page; "关闭" dismisses it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/profile/model/HomePageModel.h"
#include "app/profile/view/home/OtherCell.h"
#include "app/screen/controller/BaseViewController.h"
#include "app/settings/model/SendflowerModel.h"
#include "platform/framework/CachingImageView.h"
#include "platform/ui/Button.h"

class OtherPageViewController : public BaseViewController {
public:
    static constexpr const char* kFlowerNotification = "ChangeFlowerCount_msgCenter";

    OtherPageViewController();
    std::string className() const override { return "OtherPageViewController"; }

    std::optional<std::int64_t> userId;
    std::string homeTitle;
    std::shared_ptr<pf::ui::View> superView;
    void setUserId(std::optional<std::int64_t> id) { userId = id; }
    void setHomeTitle(std::string title) { homeTitle = std::move(title); }
    void setSuperView(std::shared_ptr<pf::ui::View> view) { superView = std::move(view); }

    std::shared_ptr<pf::ui::ImageView> backgroundView;
    std::shared_ptr<pf::ui::View> cardView;
    std::shared_ptr<pf::fw::CachingImageView> photoView;
    std::shared_ptr<pf::ui::Label> pointLabel, flowerLabel, remainLabel;
    std::shared_ptr<OtherCell> dayCell, timeCell, courseCell, trainCell, questionCell, noteCell;
    std::shared_ptr<pf::ui::Button> sendBtn;
    std::shared_ptr<HomePageModel> homePageModel;
    std::shared_ptr<SendflowerModel> sendflowerModel;
    bool isSend = false;

    static std::string dayString() { return "天"; }
    static std::string timeString() { return "学时"; }
    static std::string courseString() { return "门"; }
    static std::string trainString() { return "个"; }
    static std::string questionString() { return "个"; }
    static std::string noteString() { return "条"; }

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void defaultMsgCenter(int command) override;
    // Enables the button while flowers are left, disables it at none.
    void setSendBtnDisable();
    void sendBtnClick();
    void closeClick();
    void onApiRoutine(ApiRoutine& routine);

private:
    void createViews();
    void buildCard(bool shortScreen);
    void buildButton(bool shortScreen);
    void homeInfoApi(ApiRoutine& routine);
    void sendInfoApi(ApiRoutine& routine);
    void showRemaining(std::optional<std::int64_t> count);
};
