#pragma once
// One notice as the detail answer gives it, with its attachments.
#include <cstdint>
#include <optional>
#include <string>

#include "app/service/request/ZTDataEntity.h"
#include "platform/framework/ActiveObject.h"

class NoticeFileEntity : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(NoticeFileEntity, pf::fw::ActiveObject)
public:
    std::optional<std::string> FileName;
    std::optional<std::string> FileUrl;
    PF_FIELDS(FileName, FileUrl)
};
PF_REGISTER_CLASS(NoticeFileEntity)

class NoticeDetailEntity : public PrjDataEntity {
    PF_ACTIVE_OBJECT(NoticeDetailEntity, PrjDataEntity)
public:
    std::optional<std::int64_t> Id;
    std::optional<std::string> Title;
    std::optional<std::string> Content;
    // The HTML body the detail shows.
    std::optional<std::string> RichTextContent;
    std::optional<std::string> CreateTime;
    // JSON objects, made into NoticeFileEntity records by the model.
    std::optional<pf::fw::ObjectList> NoticeFile;
    PF_FIELDS(Id, Title, Content, RichTextContent, CreateTime, NoticeFile)
};
PF_REGISTER_CLASS(NoticeDetailEntity)
