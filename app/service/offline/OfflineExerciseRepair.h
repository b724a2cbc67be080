#pragma once
// What the offline queue asks of whoever keeps the current exercise attempt's start data: exercise
// requests queued under an older attempt must go out with the current attempt's serial id. The
// exercise subsystem sits above the request layer, so it registers its keeper with
// OfflineDataManage::setExerciseRepairSource; without one, exercise requests replay unrepaired.
class ApiRoutine;
class OfflineDataObject;

class OfflineExerciseRepair {
public:
    virtual ~OfflineExerciseRepair() = default;
    // Before a queued exercise request goes out again: its routine is brought up to date.
    virtual void repairExerciseRequest(const OfflineDataObject& record, ApiRoutine& routine) = 0;
    // After a replayed exercise request succeeded: a replayed start's answer may become the start data.
    virtual void takeExerciseSerialId(const ApiRoutine& routine) = 0;
};
