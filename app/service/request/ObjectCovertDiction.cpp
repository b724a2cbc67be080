/*
 * Converts between entities and dictionaries. dictionaryToEntity fills an entity through its
 * setters, entityToDictionary makes one pass and leaves each value to its own toJson, while
 * getObjectData and getObjectInternal call each other to reach nested records and lists.
 */
#include "app/service/request/ObjectCovertDiction.h"

#include "app/service/log/ZtLogPrint.h"

namespace {

bool holdsObject(pf::fw::FieldKind kind) {
    return kind != pf::fw::FieldKind::PlainInt && kind != pf::fw::FieldKind::PlainBool;
}

}  // namespace

void ObjectCovertDiction::dictionaryToEntity(const pf::Value* dictionary, pf::fw::ActiveObject* entity) {
    if (!dictionary || !entity || !dictionary->isObject()) return;
    for (const auto& [key, value] : *dictionary->objectValue()) {
        // The key enters the setter's name unchanged: `name` asks for `setname:`, not `setName:`.
        // Keys without a setter are skipped.
        if (entity->respondsToSetter("set" + key + ":")) entity->setValueForKey(key, pf::fw::Object(value));
    }
}

pf::Value ObjectCovertDiction::entityToDictionary(const pf::fw::ActiveObject* entity) {
    pf::ValueObject dictionary;
    if (entity) {
        for (const auto& field : entity->classInfo().ownFields()) {
            // Plain integers and booleans are left out here, whereas getObjectData includes them.
            if (!holdsObject(field.kind)) continue;
            auto value = field.get(*entity);
            dictionary.set(field.name, value ? value->toJson() : pf::Value());
        }
    }
    pf::Value result(std::move(dictionary));
    ZTLOG("%@", result);
    return result;
}

pf::Value getObjectData(const pf::fw::ActiveObject* entity) {
    pf::ValueObject dictionary;
    if (!entity) return pf::Value(std::move(dictionary));
    for (const auto& field : entity->classInfo().ownFields()) {
        auto value = field.get(*entity);
        dictionary.set(field.name, value ? getObjectInternal(*value) : pf::Value());
    }
    return pf::Value(std::move(dictionary));
}

pf::Value getObjectInternal(const pf::fw::Object& value) {
    // Values (texts, numbers, null, dates, JSON lists and objects) hold no records to convert.
    if (const auto* plain = value.value()) return *plain;
    if (const auto* list = value.list()) {
        pf::ValueList converted;
        converted.reserve(list->size());
        for (const auto& item : *list) converted.push_back(getObjectInternal(item));
        return pf::Value(std::move(converted));
    }
    // A missing entity becomes an empty object, not null. Records must not lead back to
    // themselves, since each one met is converted anew.
    return getObjectData(value.entity().get());
}
