/*
 * Asks the server for the QR code and exposes the picture address and page of the first record. A
 * fresh answer and a cached one both fill resultArray and then pass through takeFirstRecord, so
 * the two public values follow whichever came last.
 */
#include "app/settings/model/ShareAppQRcodeModel.h"

#include "app/service/model/ModelSupport.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/Format.h"
#include "platform/framework/ObjectStore.h"

void ShareAppQRcodeModel::load() {
    PrjDataModel::load();
    setResultClass1(&PrjDataLevel1A::staticClass());
    setResultClass2(&QRcodeEntity::staticClass());
}

void ShareAppQRcodeModel::getQRcode(const std::optional<std::string>& url) {
    setResultClass1(&PrjDataLevel1A::staticClass());
    setResultClass2(&QRcodeEntity::staticClass());
    if (mpApi && url && !url->empty()) mpApi->addParam_key("url", pf::Value(*url));
    postWithUrl(projectPath("common/qrcode"));
}

void ShareAppQRcodeModel::onPrjApiRoutine(PrjApiRoutine& routine) {
    // The base handles the routine first; this override then only picks up the finished array.
    PrjDataModel::onPrjApiRoutine(routine);
    if (!isSelfApi(routine) || routine.state() != pf::fw::MessageState::Succeeded) return;
    resultArray = routine.resArray;
    takeFirstRecord();
}

std::string ShareAppQRcodeModel::getCacheKey() const {
    // The account is part of the key, so one account does not get the code stored for another.
    return pf::md5Upper(pf::format("%@&%@", modelClassName(), lastLoginAccountText()));
}

void ShareAppQRcodeModel::loadCache(int dataType) {
    getDataType = dataType;
    // Emptied before the lookup: with nothing stored, takeFirstRecord then clears both values and
    // leaves none from an earlier answer.
    resultArray.clear();
    if (auto stored = pf::fw::ObjectStore::shared().loadList(QRcodeEntity::staticClass(), getCacheKey()))
        resultArray = std::move(*stored);
    takeFirstRecord();
}

void ShareAppQRcodeModel::takeFirstRecord() {
    // An empty array or a first record of another class gives null, which unsets both values
    // below.
    auto first = resultArray.empty() ? nullptr : std::dynamic_pointer_cast<QRcodeEntity>(resultArray.front());
    qrcodeSrc = first ? first->CodeSrc : std::nullopt;
    shareUrl = first ? first->SharedUrl : std::nullopt;
}
