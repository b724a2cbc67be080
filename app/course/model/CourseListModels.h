#pragma once
// The learning centre's requests: pages of courses ("v1/<project>/course/getcourselist", by
// course type and search words), the second-level types of one first-level category
// ("course/getcoursetypelist"), every first-level type with its children
// ("course/getcoursenewtypelist") and the recommended courses ("course/recommendlist").
//
// The type list and the recommendations depend on nobody's account, so their stored copies are
// shared by every account of the device (keyed by class and first-level id); the course pages and
// the two-level types are kept per account, the pages also per course type (the data type).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/course/model/CourseListEntity.h"
#include "app/course/model/CourseRecords.h"
#include "app/service/model/PrjDataModel.h"

class CourseListModel : public PrjDataModel {
public:
    static constexpr int kRowsPerPage = 10;

    // Every course of the pages loaded, in page order, and the total of the last page.
    std::vector<std::shared_ptr<CourseListEntity>> courseArray;
    std::int64_t totalCount = 0;
    // The search words and the course type of the last first-page request.
    std::optional<std::string> title;
    std::optional<std::int64_t> typeId;
    // The page last answered brought no course: a total that never matches cannot keep the
    // paging asking for more.
    bool lastPageEmpty = false;

    void load() override;
    // Page 0 of 10 rows, whatever page and size the caller passes.
    void getCourseListWithCourseTypeId(std::optional<std::int64_t> type, const std::optional<std::string>& key,
                                       int pageIndex, int pageSize);
    void getDataFromUrl() override;
    void onPrjApiRoutine(PrjApiRoutine& routine) override;
    // A search's hits are stored nowhere: the list of the same type reads the store as its own.
    void saveCache() override;
    // courseArray and totalCount again from the pages in resultArray (also after a cache replay).
    void rebuildCourses();
    // Every course is listed, or the last page came back empty.
    bool isComplete() const;

private:
    bool isSearch() const { return title && !title->empty(); }
    // The courses of an answer: only the new page's are made, so a page costs its own rows.
    void extendCourses();
    // The courses of the pages after the first `builtPages_`.
    void addCourses();

    std::size_t builtPages_ = 0;
    std::size_t shownCourses_ = 0;
};

class CourseTypeListModel : public PrjDataModel {
public:
    std::optional<std::int64_t> firstLevelId;
    void setFirstLevelId(std::optional<std::int64_t> id) { firstLevelId = id; }

    void load() override;
    void getCourseTypeList();
    // MD5 of "CourseTypeListModel&<first-level id, 0 when none>".
    std::string getCacheKey() const override;
    std::vector<std::shared_ptr<CourseTypeEntity>> types() const;
};

class CourseTypeNewListModel : public PrjDataModel {
public:
    // The first two first-level types, and all of them; Children hold CourseTypeNewEntity records.
    std::vector<std::shared_ptr<CourseNewTypeEntity>> courseTypeListArray;
    std::vector<std::shared_ptr<CourseNewTypeEntity>> courseTypeListToTalArray;
    // Kept for the caller; the request carries none.
    std::optional<std::int64_t> firstLevelId;
    void setFirstLevelId(std::optional<std::int64_t> id) { firstLevelId = id; }

    void load() override;
    void getCoureNewTypeList();
    void onPrjApiRoutine(PrjApiRoutine& routine) override;
    // The stored types fill both lists before the replay reaches the observer, so the screen
    // shows them at once.
    using PrjDataModel::loadCache;
    void loadCache(int dataType) override;
    void saveCache() override;

private:
    void fillLists();
};

class CourseRecommendListModel : public PrjDataModel {
public:
    std::optional<std::int64_t> firstLevelId;
    void setFirstLevelId(std::optional<std::int64_t> id) { firstLevelId = id; }

    void load() override;
    void getRecommendList();
    // MD5 of "CourseRecommendListModel&<first-level id, 0 when none>".
    std::string getCacheKey() const override;
    std::vector<std::shared_ptr<CourseRecommendListEntity>> recommendations() const;
};
