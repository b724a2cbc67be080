#pragma once
// The watch-time report: the learner watched one video of a course from one second to another
// ("v1/<project>/<course>/video/videostat"). The player makes one model per report and keeps the
// models of intervals watched while offline. A report cancels no other: the stored intervals that
// the player sends one after another must each be sent or, failing that, queued. The answer goes
// to the observer, which tells it by the answer class "SaveVideoStatRespone" and queues a failed
// one; what happens to one still on its way is `StudyTimeReportModel`'s.
#include <cstdint>
#include <optional>
#include <string>

#include "app/service/offline/StudyTimeReportModel.h"
#include "app/service/request/ResponeActiveObject.h"

class CVideoStat : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(CVideoStat, pf::fw::ActiveObject)
public:
    std::optional<std::int64_t> Result;         // truth value: the report was accepted
    std::optional<std::int64_t> Multiterminal;  // truth value: the account plays on another terminal
    PF_FIELDS(Result, Multiterminal)
};
PF_REGISTER_CLASS(CVideoStat)

class SaveVideoStatRespone : public ResponeActiveObject {
    PF_ACTIVE_OBJECT(SaveVideoStatRespone, ResponeActiveObject)
public:
    std::shared_ptr<CVideoStat> Data;
    PF_FIELDS(Data)
};
PF_REGISTER_CLASS(SaveVideoStatRespone)

class SaveVideoStatModel : public StudyTimeReportModel {
public:
    std::optional<std::string> videoId;  // decimal text; sent as an integer
    std::optional<std::int64_t> courseId;
    std::int64_t startSecond = 0;
    std::int64_t endSecond = 0;
    std::optional<std::string> record;  // the viewing's record token; sent only when set
    // Kept with the interval, never sent.
    std::optional<std::int64_t> catalogId;
    std::optional<std::int64_t> unitId;
    std::optional<std::string> taskId;

    void load() override;
    void firstPage() override;
    void onApiRoutine(ApiRoutine& routine) override { queueIfCancelled(routine); }

    // The check text "vs" of a report: each number behind its tag, then one check digit.
    static std::string encryptVideoId(std::int64_t videoId, std::int64_t unitId, std::int64_t initPosition,
                                      std::int64_t curPosition);
};
