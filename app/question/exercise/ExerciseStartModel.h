#pragma once
// The exercise start request: starts (or, with `isStart` false, reopens for review) an attempt and
// yields its start data, which is cached per account and unit resource in the framework's object
// store under `ExerciseStartData`.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/question/exercise/ExerciseStartData.h"
#include "app/service/model/SinglePageModel.h"

class ExerciseStartModel : public SinglePageModel {
public:
    static const pf::fw::TextRef& kResponseClass();

    std::optional<std::int64_t> courseId;
    std::optional<std::int64_t> catalogId;
    std::optional<std::int64_t> unitResourceId;
    std::optional<std::int64_t> exerciseType;
    std::optional<std::int64_t> isStart;
    std::optional<std::string> exerciseTitle;
    bool isDownloadTaskRequest = false;
    std::shared_ptr<ExerciseStartData> exerciseStartData;

    void load() override;
    // POST "v1/<project>/<course>/exercise/start" with the token, type, unit resource and start flag.
    void firstPage() override;
    void onApiRoutine(ApiRoutine& routine) override;

    // MD5 of "ExerciseStartModel&<account>&<unit resource id>".
    std::string getCacheKey() const;
    void saveCache() override;
    // The stored start data of this account and unit resource, or nothing.
    void loadCache() override;
};
