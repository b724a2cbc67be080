#include "app/service/request/RequestActiveObject.h"

void RequestActiveObject::addParam(const std::optional<pf::Value>& value, const std::optional<std::string>& key) {
    if (value && key) setEntry(dictParam, *key, *value);
}

void RequestActiveObject::addHeader(const std::optional<std::string>& value, const std::optional<std::string>& key) {
    if (value && key) setEntry(dictHeader, *key, pf::Value(*value));
}

pf::ValueObject RequestActiveObject::entries(const std::optional<pf::fw::Dictionary>& map) {
    if (!map) return {};
    const pf::Value* value = map->value();
    return value && value->isObject() ? *value->objectValue() : pf::ValueObject();
}

void RequestActiveObject::setEntry(std::optional<pf::fw::Dictionary>& map, const std::string& key, pf::Value value) {
    pf::ValueObject updated = entries(map);
    updated.set(key, std::move(value));
    map = pf::fw::Dictionary(pf::fw::Object(pf::Value(std::move(updated))));
}

PF_DEFINE_CLASS(RequestActiveObject)
