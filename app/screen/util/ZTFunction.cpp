/*
 * Gathers small helpers: file, date and device questions handed to the platform, slash clean-up
 * for addresses, and two value checks that can raise an alert. The checks answer in opposite
 * senses: notNilEmptyWithMsg is true for good values, isEmptyNilWith for empty ones.
 */
#include "app/screen/util/ZTFunction.h"

#include <memory>

#include "platform/foundation/Calendar.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Text.h"
#include "platform/ui/AlertView.h"

namespace {

void showErrorAlert(const std::string& message) {
    auto alert = std::make_shared<pf::ui::AlertView>("错误提示", message, std::weak_ptr<pf::ui::AlertViewDelegate>(),
                                                     "确定");
    alert->show();
}

}  // namespace

bool ZTFunction::deleteFile(OptionalText path) {
    // This return must also cover an absent path, because the next line dereferences it.
    if (!isFileExisted(path)) return false;
    return static_cast<bool>(pf::FileManager::remove(std::string(*path)));
}

int ZTFunction::getDayFromDate(pf::Date start, pf::Date end) {
    return static_cast<int>(pf::Calendar().daysBetween(start, end));
}

std::string ZTFunction::formatTimeInterval(double seconds, bool isShowHour) {
    // From 3600 seconds on the hour is shown even when isShowHour is false; 3599 still follows the
    // flag.
    return PubFunction::formatTimeInterval(seconds, isShowHour || seconds >= 3600);
}

bool ZTFunction::isIdCardNo(std::string_view) { return false; }

std::int64_t ZTFunction::totalDiskSpaceInBytes() {
    std::optional<pf::FileSystemStats> stats = pf::FileManager::fileSystemStats("/var");
    // -1 marks a failed query, so it can't be mistaken for a size.
    if (!stats) return -1;
    return static_cast<std::int64_t>(stats->blockSize * stats->totalBlocks);
}

std::string ZTFunction::getDevicePlatform() { return pf::Device::current().systemVersion(); }

std::string ZTFunction::getDeviceType() { return pf::Device::current().model(); }

std::string ZTFunction::getDeviceID() { return pf::Device::current().identifier(); }

std::string ZTFunction::urlAdjust(std::string_view url) {
    std::string adjusted(url);
    // Each pass halves a run of slashes, so three passes bring up to eight down to one.
    for (int pass = 0; pass < 3; ++pass) adjusted = pf::replaceAll(adjusted, "//", "/");
    // Collapsing took one slash from each scheme; give it back to plain and secure HTTP alike.
    adjusted = pf::replaceAll(adjusted, "http:/", "http://");
    return pf::replaceAll(adjusted, "https:/", "https://");
}

std::string ZTFunction::urlConnectAdjustWithBaseUrl(std::string_view baseUrl, std::string_view childUrl) {
    return urlAdjust(pf::format("%@/%@", std::string(baseUrl), std::string(childUrl)));
}

bool ZTFunction::notNilEmptyWithMsg(bool showMessage, int count, const std::vector<std::optional<pf::Value>>& objs) {
    auto refuse = [showMessage](const char* message) {
        if (showMessage) showErrorAlert(message);
        return false;
    };
    if (objs.empty() || !objs.front()) return refuse("列表中的第一个对象不能为空");
    // Only the leading run of present objects counts, and anything after the first gap is ignored.
    // With two present and then a gap, a count of 2 passes and 3 is refused.
    std::size_t given = 0;
    while (given < objs.size() && objs[given]) ++given;
    if (static_cast<long long>(given) < count) return refuse("列表中的对象，有一部分未赋值");
    for (std::size_t i = 0; i < given; ++i) {
        // Values that are not text give no pointer here and pass.
        const std::string* text = objs[i]->text();
        if (text && text->empty()) return refuse("列表中的对象，有一部的值为空字符");
    }
    return true;
}

bool ZTFunction::isEmptyNilWith(const std::optional<pf::Value>& object, std::string_view alertMsg) {
    // A number whose integer value is 0 counts as empty, just like absent or zero-length text.
    bool empty = !object || (object->isText() && object->text()->empty()) ||
                 (object->isNumber() && object->toInt() == 0);
    if (!empty) return false;
    // An empty alertMsg silences the alert without changing the answer.
    if (!alertMsg.empty()) showErrorAlert(pf::format("\n%@", std::string(alertMsg)));
    return true;
}
