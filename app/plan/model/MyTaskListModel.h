#pragma once
// The tasks of one plan ("v1/<project>/task/mytasklist" with "planId"), split into unfinished and
// finished tasks, the last split kept per account (not per plan) with the plan it was for.
//
// `myResultArray` has one of three shapes, told by `count`: 0 none; 1 the one list of records
// (`fullFinish` says whether they are the finished ones); 2 two lists, unfinished then finished.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/plan/model/MyTaskListEntity.h"
#include "app/plan/model/PlanCacheModel.h"

class MyTaskListModel : public PlanCacheModel {
public:
    MyTaskListModel();

    using Tasks = std::vector<std::shared_ptr<MyTaskListEntity>>;

    std::optional<std::int64_t> planId;
    std::optional<pf::fw::ObjectList> myResultArray;
    std::int64_t count = 0;
    bool fullFinish = false;

    void getMyTaskList();
    void onPrjApiRoutine(PrjApiRoutine& routine) override;
    // The split of the records now in resultArray, then the stored copy.
    void setReturnValue();

    // Stored under the keys of "MyTaskListModel": "MyTaskListEntity" for the lists (L, with "0" and
    // "1" after it for two lists), "NSDictionary" for the summary.
    void saveCache() override;
    // The stored split and the plan it was for; tells nobody.
    void loadCache(int dataType) override;
    using PrjDataModel::loadCache;
    // The stored split only when it was fetched for `plan`; another plan's tasks count as none,
    // so they never show under this plan's header.
    void loadCacheOfPlan(std::optional<std::int64_t> plan);

    // The lists of the current shape.
    Tasks unfinishedTasks() const;
    Tasks finishedTasks() const;

private:
    void saveTasks(const pf::fw::ObjectList& tasks, const std::string& key) const;
    static pf::fw::ObjectList loadTasks(const std::string& key);
};
