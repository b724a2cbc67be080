/*
 * Looks up a learner's extra items by name and defines the record classes.
 */
#include "app/profile/model/CUser.h"

std::optional<std::string> CUser::infoValue(const std::string& name) const {
    // The first match wins, even if its Value is absent; a missing list counts as empty.
    for (const auto& item : InfosJson.value_or(pf::fw::ObjectList{})) {
        auto info = item.as<CInfosJson>();
        if (info && info->Name == name) return info->Value;
    }
    return std::nullopt;
}

PF_DEFINE_CLASS(CInfosJson)
PF_DEFINE_CLASS(CUser)
PF_DEFINE_CLASS(EntityUserInfoData)
