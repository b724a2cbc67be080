#pragma once
// The exercise data centre: the one object through which exercise requests are made and the start
// data of the current attempt is kept. The offline queue, below this subsystem, reads and repairs
// that start data when it replays exercise requests, once the launch has registered the data centre
// with registerWithOfflineQueue.
#include <memory>

#include "app/question/exercise/ExerciseStartData.h"
#include "app/service/offline/OfflineExerciseRepair.h"
#include "platform/foundation/Value.h"
#include "platform/framework/Model.h"

class QuestionDataCenterManager : public pf::fw::Model, public OfflineExerciseRepair {
public:
    // The one data centre, made on first use.
    static std::shared_ptr<QuestionDataCenterManager> sharedInstance();
    // Drops the instance, as a new launch of the process would (tests only).
    static void resetForTests();
    // Makes each load of the offline queue take this data centre (made on first use) as the keeper
    // of the exercise start data.
    static void registerWithOfflineQueue();

    // The start data of the current attempt, or nothing.
    std::shared_ptr<ExerciseStartData> startData;

    // The start data cached for the unit resource (a number or decimal text) becomes `startData`
    // when there is any; otherwise `startData` stays as it is.
    void loadCache(const std::optional<pf::Value>& unitResourceId);
    using pf::fw::Model::loadCache;

    // A queued start loads the cached start data when none is held; answer batches and finishes
    // queued under an older attempt go out with the serial id of the current start data.
    void repairExerciseRequest(const OfflineDataObject& record, ApiRoutine& routine) override;
    // With no start data at all, a replayed start's answer becomes it, so that what follows carries
    // its serial id.
    void takeExerciseSerialId(const ApiRoutine& routine) override;
};
