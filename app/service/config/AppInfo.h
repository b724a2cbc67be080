/*
 * A record without behaviour of its own, which AppInfoModel creates from the answer's data object
 * through fromJson. Its members are optional, so an unset text can be told apart from an empty
 * one.
 */
#pragma once
// General information about the application from the server; the client reads only the user
// agreement (`UserProtocol`).
#include <optional>
#include <string>

#include "platform/framework/ActiveObject.h"

class AppInfo : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(AppInfo, pf::fw::ActiveObject)
public:
    std::optional<std::string> Title;
    std::optional<std::string> Description;
    std::optional<std::string> DefaultProjectId;
    std::optional<std::string> UserProtocol;
    std::optional<std::string> SharedAppKey;
    std::optional<std::string> SharedSecret;
    std::optional<std::string> UmengAppKey;
    std::optional<std::string> UmengMessageKey;
    std::optional<std::string> CopyrightText;
    std::optional<std::string> Sponsor;
    std::optional<std::string> CrmQQ;
    std::optional<std::string> CrmTel;
    std::optional<std::string> Remark;
    // Repeats the members declared above; a member that is added, renamed or removed there has to
    // be changed here as well.
    PF_FIELDS(Title, Description, DefaultProjectId, UserProtocol, SharedAppKey, SharedSecret, UmengAppKey,
              UmengMessageKey, CopyrightText, Sponsor, CrmQQ, CrmTel, Remark)
};
PF_REGISTER_CLASS(AppInfo)
