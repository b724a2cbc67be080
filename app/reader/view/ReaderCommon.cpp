/*
 * Gathers small free functions that hold no state of their own: the required time is read from
 * stored document data, failed reports go to the offline queue, and the timer helpers work on a
 * timer the caller owns. A held timer can be resumed, while a stopped one has to be created anew.
 */
#include "app/reader/view/ReaderCommon.h"

#include "app/reader/model/DocumentSaveData.h"
#include "app/service/offline/OfflineDataManage.h"
#include "app/service/offline/OfflineDataObject.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Value.h"

namespace document_reader {

void placeEditorButtons(DocumentHeaderView& header, bool landscape, double width) {
    auto place = [](pf::ui::Button& button, double x) {
        const auto frame = button.frame();
        button.setFrame({x, frame.y(), frame.width(), frame.height()});
    };
    place(*header.btnNote, landscape ? width - 50 : 270);
    place(*header.btnQuestion, landscape ? width - 100 : 220);
}

std::int32_t requiredSeconds(const std::string& course, const std::string& catalog, const std::string& document) {
    const auto entry = DocumentSaveData::returnDictWithCourseId(course, catalog, document);
    auto integer = [&](const char* key) {
        const pf::Value* value = entry ? entry->get(key) : nullptr;
        return value ? static_cast<std::int32_t>(value->toInt()) : 0;
    };
    // A missing key counts as 0 and makes the whole product 0; 5 and 60 give 300.
    return integer("RatedSeconds") * integer("Duration");
}

void queueStudyTime(const ApiRoutine& routine) {
    OfflineDataManage::sharedInstance()->addOfflineData(
        OfflineDataObject::offlineDataObjectWithApiRoutine(routine, OfflineDataObject::kStudyTime));
}

void stopStudyTimer(std::shared_ptr<pf::Timer>& timer) {
    // The caller's pointer is cleared as well, which is what lets resetIdleTimer make a new timer.
    if (timer && timer->isValid()) timer->invalidate();
    timer.reset();
}

void runStudyTimer(const std::shared_ptr<pf::Timer>& timer, bool run) {
    if (timer) timer->setFireDate(run ? pf::Timer::distantPast : pf::Timer::distantFuture);
}

void postPopResource() {
    pf::NotificationCenter::defaultCenter().post(kMsgCenter, nullptr,
                                                 pf::Value::object({{kMsgCenterKey, pf::Value(kPopResourceCtrl)}}));
}

}  // namespace document_reader
