/*
 * Turns the course groups of a task answer into typeNames and courseArray, where one index names
 * the same group in both. A successful answer is split by setReturnValue and then stored as one
 * list per group plus a summary with the names, the count and the task id. loadCache rebuilds the
 * same two arrays from that summary. The keys contain taskId, so it must be set before a request,
 * a save or a load.
 */
#include "app/plan/model/MyTaskDetailModel.h"

#include "app/service/model/ModelSupport.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/framework/ObjectStore.h"

namespace {

// Keeps entries that are already course objects, converts those still held as JSON objects, and
// drops the rest; an absent list gives no courses.
MyTaskDetailModel::Courses coursesOf(const std::optional<pf::fw::ObjectList>& list) {
    MyTaskDetailModel::Courses courses;
    for (const auto& entry : list.value_or(pf::fw::ObjectList{})) {
        auto course = entry.as<MyTaskDetailInCourseEntity>();
        if (!course && entry.value() && entry.value()->isObject()) course = pf::fw::fromJson<MyTaskDetailInCourseEntity>(*entry.value());
        if (course) courses.push_back(course);
    }
    return courses;
}

std::string taskText(const std::optional<std::int64_t>& id) { return id ? std::to_string(*id) : std::string("(null)"); }

}  // namespace

void MyTaskDetailModel::getTaskDetail() {
    setResultClass2(&MyTaskDetailEntity::staticClass());
    if (mpApi) mpApi->addParam_key("taskId", numberValue(taskId));
    postWithUrl(projectPath("task/detail"), 0);
}

void MyTaskDetailModel::onPrjApiRoutine(PrjApiRoutine& routine) {
    PrjDataModel::onPrjApiRoutine(routine);
    if (routine.state() != pf::fw::MessageState::Succeeded || !routine.requestUrl ||
        routine.requestUrl->find("/task/detail") == std::string::npos)
        return;
    // The arrays must be built before the save, which writes them and not resultArray.
    setReturnValue();
    saveCache();
}

void MyTaskDetailModel::setReturnValue() {
    typeNames.clear();
    courseArray.clear();
    for (const auto& record : resultArray) {
        auto group = std::dynamic_pointer_cast<MyTaskDetailEntity>(record);
        if (!group) continue;
        // Both an id other than 0 and a non-empty name are needed: id 0 with the name "A" still
        // goes under kUntyped.
        const bool typed = group->CourseTypeId.value_or(0) != 0 && group->CourseTypeName && !group->CourseTypeName->empty();
        typeNames.push_back(typed ? *group->CourseTypeName : kUntyped);
        courseArray.push_back(coursesOf(group->Courses));
    }
    count = static_cast<std::int64_t>(courseArray.size());
}

MyTaskDetailModel::MyTaskDetailModel() : PlanCacheModel("MyTaskDetailModel") {}

std::string MyTaskDetailModel::summaryKey() const { return getCacheKey("NSDictionary") + taskText(taskId); }

std::string MyTaskDetailModel::listKey(std::int64_t index) const {
    return pf::format("%@%@%d", getCacheKey("MyTaskDetailInCourseEntity"), taskText(taskId), static_cast<int>(index));
}

void MyTaskDetailModel::saveCache() {
    // The base saves after every success too, before the groups are built; only built groups go.
    if (static_cast<std::int64_t>(courseArray.size()) != count || typeNames.size() != courseArray.size()) return;
    auto& store = pf::fw::ObjectStore::shared();
    pf::fw::ObjectStore::Batch batch(store);
    // Lists stored earlier at higher indexes are not removed; the new count keeps loadCache from
    // reading them.
    for (std::size_t i = 0; i < courseArray.size(); ++i) {
        std::vector<pf::fw::ActiveObjectPtr> records(courseArray[i].begin(), courseArray[i].end());
        store.saveList(MyTaskDetailInCourseEntity::staticClass(), records, listKey(static_cast<std::int64_t>(i)));
    }
    pf::ValueList names(typeNames.begin(), typeNames.end());
    pf::Value summary = pf::Value::object({{"typeNames", pf::Value(names)}, {"count", count}});
    if (taskId) summary.set("taskId", pf::Value(*taskId));
    pf::UserDefaults::standard().set(summaryKey(), summary);
}

void MyTaskDetailModel::loadCache(int) {
    const auto summary = pf::UserDefaults::standard().object(summaryKey());
    typeNames.clear();
    courseArray.clear();
    count = 0;
    const pf::Value* id = summary ? summary->get("taskId") : nullptr;
    const pf::Value* names = summary ? summary->get("typeNames") : nullptr;
    const pf::Value* stored = summary ? summary->get("count") : nullptr;
    const std::int64_t promised = stored ? stored->toInt() : 0;
    // Stops at the smaller of the count and the number of names. With a count of 3 and the list at
    // index 1 gone, only group 0 is kept and count becomes 1.
    for (std::int64_t i = 0; i < promised && names && names->listValue() && i < static_cast<std::int64_t>(names->size()); ++i) {
        auto list = pf::fw::ObjectStore::shared().loadList(MyTaskDetailInCourseEntity::staticClass(), listKey(i));
        if (!list) break;
        Courses courses;
        for (const auto& record : *list)
            if (auto course = std::dynamic_pointer_cast<MyTaskDetailInCourseEntity>(record)) courses.push_back(course);
        typeNames.push_back((*names->listValue())[static_cast<std::size_t>(i)].textOr(kUntyped));
        courseArray.push_back(std::move(courses));
    }
    count = static_cast<std::int64_t>(courseArray.size());
    // Set last because listKey reads taskId in the loop. With nothing stored it becomes empty, so
    // a caller must set it again before asking.
    taskId = id && !id->isNull() ? std::optional<std::int64_t>(id->toInt()) : std::nullopt;
}

PF_DEFINE_CLASS(MyTaskDetailInCourseEntity)
PF_DEFINE_CLASS(MyTaskDetailEntity)
