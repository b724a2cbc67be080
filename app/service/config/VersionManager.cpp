/*
 * Runs the update check and the notices as a chain of callbacks on one shared instance.
 * checkUpdateConfig leads through the online parameters to the notice, then to the version rules,
 * and from there to the same version question that checkNewestUpdate asks directly.
 * umengUpdateCallBack receives that answer for both and uses isForceUpdate and isNewestUpdate to
 * tell which road it belongs to. The flags and the one completion are shared, so a new check
 * replaces those of a check still under way.
 */
#include "app/service/config/VersionManager.h"

#include <cctype>

#include "app/service/config/AppConfig.h"
#include "app/service/util/StringExtension.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Singleton.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Url.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/outside/AnalyticsClient.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/BlockAlertView.h"

namespace {

using pf::outside::AnalyticsClient;
using Style = pf::ui::BlockAlertView::ButtonStyle;


// The notice type as the platform reads a whole number from text: leading blanks, a sign and
// digits; anything else reads 0.
long noticeType(std::string_view text) {
    // For example, " -12x" reads as -12: the blank is skipped, the sign is noted and the x ends
    // the digits.
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) value = value * 10 + (text[i] - '0');
    return negative ? -value : value;
}

// An empty bound stands for version 0.
int compareToBound(std::string_view version, std::string_view bound) {
    return StringExtension::compareWithVersions(version, bound.empty() ? std::string_view("0") : bound);
}

// '[' lets the bound itself in and '(' leaves it out: when the comparison gives 0, "[1.2" holds
// and "(1.2" does not. Any other character in the bracket's place fails.
bool lowerHolds(char bracket, std::string_view bound, std::string_view version) {
    int c = compareToBound(version, bound);
    return bracket == '[' ? c >= 0 : bracket == '(' && c > 0;
}

// The mirror of lowerHolds: ']' includes the bound, ')' excludes it, and anything else fails.
bool upperHolds(char bracket, std::string_view bound, std::string_view version) {
    int c = compareToBound(version, bound);
    return bracket == ']' ? c <= 0 : bracket == ')' && c < 0;
}

// A missing key and a value that is not text both clear *present, so a caller can tell them from a
// text that is empty.
std::string textParameter(const pf::ValueObject& parameters, std::string_view key, bool* present) {
    const pf::Value* value = parameters.find(key);
    *present = value && value->isText();
    return *present ? *value->text() : std::string();
}

void endApplication() { pf::ui::Application::shared().terminate(); }

std::shared_ptr<pf::ui::BlockAlertView> makeAlert(std::optional<std::string> title, std::optional<std::string> message) {
    return std::make_shared<pf::ui::BlockAlertView>(std::move(title), std::move(message));
}

}  // namespace

VersionManager& VersionManager::sharedInstance() {
    // The constructor is private, so the instance is made with new inside a member;
    // std::make_shared could not reach it.
    return *pf::sharedSingleton<VersionManager>([] { return new VersionManager(); });
}

void VersionManager::resetForTests() { pf::resetSingleton<VersionManager>(); }

// The configured key is read once, here; a later setAppKey replaces it for the starts that follow.
VersionManager::VersionManager() : appKey(AppConfig::shareInstance().umengKey) {}

// The registered observer captures this, so it must be gone before the instance is.
VersionManager::~VersionManager() { pf::NotificationCenter::defaultCenter().removeObserver(this); }

bool VersionManager::startClient() {
    if (!appKey || appKey->empty()) return false;
    AnalyticsClient::shared().startWithAppkey(*appKey, reportPolicy, std::nullopt);
    return true;
}

void VersionManager::askForNewerVersion() {
    AnalyticsClient& client = AnalyticsClient::shared();
    // The callback is put off to a later turn so that a caller sees the same order as with a real
    // answer: its own call returns first, then the completion runs.
    if (!client.isStarted()) {
        // Nothing to ask with: the check fails, on a later turn as a real failure would.
        pf::dispatchAsyncMain([this] { umengUpdateCallBack(std::nullopt); });
        return;
    }
    client.checkUpdate([this](const std::optional<pf::Value>& answer) { umengUpdateCallBack(answer); });
}

