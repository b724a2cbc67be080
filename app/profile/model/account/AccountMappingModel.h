#pragma once
// The account mapping request ("v2/user/mapping"): a key and a mapping kind (5001), answered with
// a passport user name. No screen sends it yet.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/service/model/SinglePageModel.h"
#include "app/service/request/ResponeActiveObject.h"
#include "platform/framework/ActiveObject.h"

class MappingDataInfo : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(MappingDataInfo, pf::fw::ActiveObject)
public:
    std::optional<std::string> PassportKrUserName;
    PF_FIELDS(PassportKrUserName)
};
PF_REGISTER_CLASS(MappingDataInfo)

class EntityMappingData : public ResponeActiveObject {
    PF_ACTIVE_OBJECT(EntityMappingData, ResponeActiveObject)
public:
    std::shared_ptr<MappingDataInfo> Data;
    PF_FIELDS(Data)
};
PF_REGISTER_CLASS(EntityMappingData)

class AccountMappingModel : public SinglePageModel {
public:
    static constexpr std::int64_t kDefaultMapping = 5001;
    static const pf::fw::TextRef& kResponseClass();

    std::optional<std::string> key;
    std::int64_t mapping = 0;
    // The whole answer envelope of the last success.
    std::shared_ptr<EntityMappingData> mappingData;

    void load() override;
    void firstPage() override;
    void onApiRoutine(ApiRoutine& routine) override;
};
