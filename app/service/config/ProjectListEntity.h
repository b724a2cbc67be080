#pragma once
// A training project of the user and its module switches.
#include <cstdint>
#include <optional>
#include <string>

#include "app/service/request/ZTDataEntity.h"
#include "platform/framework/ActiveObject.h"

class ModuleItem : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(ModuleItem, pf::fw::ActiveObject)
public:
    std::optional<std::int64_t> Id;
    std::optional<std::string> Alias;
    // Truth value: the module is switched on.
    std::optional<std::int64_t> Enable;
    PF_FIELDS(Id, Alias, Enable)
};
PF_REGISTER_CLASS(ModuleItem)

class ProjectListEntity : public PrjDataEntity {
    PF_ACTIVE_OBJECT(ProjectListEntity, PrjDataEntity)
public:
    std::optional<std::int64_t> Id;
    std::optional<std::string> Title;
    std::optional<pf::fw::ObjectList> Modules;
    PF_FIELDS(Id, Title, Modules)
    static std::string convertPropertyClassFor_Modules() { return "ModuleItem"; }
};
PF_REGISTER_CLASS(ProjectListEntity)
