/*
 * Holds the shared pieces the models use: class names for log lines and keys, loading and message
 * tips, and the optional values and path parts of a request. No state is kept here. The account
 * and the project id are read again at each call, so a key or path built earlier does not follow a
 * later change. The tip functions pick their target by casting the observer.
 */
#include "app/service/model/ModelSupport.h"

#include <cxxabi.h>

#include <cstdlib>

#include "app/service/config/AppConfig.h"
#include "app/service/log/ZtLogPrint.h"
#include "app/service/request/ApiRoutine.h"
#include "platform/foundation/Url.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/framework/Board.h"
#include "platform/framework/TipCenter.h"
#include "platform/ui/View.h"

namespace {

std::string demangled(const char* mangled) {
    int status = 0;
    // The demangler allocates the text with malloc, so it is copied into `out` before the free; on
    // failure the mangled name is used instead.
    char* text = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = status == 0 && text ? text : mangled;
    std::free(text);
    return out;
}

}  // namespace

std::string modelClassName(const std::type_info& type) {
    std::string name = demangled(type.name());
    // "app::CourseListModel" has its last "::" at 3, so the name starts at 5: "CourseListModel".
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

void logModelAnswer(const std::type_info& model, const ApiRoutine& routine, const std::string& succeedTag,
                    const std::string& failedTag) {
    const std::string name = modelClassName(model);
    if (routine.state() == pf::fw::MessageState::Succeeded)
        ZTLOG("%@.ApiRoutine.succeed" + succeedTag + ">  %@", name, routine.resClassName.str());
    else if (routine.state() == pf::fw::MessageState::Failed)
        ZTLOG("%@.ApiRoutine.failed" + failedTag + ">  %@", name, routine.resClassName.str());
}

// A null observer fails both casts, so without a view nothing is shown.
void showModelWaiting(pf::ui::View* view, const std::shared_ptr<pf::fw::Responder>& observer) {
    if (view) {
        pf::fw::TipCenter::shared().presentLoadingTips({}, view);
    } else if (auto* board = dynamic_cast<pf::fw::Board*>(observer.get())) {
        board->presentLoadingTips({});
    } else if (auto* host = dynamic_cast<pf::ui::View*>(observer.get())) {
        pf::fw::TipCenter::shared().presentLoadingTips({}, host);
    }
}

// Tests its targets in the same order as showModelWaiting, so the same arguments reach the tip
// that call put up.
void dismissModelWaiting(pf::ui::View* view, const std::shared_ptr<pf::fw::Responder>& observer) {
    if (view) {
        pf::fw::TipCenter::shared().dismissTips(view);
    } else if (auto* board = dynamic_cast<pf::fw::Board*>(observer.get())) {
        board->dismissTips();
    } else if (auto* host = dynamic_cast<pf::ui::View*>(observer.get())) {
        pf::fw::TipCenter::shared().dismissTips(host);
    }
}

void showModelMessageTip(const std::string& text, const std::shared_ptr<pf::fw::Responder>& observer) {
    if (auto* board = dynamic_cast<pf::fw::Board*>(observer.get()))
        board->presentMessageTips(text);
    else
        pf::fw::TipCenter::shared().presentMessageTips(text, dynamic_cast<pf::ui::View*>(observer.get()));
}

std::optional<std::string> lastLoginAccount() { return pf::UserDefaults::standard().string("lastLoginAccount"); }

std::string lastLoginAccountText() { return lastLoginAccount().value_or("(null)"); }

// Only an unset text gives none; an empty one is still a value, as is a 0 in numberValue.
std::optional<pf::Value> textValue(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return pf::Value(*text);
}

std::optional<pf::Value> numberValue(const std::optional<std::int64_t>& number) {
    if (!number) return std::nullopt;
    return pf::Value(*number);
}

// The tail is joined as it stands, so ids in it have to go through pathSegment first.
std::string projectPath(const std::string& tail) {
    return "v1/" + AppConfig::shareInstance().projectId.value_or("(null)") + "/" + tail;
}

std::string pathSegment(const std::optional<std::string>& text) {
    if (!text) return "(null)";
    // Dots stay unreserved for percentEncode, so a segment of only dots is spelled out.
    if (text->find_first_not_of('.') == std::string::npos && !text->empty()) {
        // ".." becomes "%2E%2E", while "a.b" goes to percentEncode. Empty text is kept out above
        // because its search also ends in npos.
        std::string encoded;
        for (std::size_t i = 0; i < text->size(); ++i) encoded += "%2E";
        return encoded;
    }
    return pf::percentEncode(*text);
}
