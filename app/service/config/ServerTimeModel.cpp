/*
 * Posts the request for the server time and turns its answer into a clock reading. load names the
 * envelope class, getDataFromUrl posts, and onPrjApiRoutine later reads the envelope's Data as a
 * temporary timeInfo, whose Now text becomes a date for the shared timeInfo. Routines for other
 * addresses, unfinished or failed ones and answers without readable Data leave the shared time as
 * it was.
 */
#include "app/service/config/ServerTimeModel.h"

#include "app/service/util/PubFunction.h"
#include "app/service/config/timeInfo.h"
#include "platform/foundation/DateFormat.h"

void ServerTimeModel::load() {
    PrjDataModel::load();
    setResultClass1(&PrjDataLevel1A::staticClass());
}

void ServerTimeModel::getDataFromUrl() { postWithUrl("v1/common/servertime"); }

void ServerTimeModel::onPrjApiRoutine(PrjApiRoutine& routine) {
    if (!routine.requestUrl || routine.requestUrl->find("servertime") == std::string::npos) return;
    if (routine.state() != pf::fw::MessageState::Succeeded) return;
    auto envelope = std::dynamic_pointer_cast<PrjDataLevel1A>(routine.resData1);
    const pf::Value* data = envelope && envelope->Data ? envelope->Data->value() : nullptr;
    auto answer = data ? pf::fw::fromJson<timeInfo>(*data) : nullptr;
    if (!answer) return;
    timeInfo::sharedInstance()->takeServerTime(PubFunction::getLongTimeStr(answer->Now.value_or("")));
}

void ServerTimeModel::apiChangeServerRealTime() {
    setResultClass1(&PrjDataLevel1A::staticClass());
    setResultClass2(&timeInfo::staticClass());
    if (!mpApi) return;
    constexpr int kTipTimeMs = 2000;
    // The && chain stops at the first refused parameter, so the post needs all three to be
    // accepted.
    bool filled = mpApi->addParam_key_value_msg_msgTime("key1", pf::Value("aaa"), "value1字符串不可为空", kTipTimeMs) &&
                  mpApi->addParam_key_value_msg_msgTime("key2", pf::Value(0), "NSNumber不可为0", kTipTimeMs) &&
                  mpApi->addParam_key_value_msg_msgTime("key3", pf::Value("value3"), "value1字符串不可为空", kTipTimeMs);
    if (filled) postWithUrl("v1/common/servertime");
}
