/*
 * Loads the paged course list, the course types in two forms and the recommendations, and turns
 * the generic rows of the base model into typed records. The models name their row classes in
 * load, post to a project address, and read the rows from resultArray. The course list flattens
 * its pages into courseArray and adds just the new pages when it can. The newer type list also
 * converts the children of its types and stores the converted rows itself.
 */
#include "app/course/model/CourseListModels.h"

#include "app/service/model/ModelSupport.h"
#include "app/service/request/ZTDataResponseInfo.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/Format.h"
#include "platform/framework/ObjectStore.h"

namespace {

bool addressHas(const PrjApiRoutine& routine, const char* part) {
    return routine.requestUrl && routine.requestUrl->find(part) != std::string::npos;
}

// An element may already hold the record or still be plain JSON; the second is converted. Anything
// that is neither gives null, which callers skip.
template <class Record>
std::shared_ptr<Record> recordOf(const pf::fw::Object& element) {
    if (auto record = element.as<Record>()) return record;
    return element.value() && element.value()->isObject() ? pf::fw::fromJson<Record>(*element.value()) : nullptr;
}

// Rows of another class are left out, so the result can be shorter than the input.
template <class Record>
std::vector<std::shared_ptr<Record>> listRecordsOf(const std::vector<pf::fw::ActiveObjectPtr>& rows) {
    std::vector<std::shared_ptr<Record>> records;
    for (const auto& row : rows)
        if (auto record = std::dynamic_pointer_cast<Record>(row)) records.push_back(record);
    return records;
}

// Shared by every account: keyed by class and first-level id alone.
std::string deviceKey(const std::string& modelClass, const std::optional<std::int64_t>& firstLevelId) {
    // A missing first-level id counts as 0 and shares its entry with a real id of 0.
    return pf::md5Upper(pf::format("%@&%lld", modelClass, static_cast<long long>(firstLevelId.value_or(0))));
}

// Without an id the parameter is left off the request instead of being sent empty.
void addFirstLevelId(ZTApiRoutine* routine, const std::optional<std::int64_t>& firstLevelId) {
    if (routine && firstLevelId) routine->addParam_key("firstLevelId", pf::Value(*firstLevelId));
}

}  // namespace

void CourseListModel::load() {
    PrjDataModel::load();
    setResultClass1(&PrjDataLevel1A::staticClass());
    setResultClass2(&CourseListEntity1::staticClass());
    // Courses are dropped on load, so a reused model starts with an empty list.
    courseArray.clear();
}

void CourseListModel::getCourseListWithCourseTypeId(std::optional<std::int64_t> type,
                                                    const std::optional<std::string>& key, int pageIndex,
                                                    int pageSize) {
    if (mpApi) {
        mpApi->addParam_key("title", pf::Value(key.value_or("")));
        // No type is sent as an empty text, not left out.
        mpApi->addParam_key("typeid", type ? pf::Value(*type) : pf::Value(""));
        mpApi->addParam_key("pageIndex", pf::Value(pf::format("%d", pageIndex)));
        mpApi->addParam_key("pageSize", pf::Value(pf::format("%d", pageSize)));
    }
    // Stored before the first page is asked for, because getDataFromUrl fills its request from
    // these two members.
    title = key;
    typeId = type;
    getData_FirstPage_WithRowsPerPage(kRowsPerPage);
}

void CourseListModel::getDataFromUrl() {
    if (mpApi) {
        mpApi->addParam_key("title", pf::Value(title.value_or("")));
        mpApi->addParam_key("typeid", typeId ? pf::Value(*typeId) : pf::Value(""));
    }
    postWithUrl(projectPath("course/getcourselist"), kRowsPerPage);
}

void CourseListModel::onPrjApiRoutine(PrjApiRoutine& routine) {
    // The base comes first: extendCourses reads the pages from resultArray, which the base
    // handling keeps.
    PrjDataModel::onPrjApiRoutine(routine);
    if (routine.state() != pf::fw::MessageState::Succeeded || !isSelfApi(routine)) return;
    if (!addressHas(routine, "getcourselist")) return;
    extendCourses();
    // Looks at the last row of this answer alone, not at the pages collected before. A missing
    // page, one without Items and one with no items all count as empty, which lets isComplete end
    // the list.
    auto page = routine.resArray.empty() ? nullptr : std::dynamic_pointer_cast<CourseListEntity1>(routine.resArray.back());
    lastPageEmpty = !page || !page->Items || page->Items->empty();
}

void CourseListModel::saveCache() {
    // Search results are not cached, so they cannot replace the stored full list.
    if (!isSearch()) PrjDataModel::saveCache();
}

// Setting builtPages_ to 0 makes addCourses read the pages from the first one again.
void CourseListModel::rebuildCourses() {
    courseArray.clear();
    builtPages_ = 0;
    addCourses();
}

void CourseListModel::extendCourses() {
    // The pages started over, or the courses shown were changed meanwhile: all again.
    if (curPage == 0 || !keepOldData || resultArray.size() < builtPages_ || courseArray.size() != shownCourses_)
        return rebuildCourses();
    addCourses();
}

