#pragma once
// Envelopes of the project request family. The training server answers
// {"Code": n, "Message": "...", "Detail": "...", "Data": ...}; `Data` is a list for PrjDataLevel1
// and any value (normally one object) for PrjDataLevel1A. The envelopes keep `Data` as JSON: the
// request routine builds the entities of it.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/framework/ActiveObject.h"

class ZTDataResponseInfo : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(ZTDataResponseInfo, pf::fw::ActiveObject)
public:
    virtual bool isValid() const { return true; }
    virtual std::int64_t getResponseCode() const { return 0; }
    virtual std::optional<std::string> getResponseMsg() const { return std::nullopt; }
    virtual std::int64_t getResponseCount() const { return 0; }
};

class PrjDataLevel1 : public ZTDataResponseInfo {
    PF_ACTIVE_OBJECT(PrjDataLevel1, ZTDataResponseInfo)
public:
    std::optional<std::int64_t> Code;
    std::optional<std::string> Message;
    std::optional<std::string> Detail;
    // Made into Values when first read: the answer's entities are built from it already.
    pf::fw::DeferredList Data;
    PF_FIELDS(Code, Message, Detail, Data)

    // Valid without a code; with one, only when the message is exactly "".
    bool isValid() const override { return !Code || Message == std::string(); }
    std::int64_t getResponseCode() const override { return Code.value_or(0); }
    std::optional<std::string> getResponseMsg() const override { return Message; }
    std::int64_t getResponseCount() const override { return static_cast<std::int64_t>(Data.size()); }
};

class PrjDataLevel1A : public ZTDataResponseInfo {
    PF_ACTIVE_OBJECT(PrjDataLevel1A, ZTDataResponseInfo)
public:
    std::optional<std::int64_t> Code;
    std::optional<std::string> Message;
    std::optional<std::string> Detail;
    std::optional<pf::fw::Object> Data;
    PF_FIELDS(Code, Message, Detail, Data)

    bool isValid() const override { return !Code || Message == std::string(); }
    std::int64_t getResponseCode() const override { return Code.value_or(0); }
    std::optional<std::string> getResponseMsg() const override { return Message; }
    std::int64_t getResponseCount() const override { return 1; }
};
PF_REGISTER_CLASS(ZTDataResponseInfo)
PF_REGISTER_CLASS(PrjDataLevel1)
PF_REGISTER_CLASS(PrjDataLevel1A)
