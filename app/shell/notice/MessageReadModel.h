#pragma once
// The read mark of one system message ("v1/<project>/message/setread" with `id`); only its
// success matters, and the observer decides what that means.
#include "app/service/model/PrjDataModel.h"
#include "platform/foundation/Value.h"

class MessageReadModel : public PrjDataModel {
public:
    // The id goes as given (a push payload's number or text).
    void setMessageRead(const pf::Value& messageId);
};
