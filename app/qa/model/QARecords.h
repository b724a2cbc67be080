/*
 * Describes the server's answers as records whose fields can all be absent. Write requests answer
 * with a flat envelope holding Result. Lists come in three levels: an envelope with a raw Data
 * dictionary, a page with Items and TotalCount, and the rows themselves, which may point to a
 * UserEntity. The list models decode Data into the page class in a separate step, then collect the
 * rows from Items.
 */
#pragma once
// The answers of the question-and-answer requests. Write answers and the two list envelopes carry
// `Code` and `Message`; the pages inside a list's raw `Data` are decoded by the list models.
//
// The delete answer is an envelope too: a JSON object with a non-zero `Code` is the server
// refusing the deletion, and the routine then fails with the server's `Message` rather than
// letting a screen report the record gone.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/service/request/ResponeActiveObject.h"
#include "platform/framework/ActiveObject.h"

class EntityCreateQuiz : public ResponeActiveObject {
    PF_ACTIVE_OBJECT(EntityCreateQuiz, ResponeActiveObject)
public:
    // Optional, so an answer without Result can be told from one that carries 0.
    std::optional<std::int64_t> Result;
    PF_FIELDS(Result)
};
PF_REGISTER_CLASS(EntityCreateQuiz)

class EntityPursueQuiz : public ResponeActiveObject {
    PF_ACTIVE_OBJECT(EntityPursueQuiz, ResponeActiveObject)
public:
    std::optional<std::int64_t> Result;
    PF_FIELDS(Result)
};
PF_REGISTER_CLASS(EntityPursueQuiz)

class EntityQAChange : public ResponeActiveObject {
    PF_ACTIVE_OBJECT(EntityQAChange, ResponeActiveObject)
public:
    std::optional<std::int64_t> Result;
    PF_FIELDS(Result)
};
PF_REGISTER_CLASS(EntityQAChange)

class EntityQADelete : public ResponeActiveObject {
    PF_ACTIVE_OBJECT(EntityQADelete, ResponeActiveObject)
public:
    std::optional<std::int64_t> Result;
    PF_FIELDS(Result)
};
PF_REGISTER_CLASS(EntityQADelete)

class UserEntity : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(UserEntity, pf::fw::ActiveObject)
public:
    // Held as text, whereas EntityQAList3 holds its own UserId as a number, so comparing the two
    // needs a conversion.
    std::optional<std::string> UserId;
    std::optional<std::string> UserName;
    std::optional<std::string> UserLogo;
    PF_FIELDS(UserId, UserName, UserLogo)
};
PF_REGISTER_CLASS(UserEntity)

class EntityQAList1 : public ResponeActiveObject {
    PF_ACTIVE_OBJECT(EntityQAList1, ResponeActiveObject)
public:
    // Kept as a dictionary so that the envelope can be read on its own; qa::decodePage later turns
    // it into an EntityQAList2.
    std::optional<pf::fw::Dictionary> Data;
    PF_FIELDS(Data)
};
PF_REGISTER_CLASS(EntityQAList1)

class EntityQAList3 : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(EntityQAList3, pf::fw::ActiveObject)
public:
    std::optional<std::int64_t> Id;
    std::optional<std::int64_t> UserId;
    std::optional<std::string> Content;
    std::optional<std::string> CatalogTitle;
    std::optional<std::string> CourseTitle;
    // Both times stay as the text received, so any ordering or display format has to be worked out
    // by the reader of the record.
    std::optional<std::string> CreateTime;
    std::optional<std::string> UpdateTime;
    std::optional<std::int64_t> ReplyCount;
    // Null when the row has no user object, so test it before reading a name or logo.
    std::shared_ptr<UserEntity> User;
    PF_FIELDS(Id, UserId, Content, CatalogTitle, CourseTitle, CreateTime, UpdateTime, ReplyCount, User)
};
PF_REGISTER_CLASS(EntityQAList3)

class EntityQAList2 : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(EntityQAList2, pf::fw::ActiveObject)
public:
    std::optional<std::int64_t> TotalCount;
    // The element class is given by name in convertPropertyClassFor_Items below. That text must
    // match the row class, because appendRows skips items that are not of the class it collects.
    std::optional<pf::fw::ObjectList> Items;
    PF_FIELDS(TotalCount, Items)
    static std::string convertPropertyClassFor_Items() { return "EntityQAList3"; }
};
PF_REGISTER_CLASS(EntityQAList2)

class EntityQAConteList1 : public ResponeActiveObject {
    PF_ACTIVE_OBJECT(EntityQAConteList1, ResponeActiveObject)
public:
    // Same shape as the question list's envelope, but a class of its own, so that cancelling by
    // answer class keeps reply requests apart from question requests.
    std::optional<pf::fw::Dictionary> Data;
    PF_FIELDS(Data)
};
PF_REGISTER_CLASS(EntityQAConteList1)

class EntityQAConteList3 : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(EntityQAConteList3, pf::fw::ActiveObject)
public:
    std::optional<std::int64_t> Id;
    std::optional<std::string> CreateTime;
    std::optional<std::string> UpdateTime;
    std::optional<std::string> Content;
    // The author is reachable only through this pointer, as a reply row has no UserId of its own.
    std::shared_ptr<UserEntity> User;
    PF_FIELDS(Id, CreateTime, UpdateTime, Content, User)
};
PF_REGISTER_CLASS(EntityQAConteList3)

class EntityQAConteList2 : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(EntityQAConteList2, pf::fw::ActiveObject)
public:
    // Absent Items add nothing to the list, just as an empty page does.
    std::optional<pf::fw::ObjectList> Items;
    std::optional<std::int64_t> TotalCount;
    PF_FIELDS(Items, TotalCount)
    static std::string convertPropertyClassFor_Items() { return "EntityQAConteList3"; }
};
PF_REGISTER_CLASS(EntityQAConteList2)
