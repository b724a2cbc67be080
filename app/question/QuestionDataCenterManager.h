#pragma once
// The exercise data centre: the one object through which exercise requests are made and the start
// data of the current attempt is kept. The offline queue reads and repairs that start data when it
// replays exercise requests.
#include <memory>

#include "app/question/ExerciseStartData.h"
#include "platform/foundation/Value.h"
#include "platform/framework/Model.h"

class QuestionDataCenterManager : public pf::fw::Model {
public:
    // The one data centre, made on first use (also under concurrent first calls).
    static std::shared_ptr<QuestionDataCenterManager> sharedInstance();
    // Drops the instance, as a new launch of the process would (tests only).
    static void resetForTests();

    // The start data of the current attempt, or nothing.
    std::shared_ptr<ExerciseStartData> startData;

    // The start data cached for the unit resource (a number or decimal text) becomes `startData`
    // when there is any; otherwise `startData` stays as it is.
    void loadCache(const std::optional<pf::Value>& unitResourceId);
    using pf::fw::Model::loadCache;
};
