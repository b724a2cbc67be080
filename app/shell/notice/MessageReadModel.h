#pragma once
// The read mark of one system message ("v1/<project>/message/setread" with `id`); only its
// success matters, and the observer decides what that means.
#include "app/service/model/PrjDataModel.h"
#include "platform/foundation/Value.h"

class PrjApiRoutine;

class MessageReadModel : public PrjDataModel {
public:
    // The id goes as given (a push payload's number or text).
    void setMessageRead(const pf::Value& messageId);
    // The mark took: the answer came and its envelope's Code is 0. The request layer reports an
    // answer with another Code as succeeded too, and that is no read mark.
    static bool marked(const PrjApiRoutine& routine);
};
