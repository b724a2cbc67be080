#pragma once
// One module of the main screen as a string-keyed dictionary, shared by reference: the module bar
// shows it and hands the same object back on a tap, and the theory screen is given it whole.
//   "Item_Key"           text: the module's key ("MainViewControll_...", empty for unknown types)
//   "Item_Title"         text (absent when the module has none)
//   "Item_Image"         text: the icon's web address, empty without one
//   "Item_FirstId"       number: the module's id
//   "Item_SecId"         list of ChildEntity: the child categories, only when there is one
//   "Item_IsOpenVisitor" number: visitors may open it
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/framework/ActiveObject.h"

struct ModuleItemDictionary {
    static constexpr const char* kKey = "Item_Key";
    static constexpr const char* kTitle = "Item_Title";
    static constexpr const char* kImage = "Item_Image";
    static constexpr const char* kFirstId = "Item_FirstId";
    static constexpr const char* kSecId = "Item_SecId";
    static constexpr const char* kIsOpenVisitor = "Item_IsOpenVisitor";

    std::map<std::string, pf::fw::Object> entries;

    bool contains(const std::string& key) const { return entries.contains(key); }
    const pf::fw::Object* find(const std::string& key) const {
        auto it = entries.find(key);
        return it == entries.end() ? nullptr : &it->second;
    }
    std::optional<std::string> text(const std::string& key) const {
        const auto* entry = find(key);
        const auto* value = entry ? entry->value() : nullptr;
        return value && value->text() ? std::optional<std::string>(*value->text()) : std::nullopt;
    }
    // The entry read as an integer (texts convert): 0 when absent.
    std::int64_t integer(const std::string& key) const {
        const auto* entry = find(key);
        const auto* value = entry ? entry->value() : nullptr;
        return value ? value->toInt() : 0;
    }
};

using ModuleDic = std::shared_ptr<ModuleItemDictionary>;