void CourseListModel::addCourses() {
    // builtPages_ also moves past a page of another class, so it is not looked at again. The total
    // is that of the last readable page, and a page without one sets it to 0.
    for (; builtPages_ < resultArray.size(); ++builtPages_) {
        auto page = std::dynamic_pointer_cast<CourseListEntity1>(resultArray[builtPages_]);
        if (!page) continue;
        if (page->Items)
            for (const auto& item : *page->Items)
                if (auto course = recordOf<CourseListEntity>(item)) courseArray.push_back(course);
        totalCount = page->TotalCount.value_or(0);
    }
    shownCourses_ = courseArray.size();
}

bool CourseListModel::isComplete() const {
    // With a total of 45, pages of 20, 20 and 5 complete the list. Items that could not be read
    // keep the count below the total; an empty last page then ends it.
    return static_cast<std::int64_t>(courseArray.size()) == totalCount || lastPageEmpty;
}

void CourseTypeListModel::load() {
    PrjDataModel::load();
    setResultClass2(&CourseTypeEntity::staticClass());
}

void CourseTypeListModel::getCourseTypeList() {
    addFirstLevelId(mpApi.get(), firstLevelId);
    postWithUrl(projectPath("course/getcoursetypelist"), 0);
}

std::string CourseTypeListModel::getCacheKey() const { return deviceKey(modelClassName(), firstLevelId); }

std::vector<std::shared_ptr<CourseTypeEntity>> CourseTypeListModel::types() const {
    return listRecordsOf<CourseTypeEntity>(resultArray);
}

void CourseTypeNewListModel::load() {
    PrjDataModel::load();
    setResultClass2(&CourseNewTypeEntity::staticClass());
}

void CourseTypeNewListModel::getCoureNewTypeList() {
    // Both lists are emptied at the send, so nothing of the previous answer shows while the new
    // one is awaited.
    courseTypeListArray.clear();
    courseTypeListToTalArray.clear();
    setResultClass1(&PrjDataLevel1::staticClass());
    setResultClass2(&CourseNewTypeEntity::staticClass());
    postWithUrl(projectPath("course/getcoursenewtypelist"), 0);
}

void CourseTypeNewListModel::onPrjApiRoutine(PrjApiRoutine& routine) {
    PrjDataModel::onPrjApiRoutine(routine);
    if (routine.state() != pf::fw::MessageState::Succeeded || !isSelfApi(routine)) return;
    if (!addressHas(routine, "course/getcoursenewtypelist")) return;
    // The rows are converted before they are saved: fillLists changes the very records resultArray
    // points to, so the cache gets typed children.
    resultArray = routine.resArray;
    fillLists();
    saveCache();
}

// Five types give two in courseTypeListArray and five in courseTypeListToTalArray, and both point
// to the same records. Running it again is harmless, since children already converted are taken
// over as they are.
void CourseTypeNewListModel::fillLists() {
    courseTypeListArray.clear();
    courseTypeListToTalArray.clear();
    for (const auto& type : listRecordsOf<CourseNewTypeEntity>(resultArray)) {
        pf::fw::ObjectList children;
        // A type without Children ends up with an empty list, so readers find one on each type
        // handled here.
        for (const auto& child : type->Children.value_or(pf::fw::ObjectList{}))
            if (auto record = recordOf<CourseTypeNewEntity>(child)) children.emplace_back(record);
        type->Children = std::move(children);
        if (courseTypeListArray.size() < 2) courseTypeListArray.push_back(type);
        courseTypeListToTalArray.push_back(type);
    }
}

void CourseTypeNewListModel::loadCache(int dataType) {
    getDataType = dataType;
    // With nothing stored, resultArray is left as it was and the base call below still runs.
    if (auto stored = pf::fw::ObjectStore::shared().loadList(CourseNewTypeEntity::staticClass(), getCacheKey())) {
        resultArray = std::move(*stored);
        fillLists();
    }
    PrjDataModel::loadCache(dataType);
    // The replay read the same list again; keep the converted one the lists point into.
    fillLists();
}

void CourseTypeNewListModel::saveCache() {
    // Stores the bare list of types under the key, in the form loadCache reads back.
    pf::fw::ObjectStore::shared().saveList(CourseNewTypeEntity::staticClass(), resultArray, getCacheKey());
}

void CourseRecommendListModel::load() {
    PrjDataModel::load();
    setResultClass2(&CourseRecommendListEntity::staticClass());
}

void CourseRecommendListModel::getRecommendList() {
    addFirstLevelId(mpApi.get(), firstLevelId);
    postWithUrl(projectPath("course/recommendlist"), 0);
}

std::string CourseRecommendListModel::getCacheKey() const { return deviceKey(modelClassName(), firstLevelId); }

// Builds a new vector on each call, but the records in it are shared with resultArray.
std::vector<std::shared_ptr<CourseRecommendListEntity>> CourseRecommendListModel::recommendations() const {
    return listRecordsOf<CourseRecommendListEntity>(resultArray);
}
