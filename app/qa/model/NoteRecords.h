#pragma once
// The answers of the note requests. The list and create answers are envelopes; the delete and
// edit answers are envelopes as well, so that a JSON object with a non-zero `Code` (the server
// refusing the change) fails with the server's `Message` instead of counting as done.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/service/request/ResponeActiveObject.h"
#include "platform/framework/ActiveObject.h"

class EntityNoteList1 : public ResponeActiveObject {
    PF_ACTIVE_OBJECT(EntityNoteList1, ResponeActiveObject)
public:
    std::optional<pf::fw::Dictionary> Data;
    PF_FIELDS(Data)
};
PF_REGISTER_CLASS(EntityNoteList1)

class EntityNoteList3 : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(EntityNoteList3, pf::fw::ActiveObject)
public:
    std::optional<std::int64_t> Id;
    std::optional<std::int64_t> CourseId;
    std::optional<std::int64_t> CatalogId;
    std::optional<std::string> CatalogName;
    std::optional<std::string> Content;
    std::optional<std::string> CourseTitle;
    std::optional<std::string> PubTime;  // "yyyy-MM-dd HH:mm:ss"
    PF_FIELDS(Id, CourseId, CatalogId, CatalogName, Content, CourseTitle, PubTime)
};
PF_REGISTER_CLASS(EntityNoteList3)

class EntityNoteList2 : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(EntityNoteList2, pf::fw::ActiveObject)
public:
    std::optional<pf::fw::ObjectList> Items;
    std::optional<std::int64_t> TotalCount;
    PF_FIELDS(Items, TotalCount)
    static std::string convertPropertyClassFor_Items() { return "EntityNoteList3"; }
};
PF_REGISTER_CLASS(EntityNoteList2)

class EntityNoteDelete : public ResponeActiveObject {
    PF_ACTIVE_OBJECT(EntityNoteDelete, ResponeActiveObject)
public:
    std::optional<std::int64_t> Result;
    PF_FIELDS(Result)
};
PF_REGISTER_CLASS(EntityNoteDelete)

class EntityEditNote : public ResponeActiveObject {
    PF_ACTIVE_OBJECT(EntityEditNote, ResponeActiveObject)
public:
    std::optional<std::int64_t> Result;
    PF_FIELDS(Result)
};
PF_REGISTER_CLASS(EntityEditNote)

class EntityAddNote1 : public ResponeActiveObject {
    PF_ACTIVE_OBJECT(EntityAddNote1, ResponeActiveObject)
public:
    std::optional<pf::fw::ObjectList> Data;
    PF_FIELDS(Data)
};
PF_REGISTER_CLASS(EntityAddNote1)

// The new note's id; the create answer does not fill it.
class EntityAddNote2 : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(EntityAddNote2, pf::fw::ActiveObject)
public:
    std::optional<std::int64_t> NoteId;
    PF_FIELDS(NoteId)
};
PF_REGISTER_CLASS(EntityAddNote2)