void VersionManager::checkNewestUpdate(Completion completion) {
    // The flag and the completion are set before asking, because umengUpdateCallBack reads both
    // when the answer comes.
    isNewestUpdate = true;
    finishCallBackBlock = std::move(completion);
    // The result is not needed: askForNewerVersion looks at the client itself and reports a failed
    // check when it is not started.
    startClient();
    askForNewerVersion();
}

void VersionManager::checkUpdateConfig(Completion completion) {
    isNewestUpdate = false;
    finishCallBackBlock = std::move(completion);
    if (!startClient()) return;
    auto& center = pf::NotificationCenter::defaultCenter();
    // Removing the earlier observer keeps repeated checks from handling one notification several
    // times. The new one is added before the update is requested, so its notification cannot be
    // missed.
    center.removeObserver(this, AnalyticsClient::onlineConfigNotification);
    center.addObserver(this, AnalyticsClient::onlineConfigNotification, nullptr,
                       [this](const pf::Notification& n) { onlineConfigCallBack(n); });
    AnalyticsClient::shared().updateOnlineConfig();
}

// Shows the notice, if there is one, and then goes on to the version rules. With a notice on
// screen the rules wait for its button, while finish hands the parameters to the completion at
// once. The version question that may follow can call the same completion again with its own
// answer.
void VersionManager::onlineConfigCallBack(const pf::Notification& notification) {
    pf::ValueObject parameters;
    if (const pf::ValueObject* object = notification.userInfo.objectValue()) parameters = *object;
    bool present = false;
    std::string notice = textParameter(parameters, "WindowNotice", &present);
    std::optional<std::string> typeText = StringExtension::getUpdateConfigType(notice);
    if (!present || !typeText) {
        checkMinimunVersionSupport(parameters);
        return;
    }
    std::string text = StringExtension::getUpdateConfigMessage(notice).value_or("");
    auto finish = [this, parameters] {
        if (finishCallBackBlock) finishCallBackBlock(pf::Value(parameters));
    };
    long type = noticeType(*typeText);
    auto& defaults = pf::UserDefaults::standard();
    // A type 0 notice whose text was already marked as read is not shown again; a changed text is.
    // The rules still apply.
    if (type == 0 && defaults.string(noticeMessageKey) == text) {
        checkMinimunVersionSupport(parameters);
        finish();
        return;
    }
    auto alert = makeAlert("公告", text);
    // The parameters are captured by copy because the button is pressed after this method has
    // returned.
    auto next = [this, parameters] { checkMinimunVersionSupport(parameters); };
    if (type == 0) {
        alert->addButton("已阅", Style::Default, [text, next] {
            // Keeping the text is what silences this notice next time; the other button removes
            // it, so the notice comes back.
            pf::UserDefaults::standard().set(noticeMessageKey, text);
            next();
        });
        alert->addButton("确定", Style::Default, [next] {
            pf::UserDefaults::standard().remove(noticeMessageKey);
            next();
        });
    } else if (type == 1) {
        // Type 1 offers only the exit, so the version rules are not reached.
        alert->addButton("退出", Style::Cancel, endApplication);
    } else {
        // Every type other than 0 and 1 is a plain notice that continues with the rules.
        alert->addButton("确定", Style::Default, next);
    }
    alert->show();
    finish();
}

// With a comma both bounds must hold: "[1.0,2.0)" is cut into "1.0" and "2.0", so 1.5 is inside
// and 2.0 is not. Without a comma one bound is enough: "[1.0" means 1.0 or later, "2.0)" means
// before 2.0.
bool VersionManager::versionInRange(std::string_view range, std::string_view version) {
    // front and back below need at least one character.
    if (range.empty()) return false;
    std::size_t comma = range.find(',');
    char first = range.front();
    char last = range.back();
    if (comma != std::string_view::npos) {
        if ((first != '[' && first != '(') || (last != ']' && last != ')')) return false;
        // Both brackets are in place, so the comma stands between them.
        std::string_view lower = range.substr(1, comma - 1);
        // The length leaves out everything up to the comma and the closing bracket: in
        // "[1.0,2.0)", 9 - 4 - 2 = 3 characters.
        std::string_view upper = range.substr(comma + 1, range.size() - comma - 2);
        return lowerHolds(first, lower, version) && upperHolds(last, upper, version);
    }
    if (first == '[' || first == '(') return lowerHolds(first, range.substr(1), version);
    return upperHolds(last, range.substr(0, range.size() - 1), version);
}

