#pragma once
// The catalogue of a course ("v1/<project>/<course>/course/catalogall") and the learner's state of
// its resources ("…/course/usercataloglist"), each kept per account and course so the catalogue
// shows at once and offline.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/course/model/CourseRecords.h"
#include "app/service/model/SinglePageModel.h"

class CourseCatalogAllModel : public SinglePageModel {
public:
    std::int64_t courseId = 0;
    // The chapters of the last answer or of the cache.
    std::vector<std::shared_ptr<CourseCatalogAllEntity>> courseCatalogArray;

    void load() override;
    void setCourseId(std::int64_t course) { courseId = course; }
    // The form carries the token (when there is one), videoType, videoQuality, documentType and
    // depth, in that order.
    void getCourseCatalogall(std::int64_t course);
    void firstPage() override { getCourseCatalogall(courseId); }
    // A success keeps the chapters and hands each chapter's resources (its own, then those of its
    // sub-chapters) to the document store.
    void onApiRoutine(ApiRoutine& routine) override;

    // Upper-case MD5 of "CourseCatalogAllModel&<account>&<course>".
    std::string getCacheKey() const;
    void saveCache() override;
    void loadCache() override;

private:
    std::weak_ptr<ApiRoutine> sent_;
};

// The server reads the token from the address, so it travels there, percent-encoded, with one
// "catalogIds" pair per chapter, the last chapter first; the body is empty. The token never
// reaches a log line.
class CourseUserCataloglistModel : public SinglePageModel {
public:
    std::int64_t courseId = 0;
    // Every answer since the last send.
    std::vector<std::shared_ptr<CourseUserCataloglistEntity>> courseUserCataloglistArray;

    void load() override;
    void setCourseId(std::int64_t course) { courseId = course; }
    void getUserCataloglist(const std::vector<std::int64_t>& catalogIds);
    // A failed answer keeps the states shown before: the list changes only on success.
    void onApiRoutine(ApiRoutine& routine) override;

    // Upper-case MD5 of "CourseUserCataloglistModel&<account>&<course>".
    std::string getCacheKey() const;
    void saveCache() override;
    void loadCache() override;

    // The "&catalogIds=<id>" pairs, last id first.
    static std::string catalogIdsQuery(const std::vector<std::int64_t>& catalogIds);

private:
    std::vector<std::shared_ptr<CourseUserCataloglistEntity>> received_;
    std::weak_ptr<ApiRoutine> sent_;
};
