#pragma once
// Dictionary and entity conversions of the system's own, beside the framework's JSON mapping.
#include "platform/foundation/Value.h"
#include "platform/framework/ActiveObject.h"

class ObjectCovertDiction {
public:
    // For each key whose setter "set<Key>:" the object has (exact spelling), hands it the value.
    static void dictionaryToEntity(const pf::Value* dictionary, pf::fw::ActiveObject* entity);
    // The object's own fields (not its bases'), the null marker for an empty one; logged.
    static pf::Value entityToDictionary(const pf::fw::ActiveObject* entity);
};

// Operations every object offers (`getObjectData:`, `getObjectInternal:`).
// The object's own fields, each converted by getObjectInternal, the null marker when empty.
pf::Value getObjectData(const pf::fw::ActiveObject* entity);
// Texts, numbers, null and dates as they are; lists and dictionaries converted element by
// element; a record becomes its getObjectData.
pf::Value getObjectInternal(const pf::fw::Object& value);
