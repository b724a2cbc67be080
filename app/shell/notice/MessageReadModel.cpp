#include "app/shell/notice/MessageReadModel.h"

#include "app/service/model/ModelSupport.h"

void MessageReadModel::setMessageRead(const pf::Value& messageId) {
    if (mpApi) mpApi->addParam_key("id", messageId);
    postWithUrl(projectPath("message/setread"), 0);
}
