#pragma once
// The server's description of the training project: title, registration rules, user agreement,
// modules, rank boards, weather, footer and the switches of the study figures.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/service/request/ZTDataEntity.h"
#include "platform/framework/ActiveObject.h"

class ChildEntity : public PrjDataEntity {
    PF_ACTIVE_OBJECT(ChildEntity, PrjDataEntity)
public:
    std::optional<std::int64_t> Id;
    std::optional<std::string> Title;
    PF_FIELDS(Id, Title)
};
PF_REGISTER_CLASS(ChildEntity)

class ModulesEntity : public PrjDataEntity {
    PF_ACTIVE_OBJECT(ModulesEntity, PrjDataEntity)
public:
    std::optional<std::int64_t> Id;
    std::optional<std::string> Title;
    std::optional<std::int64_t> Type;
    std::optional<std::string> ImgUrl;
    std::optional<pf::fw::ObjectList> Child;
    std::optional<std::int64_t> IsOpenVisitor;
    PF_FIELDS(Id, Title, Type, ImgUrl, Child, IsOpenVisitor)
    static std::string convertPropertyClassFor_Child() { return "ChildEntity"; }
};
PF_REGISTER_CLASS(ModulesEntity)

class WeatherEntity : public PrjDataEntity {
    PF_ACTIVE_OBJECT(WeatherEntity, PrjDataEntity)
public:
    std::optional<std::string> City;
    std::optional<std::string> Date;
    std::optional<std::string> Info;
    std::optional<std::string> Tmp;
    std::optional<std::string> IcoUrl;
    PF_FIELDS(City, Date, Info, Tmp, IcoUrl)
};
PF_REGISTER_CLASS(WeatherEntity)

class RankEntity : public PrjDataEntity {
    PF_ACTIVE_OBJECT(RankEntity, PrjDataEntity)
public:
    std::optional<std::int64_t> RankTypeId;
    std::optional<std::string> Alias;
    std::optional<std::int64_t> Enable;
    PF_FIELDS(RankTypeId, Alias, Enable)
};
PF_REGISTER_CLASS(RankEntity)

class GetProjectInfoEntity : public PrjDataEntity {
    PF_ACTIVE_OBJECT(GetProjectInfoEntity, PrjDataEntity)
public:
    std::optional<std::string> Title;
    std::optional<std::string> Domain;
    std::optional<std::int64_t> ShowFourWords;
    std::optional<std::string> UserProtocolUrl;
    // Truth value: registration is open.
    std::optional<std::int64_t> CanReg;
    // Comma-separated kind codes ("CustomerMobile,UserName").
    std::optional<std::string> RegAccountType;
    // Truth value as text ("true", "1"): the main screen's carousel.
    std::optional<std::string> AppTemplateTopType;
    std::optional<std::string> DefaultRegAccountType;
    std::optional<pf::fw::ObjectList> Modules;
    std::optional<std::int64_t> ShowWeather;
    std::optional<pf::fw::ObjectList> Ranks;
    std::shared_ptr<WeatherEntity> Weather;
    std::optional<std::string> AppSlogan;
    std::optional<std::string> AppFooter;
    std::optional<std::int64_t> ShowCourseHours;
    std::optional<std::int64_t> ShowCoursePoint;
    std::optional<std::int64_t> ShowCourseRequireAndOptions;
    std::optional<std::int64_t> ShowCourseStudyCount;
    PF_FIELDS(Title, Domain, ShowFourWords, UserProtocolUrl, CanReg, RegAccountType, AppTemplateTopType,
              DefaultRegAccountType, Modules, ShowWeather, Ranks, Weather, AppSlogan, AppFooter, ShowCourseHours,
              ShowCoursePoint, ShowCourseRequireAndOptions, ShowCourseStudyCount)
    static std::string convertPropertyClassFor_Modules() { return "ModulesEntity"; }
    static std::string convertPropertyClassFor_Ranks() { return "RankEntity"; }

    // The one entity screens without a request of their own read; filled by copying, never decoded.
    static const std::shared_ptr<GetProjectInfoEntity>& sharedInstance();
    // Tests start each case from an empty shared entity.
    static void resetForTests();

    bool canReg() const { return CanReg.value_or(0) != 0; }
    bool showsTopCarousel() const;
    // The fields the entry screen copies from an answer; the launch screen adds the four
    // study-figure switches (copyStudySwitchesFrom).
    void copyRegistrationFieldsFrom(const GetProjectInfoEntity& answer);
    void copyStudySwitchesFrom(const GetProjectInfoEntity& answer);
};
PF_REGISTER_CLASS(GetProjectInfoEntity)
