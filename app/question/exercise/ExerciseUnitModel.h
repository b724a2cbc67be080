#pragma once
// What the exercise start and status requests share: the course, catalogue item, unit resource and
// type they ask about, the flag a download task sets, the answer's class, the per-account cache
// key and the first steps of taking an answer.
#include <cstdint>
#include <optional>
#include <string>

#include "app/service/model/SinglePageModel.h"

class ExerciseUnitModel : public SinglePageModel {
public:
    std::optional<std::int64_t> courseId;
    std::optional<std::int64_t> catalogId;
    std::optional<std::int64_t> unitResourceId;
    std::optional<std::int64_t> exerciseType;
    bool isDownloadTaskRequest = false;

    void load() override;
    // MD5 of "<cache name>&<account>&<unit resource id>".
    std::string getCacheKey() const;

protected:
    ExerciseUnitModel(std::string cacheName, pf::fw::TextRef responseClass);

    // For an own routine: logs the answer; true when it succeeded, after the finished routine's
    // parameters gain "isDownloadTaskRequest" for the observers.
    bool takeSucceeded(ApiRoutine& routine);

private:
    std::string cacheName_;
    pf::fw::TextRef responseClass_;
};
