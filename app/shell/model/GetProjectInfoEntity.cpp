/*
 * Holds the shared project description and copies chosen groups of fields into it from an answer,
 * leaving its other fields as they were.
 */
#include "app/shell/model/GetProjectInfoEntity.h"

namespace {

std::shared_ptr<GetProjectInfoEntity>& shared() {
    static std::shared_ptr<GetProjectInfoEntity> entity = std::make_shared<GetProjectInfoEntity>();
    return entity;
}

}  // namespace

const std::shared_ptr<GetProjectInfoEntity>& GetProjectInfoEntity::sharedInstance() { return shared(); }

// Swaps the pointer, not the contents: a kept copy of the old pointer still shows the old entity,
// while the reference from sharedInstance shows the new one.
void GetProjectInfoEntity::resetForTests() { shared() = std::make_shared<GetProjectInfoEntity>(); }

bool GetProjectInfoEntity::showsTopCarousel() const {
    // Only these four spellings count; "TRUE" or an absent value gives false.
    return AppTemplateTopType && (*AppTemplateTopType == "true" || *AppTemplateTopType == "1" ||
                                  *AppTemplateTopType == "YES" || *AppTemplateTopType == "True");
}

// Absent fields are copied too, so a value the answer lacks is cleared here instead of keeping its
// earlier content.
void GetProjectInfoEntity::copyRegistrationFieldsFrom(const GetProjectInfoEntity& answer) {
    RegAccountType = answer.RegAccountType;
    CanReg = answer.CanReg;
    Title = answer.Title;
    Domain = answer.Domain;
    ShowFourWords = answer.ShowFourWords;
    UserProtocolUrl = answer.UserProtocolUrl;
    DefaultRegAccountType = answer.DefaultRegAccountType;
    Modules = answer.Modules;
}

void GetProjectInfoEntity::copyStudySwitchesFrom(const GetProjectInfoEntity& answer) {
    ShowCourseHours = answer.ShowCourseHours;
    ShowCoursePoint = answer.ShowCoursePoint;
    ShowCourseRequireAndOptions = answer.ShowCourseRequireAndOptions;
    ShowCourseStudyCount = answer.ShowCourseStudyCount;
}

PF_DEFINE_CLASS(ChildEntity)
PF_DEFINE_CLASS(ModulesEntity)
PF_DEFINE_CLASS(WeatherEntity)
PF_DEFINE_CLASS(RankEntity)
PF_DEFINE_CLASS(GetProjectInfoEntity)
