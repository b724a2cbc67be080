/*
 * Sends the four kinds of note request and handles their answers. The list model gathers pages
 * into contentArray and can keep them in the object store, while the delete, edit and create
 * models hold no rows and only log how their request ended. In each model load sets the answer
 * class and must come before the sending method, whose result arrives later in onApiRoutine. A
 * successful change does not alter the rows of a NoteListModel, so the list has to be updated
 * separately.
 */
#include "app/qa/model/NoteModels.h"

#include <cstdlib>

#include "app/qa/model/QARequest.h"
#include "app/service/config/AppConfig.h"
#include "app/service/model/ModelSupport.h"
#include "platform/foundation/Format.h"
#include "platform/framework/ObjectStore.h"

namespace {

// Each name must be that of the record class its model expects: if the list answer were built as
// another class, the cast in onApiRoutine would give null and no rows would appear.
const pf::fw::TextRef kNoteListClass("EntityNoteList1");
const pf::fw::TextRef kNoteDeleteClass("EntityNoteDelete");
const pf::fw::TextRef kEditNoteClass("EntityEditNote");
const pf::fw::TextRef kAddNoteClass("EntityAddNote1");

}  // namespace

void NoteListModel::load() {
    BaseModel::load();
    entityClassLevel1 = kNoteListClass;
    contentArray.clear();
}

void NoteListModel::getNoteList(const std::optional<std::int64_t>& pageIndex,
                                const std::optional<std::int64_t>& pageSize,
                                const std::optional<std::string>& course) {
    // The number serves the cache, while the request keeps the text. "12" becomes 12; a missing
    // course or text that does not start with a number becomes 0, so such lists share one cache
    // entry.
    courseId = course ? std::atoll(course->c_str()) : 0;
    qa::send(*this, projectPath("note/list"),
             {{"pageIndex", numberValue(pageIndex)},
              {"pageSize", numberValue(pageSize)},
              {"CourseId", textValue(course)}});
}

void NoteListModel::onApiRoutine(ApiRoutine& routine) {
    if (!isOwnRoutine(routine)) return;
    qa::logAnswer(*this, routine, "  ", " ");
    if (routine.state() != pf::fw::MessageState::Succeeded) return;
    // Page 0 starts the list afresh and later pages extend it. If the new first page cannot be
    // decoded, the list stays empty.
    if (qa::isFirstPage(routine)) contentArray.clear();
    dataLevel1 = std::dynamic_pointer_cast<EntityNoteList1>(routine.respone);
    dataLevel2 = qa::decodePage<EntityNoteList2>(dataLevel1 ? dataLevel1->Data : std::nullopt);
    if (dataLevel2) qa::appendRows(contentArray, dataLevel2->Items);
}

std::string NoteListModel::getCacheKey(std::int64_t course) const {
    // Account u1, course 12 and project 7 give "u1,NoteListModel,12,7". The course comes from the
    // argument, not from courseId, so a cache can be read before any request has been made.
    return pf::format("%@,%@,%@,%@", lastLoginAccountText(), "NoteListModel", pf::Value(course),
                      AppConfig::shareInstance().projectId.value_or("(null)"));
}

void NoteListModel::saveCache(std::int64_t course) {
    std::vector<pf::fw::ActiveObjectPtr> rows(contentArray.begin(), contentArray.end());
    pf::fw::ObjectStore::shared().saveList(EntityNoteList3::staticClass(), rows, getCacheKey(course));
}

void NoteListModel::loadCache(std::int64_t course) {
    // Rows in memory are lost even when nothing is stored under the key, so loading after a fetch
    // discards the fetched rows.
    contentArray.clear();
    auto stored = pf::fw::ObjectStore::shared().loadList(EntityNoteList3::staticClass(), getCacheKey(course));
    if (!stored) return;
    for (const auto& row : *stored)
        if (auto note = std::dynamic_pointer_cast<EntityNoteList3>(row)) contentArray.push_back(note);
}

void DeleteModel::load() {
    BaseModel::load();
    entityClassLevel1 = kNoteDeleteClass;
}

void DeleteModel::deleteData(const std::optional<std::int64_t>& noteId) {
    // A second deletion cancels a first one that is still unfinished, so a caller removing several
    // notes must wait for each answer.
    qa::send(*this, projectPath("note/delete"), {{"noteId", numberValue(noteId)}});
}

void DeleteModel::onApiRoutine(ApiRoutine& routine) {
    if (isOwnRoutine(routine)) qa::logAnswer(*this, routine);
}

void EditNoteModel::load() {
    BaseModel::load();
    entityClassLevel1 = kEditNoteClass;
}

void EditNoteModel::editData(const std::optional<std::int64_t>& noteId, const std::optional<std::string>& content,
                             const std::optional<std::string>& course) {
    // The course is part of the path here, unlike in the list request, where it is a parameter
    // that can be left out.
    qa::send(*this, projectPath(pathSegment(course) + "/note/edit"),
             {{"noteId", numberValue(noteId)}, {"content", textValue(content)}});
}

void EditNoteModel::onApiRoutine(ApiRoutine& routine) {
    if (isOwnRoutine(routine)) qa::logAnswer(*this, routine);
}

void ModelAdd::load() {
    BaseModel::load();
    entityClassLevel1 = kAddNoteClass;
}

void ModelAdd::AddData(const std::optional<std::int64_t>& catalogId, const std::optional<std::string>& content,
                       const std::optional<std::string>& course) {
    // The note's place is given by catalogId in the form, and its course by the path alone.
    qa::send(*this, projectPath(pathSegment(course) + "/note/create"),
             {{"catalogId", numberValue(catalogId)}, {"content", textValue(content)}});
}

void ModelAdd::onApiRoutine(ApiRoutine& routine) {
    if (isOwnRoutine(routine)) qa::logAnswer(*this, routine);
}
