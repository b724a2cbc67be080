#pragma once
// The parameters and extra headers of one single-page request. Both maps are declared fields, so
// the record copies and stores like any other (the offline queue keeps requests).
#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/framework/ActiveObject.h"

class RequestActiveObject : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(RequestActiveObject, pf::fw::ActiveObject)
public:
    // Maps from name to value (headers: to text); both start empty.
    std::optional<pf::fw::Dictionary> dictParam = emptyMap();
    std::optional<pf::fw::Dictionary> dictHeader = emptyMap();
    PF_FIELDS(dictParam, dictHeader)

    // Nothing happens when the value or the name is missing.
    void addParam(const std::optional<pf::Value>& value, const std::optional<std::string>& key);
    void addHeader(const std::optional<std::string>& value, const std::optional<std::string>& key);

    // The maps' entries in the order set; empty for a map that is absent. The value forms are
    // what the log writes.
    const pf::ValueObject& params() const { return *paramsValue().objectValue(); }
    const pf::ValueObject& headers() const { return *headersValue().objectValue(); }
    const pf::Value& paramsValue() const { return mapValue(dictParam); }
    const pf::Value& headersValue() const { return mapValue(dictHeader); }

private:
    static pf::fw::Dictionary emptyMap() { return pf::fw::Dictionary(pf::fw::Object(pf::Value(pf::ValueObject()))); }
    // The map's object value; an empty object for a map that is absent or holds no object.
    static const pf::Value& mapValue(const std::optional<pf::fw::Dictionary>& map);
    static void setEntry(std::optional<pf::fw::Dictionary>& map, const std::string& key, pf::Value value);
};
PF_REGISTER_CLASS(RequestActiveObject)
