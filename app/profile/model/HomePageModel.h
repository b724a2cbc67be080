/*
 * Declares the summary, its envelope and the model that fetches it. A successful answer arrives as
 * EntityPageInfoData, and the model keeps the CPage inside as homeInfo, which saveCache and
 * loadCache exchange with the object store. Failed requests leave homeInfo as it was.
 */
#pragma once
// Another user's study summary ("v1/<project>/user/homepage" by `queryUserID`), for that user's
// home page; the last summary is cached per signed-in account whoever was asked for.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/service/model/SinglePageModel.h"
#include "app/service/request/ResponeActiveObject.h"
#include "platform/framework/ActiveObject.h"

// Carries no user id, so a cached summary cannot tell by itself whose it is.
class CPage : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(CPage, pf::fw::ActiveObject)
public:
    std::optional<std::string> UserLogo;
    std::optional<std::string> RealName;
    std::optional<std::int64_t> Point;
    std::optional<std::int64_t> PointAll;
    std::optional<std::int64_t> Index;
    std::optional<std::int64_t> Gap;
    std::optional<std::int64_t> LearnDayCount;
    // A double, unlike the whole-number counts around it, so fractions of an hour survive.
    std::optional<double> LearnHourCount;
    std::optional<std::int64_t> LearnCourseCount;
    std::optional<std::int64_t> LearnTargetCount;
    std::optional<std::int64_t> QuizCount;
    std::optional<std::int64_t> NoteCount;
    std::optional<std::int64_t> RemainFlowerCount;
    std::optional<std::int64_t> ReceiveFlowerCount;
    std::optional<std::int64_t> SendFlowerCount;
    std::optional<std::int64_t> FlowerIndex;
    PF_FIELDS(UserLogo, RealName, Point, PointAll, Index, Gap, LearnDayCount, LearnHourCount, LearnCourseCount,
              LearnTargetCount, QuizCount, NoteCount, RemainFlowerCount, ReceiveFlowerCount, SendFlowerCount, FlowerIndex)
};
PF_REGISTER_CLASS(CPage)

class EntityPageInfoData : public ResponeActiveObject {
    PF_ACTIVE_OBJECT(EntityPageInfoData, ResponeActiveObject)
public:
    std::shared_ptr<CPage> Data;
    PF_FIELDS(Data)
};
PF_REGISTER_CLASS(EntityPageInfoData)

class HomePageModel : public SinglePageModel {
public:
    // The text must equal the name of the registered envelope class, EntityPageInfoData, because
    // the request passes the class by name.
    static const pf::fw::TextRef& kResponseClass();

    std::optional<std::int64_t> userID;
    // Null until an answer or loadCache fills it, and null again after a success without data.
    std::shared_ptr<CPage> homeInfo;
    void setUserID(std::optional<std::int64_t> id) { userID = id; }

    void load() override;
    void firstPage() override;
    void onApiRoutine(ApiRoutine& routine) override;

    // MD5 of "HomePageModel&<account>".
    std::string getCacheKey() const;
    void saveCache() override;
    // Overwrites homeInfo with whatever the store returns, so calling it after an answer replaces
    // the fresh summary.
    void loadCache() override;
};
