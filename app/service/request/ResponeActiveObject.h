#pragma once
// Envelopes of the single-page request family. Feature envelopes derive from ResponeActiveObject
// and add a `Data` field of their own entity type. ResponeErrorMsg is the error envelope that
// screens test a failed routine's answer against.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/framework/ActiveObject.h"

class ResponeActiveObject : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(ResponeActiveObject, pf::fw::ActiveObject)
public:
    std::optional<std::int64_t> Code;
    std::optional<std::string> Message;
    PF_FIELDS(Code, Message)

    // An absent code counts as 0.
    bool validate() const { return Code.value_or(0) == 0; }
};

class ResponeErrorMsg : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(ResponeErrorMsg, pf::fw::ActiveObject)
public:
    std::optional<std::int64_t> _c;
    std::optional<std::string> _m;
    std::optional<pf::fw::Object> Data;
    PF_FIELDS(_c, _m, Data)

    bool validate() const { return !_c || !_m || _m->empty(); }
};
PF_REGISTER_CLASS(ResponeActiveObject)
PF_REGISTER_CLASS(ResponeErrorMsg)
