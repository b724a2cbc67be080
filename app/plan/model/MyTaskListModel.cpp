/*
 * Fetches a plan's tasks, splits them by isFinished and keeps the split in myResultArray, with
 * count telling its shape. setReturnValue builds the shape and saves it; loadCache reads the
 * summary first and lets its count decide which lists to load. unfinishedTasks and finishedTasks
 * hide the shape from callers. The stored copy has one slot per account, so saving one plan's
 * tasks replaces those of another.
 */
#include "app/plan/model/MyTaskListModel.h"

#include <cmath>

#include "app/service/model/ModelSupport.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/framework/ObjectStore.h"

namespace {

constexpr const char* kListName = "MyTaskListEntity";
constexpr const char* kSummaryName = "NSDictionary";

pf::fw::ObjectList objects(const MyTaskListModel::Tasks& tasks) {
    pf::fw::ObjectList list;
    for (const auto& task : tasks) list.emplace_back(task);
    return list;
}

MyTaskListModel::Tasks tasksOf(const pf::fw::ObjectList& list) {
    MyTaskListModel::Tasks tasks;
    for (const auto& entry : list)
        if (auto task = entry.as<MyTaskListEntity>()) tasks.push_back(task);
    return tasks;
}

}  // namespace

// A share of 0.99 is cut to 0 and is unfinished, 1 and 1.5 are finished, and 2 is not.
bool MyTaskListEntity::isFinished() const { return std::trunc(FinishPencent.value_or(0)) == 1; }

void MyTaskListModel::getMyTaskList() {
    setResultClass2(&MyTaskListEntity::staticClass());
    // A missing planId is sent as empty text, so the parameter is present in either case.
    if (mpApi) mpApi->addParam_key("planId", numberValue(planId).value_or(pf::Value("")));
    postWithUrl(projectPath("task/mytasklist"), 0);
}

void MyTaskListModel::onPrjApiRoutine(PrjApiRoutine& routine) {
    PrjDataModel::onPrjApiRoutine(routine);
    if (routine.state() == pf::fw::MessageState::Succeeded && routine.requestUrl &&
        routine.requestUrl->find("/task/mytasklist") != std::string::npos)
        setReturnValue();
}

// Both groups keep the order of resultArray. Shares of 0.4, 1 and 0 give unfinished 0.4 and 0,
// finished 1, and a count of 2.
void MyTaskListModel::setReturnValue() {
    Tasks unfinished, finished;
    for (const auto& record : resultArray)
        if (auto task = std::dynamic_pointer_cast<MyTaskListEntity>(record)) (task->isFinished() ? finished : unfinished).push_back(task);
    if (unfinished.empty() && finished.empty()) {
        myResultArray.reset();
        count = 0;
    } else if (!unfinished.empty() && !finished.empty()) {
        myResultArray = pf::fw::ObjectList{pf::fw::Object(objects(unfinished)), pf::fw::Object(objects(finished))};
        count = 2;
    } else {
        // At this point just one group has tasks, so an empty unfinished group means that all are
        // finished. fullFinish is set in this branch alone, and the two getters read it only once
        // counts 0 and 2 are ruled out.
        fullFinish = unfinished.empty();
        myResultArray = objects(fullFinish ? finished : unfinished);
        count = 1;
    }
    saveCache();
}

MyTaskListModel::MyTaskListModel() : PlanCacheModel("MyTaskListModel") {}

void MyTaskListModel::saveTasks(const pf::fw::ObjectList& tasks, const std::string& key) const {
    std::vector<pf::fw::ActiveObjectPtr> records;
    for (const auto& task : tasksOf(tasks)) records.push_back(task);
    pf::fw::ObjectStore::shared().saveList(MyTaskListEntity::staticClass(), records, key);
}

pf::fw::ObjectList MyTaskListModel::loadTasks(const std::string& key) {
    pf::fw::ObjectList list;
    for (const auto& record : pf::fw::ObjectStore::shared().loadList(MyTaskListEntity::staticClass(), key).value_or(
             std::vector<pf::fw::ActiveObjectPtr>{}))
        list.emplace_back(record);
    return list;
}

void MyTaskListModel::saveCache() {
    const std::string lists = getCacheKey(kListName);
    auto& store = pf::fw::ObjectStore::shared();
    if (count == 1 && myResultArray) {
        saveTasks(*myResultArray, lists);
    } else if (count == 2 && myResultArray && myResultArray->size() == 2) {
        // Part 0 is the unfinished list and part 1 the finished one; loadCache appends the same
        // digits to the key.
        for (int i = 0; i < 2; ++i)
            if (const auto* part = (*myResultArray)[static_cast<std::size_t>(i)].list()) saveTasks(*part, pf::format("%@%d", lists, i));
    } else {
        // With no tasks, the lists of either shape are removed, so none of an earlier plan stay in
        // the store.
        for (const std::string& key : {lists, lists + "0", lists + "1"}) store.remove(MyTaskListEntity::staticClass(), key);
    }
    pf::Value summary = pf::Value::object({{"fullFinish", fullFinish}, {"count", count}});
    if (planId) summary.set("planId", pf::Value(*planId));
    pf::UserDefaults::standard().set(getCacheKey(kSummaryName), summary);
}

void MyTaskListModel::loadCache(int) {
    const auto summary = pf::UserDefaults::standard().object(getCacheKey(kSummaryName));
    const pf::Value* stored = summary ? summary->get("planId") : nullptr;
    // The stored plan replaces planId, whatever the caller had set; loadCacheOfPlan depends on
    // this for its comparison.
    planId = stored && !stored->isNull() ? std::optional<std::int64_t>(stored->toInt()) : std::nullopt;
    const pf::Value* finish = summary ? summary->get("fullFinish") : nullptr;
    fullFinish = finish && finish->toBool();
    const pf::Value* shape = summary ? summary->get("count") : nullptr;
    count = shape ? shape->toInt() : 0;
    const std::string lists = getCacheKey(kListName);
    if (count == 1) myResultArray = loadTasks(lists);
    else if (count == 2) myResultArray = pf::fw::ObjectList{pf::fw::Object(loadTasks(lists + "0")), pf::fw::Object(loadTasks(lists + "1"))};
    else myResultArray.reset();
}

void MyTaskListModel::loadCacheOfPlan(std::optional<std::int64_t> plan) {
    loadCache();
    // With plan 7 stored and plan 9 asked for, the loaded split is dropped and planId becomes 9,
    // ready for getMyTaskList.
    if (planId == plan) return;
    myResultArray.reset();
    count = 0;
    planId = plan;
}

MyTaskListModel::Tasks MyTaskListModel::unfinishedTasks() const {
    if (!myResultArray || count == 0) return {};
    if (count == 2) return myResultArray->empty() || !myResultArray->front().list() ? Tasks{} : tasksOf(*myResultArray->front().list());
    return fullFinish ? Tasks{} : tasksOf(*myResultArray);
}

MyTaskListModel::Tasks MyTaskListModel::finishedTasks() const {
    if (!myResultArray || count == 0) return {};
    if (count == 2) return myResultArray->size() < 2 || !(*myResultArray)[1].list() ? Tasks{} : tasksOf(*(*myResultArray)[1].list());
    return fullFinish ? tasksOf(*myResultArray) : Tasks{};
}
