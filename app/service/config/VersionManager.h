#pragma once
// The update check and the operators' notices, on the analytics client.
//
// Two roads. The plain check (checkNewestUpdate) asks the client for a newer version and hands
// the answer to the completion; the manager's own update alert, at most one per process, shows
// only while alerts are enabled. The online road (checkUpdateConfig) refreshes the online
// parameters, shows the "WindowNotice" notice and applies the "ForceUpdate" rules to the running
// version, which may force an update.
//
// The client's key comes from the configuration (AppConfig's umengKey), never from the build;
// without a key the client is not started and a check fails as an offline one does. A failed
// check calls the completion with nothing; its "error" alert shows only while alerts are enabled,
// so a launch without network is not stopped by it. An address from an update answer is opened
// only when it is https (or the store's own scheme) and only after the learner agreed to update.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Value.h"

namespace pf::ui {
class BlockAlertView;
}

class VersionManager {
public:
    using Completion = std::function<void(const std::optional<pf::Value>& answer)>;
    static constexpr const char* noticeMessageKey = "noticeMessage";
    // The analytics client's report policy for every start.
    static constexpr int reportPolicy = 6;

    static VersionManager& sharedInstance();
    // Drops the instance: the next sharedInstance() starts afresh (tests only).
    static void resetForTests();

    Completion finishCallBackBlock;
    std::shared_ptr<pf::ui::BlockAlertView> alertView;
    bool isForceUpdate = false;
    bool isNewestUpdate = false;
    bool alertEnable = false;
    std::optional<std::string> appKey;

    void setAppKey(std::optional<std::string> key) { appKey = std::move(key); }
    void setAlertEnable(bool enable) { alertEnable = enable; }

    void checkNewestUpdate(Completion completion);
    void checkUpdateConfig(Completion completion);
    void onlineConfigCallBack(const pf::Notification& notification);
    void checkMinimunVersionSupport(const pf::ValueObject& parameters);
    void umengUpdateCallBack(const std::optional<pf::Value>& answer);

    // Whether a "ForceUpdate" range (spaces already removed) holds the version.
    static bool versionInRange(std::string_view range, std::string_view version);
    // https, or the store's own scheme.
    static bool isOpenableUpdateAddress(std::string_view address);

    VersionManager(const VersionManager&) = delete;
    VersionManager& operator=(const VersionManager&) = delete;
    ~VersionManager();

private:
    VersionManager();
    // Starts the client with the key; false when there is none to start with.
    bool startClient();
    void askForNewerVersion();
    void showUpdateAlert(const pf::Value& answer);
    void showErrorAlert() const;
    void openUpdateAddress(const pf::Value& answer) const;
    void showForcedAlert(const std::string& message);
};
