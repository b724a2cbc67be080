#pragma once
// The exercise start request: starts (or, with `isStart` false, reopens for review) an attempt and
// yields its start data, which is cached per account and unit resource in the framework's object
// store under `ExerciseStartData`.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/question/exercise/ExerciseStartData.h"
#include "app/question/exercise/ExerciseUnitModel.h"

class ExerciseStartModel : public ExerciseUnitModel {
public:
    static const pf::fw::TextRef& kResponseClass();

    std::optional<std::int64_t> isStart;
    std::optional<std::string> exerciseTitle;
    std::shared_ptr<ExerciseStartData> exerciseStartData;

    ExerciseStartModel();

    // POST "v1/<project>/<course>/exercise/start" with the token, type, unit resource and start flag.
    void firstPage() override;
    void onApiRoutine(ApiRoutine& routine) override;

    // Cached under the account key of "ExerciseStartModel".
    void saveCache() override;
    // The stored start data of this account and unit resource, or nothing.
    void loadCache() override;
};