// Goes through the rules in order and stops at the first whose range holds the running version.
// That one raises the forced alert, and the version question waits for its button; when none
// holds, the question is asked at once.
void VersionManager::checkMinimunVersionSupport(const pf::ValueObject& parameters) {
    bool present = false;
    std::string rules = textParameter(parameters, "ForceUpdate", &present);
    if (!present) return;
    std::string version = pf::Bundle::main().shortVersion();
    std::optional<std::string> rest = rules;
    while (rest) {
        // Clears a mark left by an earlier check, so that the answer is not taken for a forced
        // one.
        isForceUpdate = false;
        std::string rule = StringExtension::forceUpdateMessage(*rest).value_or("");
        // The step to the next rule comes before the continue below; otherwise a rule without a
        // range would be read for ever.
        rest = StringExtension::forceUpdateNextInfo(*rest);
        std::optional<std::string> range = StringExtension::getUpdateConfigType(rule);
        if (!range) continue;
        // Spaces go first because versionInRange looks for the brackets at the very ends of the
        // text.
        if (versionInRange(pf::replaceAll(*range, " ", ""), version)) {
            isForceUpdate = true;
            showForcedAlert(StringExtension::getUpdateConfigMessage(rule).value_or(""));
            return;
        }
    }
    askForNewerVersion();
}

void VersionManager::showForcedAlert(const std::string& message) {
    auto alert = makeAlert("版本更新", message);
    alert->addButton("确定", Style::Default, [this] { askForNewerVersion(); });
    alert->addButton("退出", Style::Cancel, endApplication);
    alert->show();
}

void VersionManager::umengUpdateCallBack(const std::optional<pf::Value>& answer) {
    // isForceUpdate may still be set from an earlier online check, so a check started by
    // checkNewestUpdate takes the plain road whatever it says.
    bool plainRoad = !isForceUpdate || isNewestUpdate;
    if (!answer) {
        // On the forced road a failure does not reach the completion; only the error alert, if
        // enabled, tells of it.
        if (plainRoad && finishCallBackBlock) finishCallBackBlock(std::nullopt);
        if (alertEnable) showErrorAlert();
        return;
    }
    bool update = answer->get("update") && answer->get("update")->toBool();
    if (!plainRoad) {
        // The learner agreed on the forced-update alert before this check was asked for.
        if (update) openUpdateAddress(*answer);
        return;
    }
    if (finishCallBackBlock) finishCallBackBlock(answer);
    // alertView is kept after the first alert and so doubles as the mark that one was shown. The
    // completion above has already had the answer either way.
    if (alertView || !alertEnable) return;
    showUpdateAlert(*answer);
}

void VersionManager::showUpdateAlert(const pf::Value& answer) {
    bool update = answer.get("update") && answer.get("update")->toBool();
    if (update) {
        std::optional<std::string> log;
        if (const pf::Value* text = answer.get("update_log"); text && text->isText()) log = *text->text();
        alertView = makeAlert("最新版本更新提示", log);
        // The answer is copied into the button's action, which runs long after the callback's
        // reference has ended.
        alertView->addButton("更新", Style::Default, [this, answer] { openUpdateAddress(answer); });
        alertView->addButton("取消", Style::Cancel);
    } else {
        alertView = makeAlert("当前已是最新版本", std::nullopt);
        alertView->addButton("确定", Style::Default);
    }
    alertView->show();
}

void VersionManager::showErrorAlert() const {
    auto alert = std::make_shared<pf::ui::AlertView>(std::nullopt, "error", std::weak_ptr<pf::ui::AlertViewDelegate>{},
                                                     "Ok");
    alert->show();
}

// The scheme is compared in lower case, so "HTTPS" passes too. https also needs a host, the
// store's scheme does not, and plain http is refused.
bool VersionManager::isOpenableUpdateAddress(std::string_view address) {
    std::optional<pf::UrlParts> url = pf::parseUrl(address);
    if (!url) return false;
    std::string scheme = pf::toLower(url->scheme);
    return (scheme == "https" && !url->host.empty()) || scheme == "itms-apps";
}

void VersionManager::openUpdateAddress(const pf::Value& answer) const {
    const pf::Value* path = answer.get("path");
    // A missing, non-text or refused address ends here silently, and nothing is opened.
    if (!path || !path->isText() || !isOpenableUpdateAddress(*path->text())) return;
    pf::ui::Application::shared().openURL(*path->text());
}
