#pragma once
// The note requests: list (of one course, or of every course without a course id), create, edit
// and delete. Each cancels the unfinished requests of its answer class first, so at most one of
// each kind is alive in the whole client. The list keeps its rows per account, course and project.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/qa/model/NoteRecords.h"
#include "app/service/model/BaseModel.h"

class NoteListModel : public BaseModel {
public:
    std::vector<std::shared_ptr<EntityNoteList3>> contentArray;
    std::shared_ptr<EntityNoteList1> dataLevel1;
    std::shared_ptr<EntityNoteList2> dataLevel2;
    std::int64_t courseId = 0;

    void load() override;
    // "v1/<project>/note/list": pageIndex, pageSize, CourseId.
    void getNoteList(const std::optional<std::int64_t>& pageIndex, const std::optional<std::int64_t>& pageSize,
                     const std::optional<std::string>& course);
    void onApiRoutine(ApiRoutine& routine) override;

    // "<account>,NoteListModel,<course>,<project>".
    std::string getCacheKey(std::int64_t course) const;
    void saveCache(std::int64_t course);
    void loadCache(std::int64_t course);
    using BaseModel::loadCache;
    void saveCache() override { saveCache(courseId); }
    void clearCache() override { contentArray.clear(); }
};

class DeleteModel : public BaseModel {
public:
    void load() override;
    // "v1/<project>/note/delete": noteId.
    void deleteData(const std::optional<std::int64_t>& noteId);
    void onApiRoutine(ApiRoutine& routine) override;
};

class EditNoteModel : public BaseModel {
public:
    void load() override;
    // "v1/<project>/<course>/note/edit": noteId, content.
    void editData(const std::optional<std::int64_t>& noteId, const std::optional<std::string>& content,
                  const std::optional<std::string>& course);
    void onApiRoutine(ApiRoutine& routine) override;
};

class ModelAdd : public BaseModel {
public:
    void load() override;
    // "v1/<project>/<course>/note/create": catalogId, content.
    void AddData(const std::optional<std::int64_t>& catalogId, const std::optional<std::string>& content,
                 const std::optional<std::string>& course);
    void onApiRoutine(ApiRoutine& routine) override;
};
