#pragma once
// The system-message answers: one page of messages with the list's total, and one message row
// with the type, the object it is about and the extra values of its type.
#include <cstdint>
#include <optional>
#include <string>

#include "app/service/request/ZTDataEntity.h"
#include "platform/framework/ActiveObject.h"

class MessageListEntity : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(MessageListEntity, pf::fw::ActiveObject)
public:
    std::optional<std::int64_t> Id;
    std::optional<std::string> Title;
    // "yyyy-MM-dd HH:mm:ss"
    std::optional<std::string> CreateTime;
    // Non-zero once the message has been read.
    std::optional<std::int64_t> Status;
    std::optional<std::int64_t> MsgType;
    std::optional<std::int64_t> ObjectId;
    // "QuizId" / "ArticleId", or "ExamId", "TaskType", "TaskTitle", "Description" by type.
    std::optional<pf::fw::Object> Data;
    PF_FIELDS(Id, Title, CreateTime, Status, MsgType, ObjectId, Data)
};
PF_REGISTER_CLASS(MessageListEntity)

class MessageListEntity2 : public PrjDataEntity {
    PF_ACTIVE_OBJECT(MessageListEntity2, PrjDataEntity)
public:
    std::optional<std::int64_t> TotalCount;
    std::optional<pf::fw::ObjectList> Items;
    PF_FIELDS(TotalCount, Items)
};
PF_REGISTER_CLASS(MessageListEntity2)
