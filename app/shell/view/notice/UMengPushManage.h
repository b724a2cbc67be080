#pragma once
// Push routing: one table keyed by the notice type turns a notice payload (a push's user
// information, or one built from a system message) into the screen it names, for pushes that
// launched the application, pushes arriving while it runs (an alert first when it is active) and
// tapped system messages. A payload carrying "messageId" sends that message's read mark.
//
// A launch payload waits until a signed-in learner's main screen has appeared and is routed then,
// so the start-up screens that follow it cannot cover it. A payload that routes to no screen goes
// back to the main screen in the stack; a new one is pushed only when there is none and a learner
// is signed in. Each alert's "查看" opens the payload that alert was shown for.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "app/shell/notice/MessageReadModel.h"
#include "platform/foundation/Value.h"
#include "platform/framework/Responder.h"
#include "platform/ui/AlertView.h"

namespace pf::ui {
class NavigationController;
class ViewController;
}  // namespace pf::ui

class UMengPushManage : public pf::fw::Responder,
                        public pf::ui::AlertViewDelegate,
                        public std::enable_shared_from_this<UMengPushManage> {
public:
    static constexpr const char* kAlertTitle = "消息推送";

    static UMengPushManage& sharedInstance();
    ~UMengPushManage() override;

    // The last payload received while running.
    std::optional<pf::Value> infoDic;
    std::shared_ptr<MessageReadModel> messageReadModel;

    // The target screen, not yet shown, or none; sends the read mark of "messageId" first.
    std::shared_ptr<pf::ui::ViewController> getNoticeTypeVC(const pf::Value& payload);
    // A system message's type, object id and data as a payload, routed.
    std::shared_ptr<pf::ui::ViewController> getNoticeTypeVCByTypeId(std::int64_t typeId,
                                                                    const std::optional<pf::Value>& objectId,
                                                                    const std::optional<pf::Value>& objectData);
    // The payload a system message makes (never with "messageId").
    static pf::Value messagePayload(std::int64_t typeId, const std::optional<pf::Value>& objectId,
                                    const std::optional<pf::Value>& objectData);
    // Routes the payload and shows the result on the application's navigation controller.
    void pushMessageWithInfo(const pf::Value& payload);
    // A push received while running: the outside clients are told, then an alert when active,
    // else the payload is shown at once.
    void showNotificationAlterWithInfo(const pf::Value& payload);
    void alertView_clickedButtonAtIndex(pf::ui::AlertView& alert, int index) override;

    // The launch hand-over: routed once a learner's main screen has appeared (at once when one
    // is showing now).
    void routeLaunchPayload(const pf::Value& payload);
    // A signed-in learner's main screen appeared: a waiting launch payload is routed now.
    void learnerMainScreenDidAppear();
    const std::optional<pf::Value>& pendingLaunchPayload() const { return pendingLaunch_; }

    // Pops to the main screen in the stack; without one, pushes a new main screen (without
    // animation) when a learner is signed in.
    static void backToMainScreen(pf::ui::NavigationController& navigation, bool animated);
    // The application delegate's navigation controller.
    static std::shared_ptr<pf::ui::NavigationController> applicationNavigation();

private:
    UMengPushManage() = default;
    friend struct std::default_delete<UMengPushManage>;
    void sendReadMark(const pf::Value& messageId);

    std::optional<pf::Value> pendingLaunch_;
    std::string pendingAccount_;  // the account signed in last when the launch push came
    // Payloads of the alerts still showing, by alert tag.
    std::map<int, pf::Value> alertPayloads_;
    int nextAlertTag_ = 0;
};
