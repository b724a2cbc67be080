/*
 * Requests one notice, then on success keeps its entity in noticeDataEntity and its attachments as
 * typed records in attachFileArray.
 */
#include "app/shell/notice/NoticeDetailModel.h"

#include "app/service/model/ModelSupport.h"

void NoticeDetailModel::load() {
    PrjDataModel::load();
    setResultClass1(&PrjDataLevel1A::staticClass());
    setResultClass2(&NoticeDetailEntity::staticClass());
}

void NoticeDetailModel::getNoticeDetail(std::int64_t noticeId) {
    if (mpApi) mpApi->addParam_key("id", pf::Value(noticeId));
    postWithUrl(projectPath("notice/getdetail"));
}

void NoticeDetailModel::onPrjApiRoutine(PrjApiRoutine& routine) {
    PrjDataModel::onPrjApiRoutine(routine);
    if (routine.state() != pf::fw::MessageState::Succeeded || !routine.requestUrl ||
        routine.requestUrl->find("getdetail") == std::string::npos)
        return;
    // Cleared before the early return below, so a notice without attachments does not keep the
    // files of the one before; a failed request never gets here and leaves both members unchanged.
    attachFileArray.clear();
    noticeDataEntity = resultArray.empty() ? nullptr : std::dynamic_pointer_cast<NoticeDetailEntity>(resultArray.front());
    if (!noticeDataEntity || !noticeDataEntity->NoticeFile) return;
    for (const auto& file : *noticeDataEntity->NoticeFile) {
        // An element may already be a record or still be a JSON object, which is converted;
        // anything else is skipped.
        auto entity = file.as<NoticeFileEntity>();
        if (!entity && file.value() && file.value()->isObject()) entity = pf::fw::fromJson<NoticeFileEntity>(*file.value());
        if (entity) attachFileArray.push_back(entity);
    }
}
