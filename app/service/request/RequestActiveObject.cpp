#include "app/service/request/RequestActiveObject.h"

void RequestActiveObject::addParam(const std::optional<pf::Value>& value, const std::optional<std::string>& key) {
    if (value && key) setEntry(dictParam, *key, *value);
}

void RequestActiveObject::addHeader(const std::optional<std::string>& value, const std::optional<std::string>& key) {
    if (value && key) setEntry(dictHeader, *key, pf::Value(*value));
}

const pf::Value& RequestActiveObject::mapValue(const std::optional<pf::fw::Dictionary>& map) {
    static const pf::Value empty{pf::ValueObject()};
    const pf::Value* value = map ? map->value() : nullptr;
    return value && value->isObject() ? *value : empty;
}

// A map that holds no object (absent, or set to something else through its field) starts again
// empty, as reading it gives.
void RequestActiveObject::setEntry(std::optional<pf::fw::Dictionary>& map, const std::string& key, pf::Value value) {
    pf::Value* held = map ? map->value() : nullptr;
    if (!held || !held->isObject()) {
        map = emptyMap();
        held = map->value();
    }
    held->objectValue()->set(key, std::move(value));
}

PF_DEFINE_CLASS(RequestActiveObject)
