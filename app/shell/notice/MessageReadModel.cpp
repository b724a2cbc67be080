/*
 * Posts the read mark for one message and judges the answer; the id parameter is added before the
 * request is posted.
 */
#include "app/shell/notice/MessageReadModel.h"

#include "app/service/model/ModelSupport.h"
#include "app/service/request/ZTApiRoutine.h"

bool MessageReadModel::marked(const PrjApiRoutine& routine) {
    // An answer without an envelope is no mark.
    return routine.state() == pf::fw::MessageState::Succeeded && routine.resData1 && routine.resData1->getResponseCode() == 0;
}

void MessageReadModel::setMessageRead(const pf::Value& messageId) {
    if (mpApi) mpApi->addParam_key("id", messageId);
    postWithUrl(projectPath("message/setread"), 0);
}
