#pragma once
// The comment and like requests of articles and discussions: the paged comments of an object, a
// new comment (or an answer to one), a comment's deletion and a like ("digg"). Writes carry no
// paging. A like answered 50000 was given before; `isDigg` tells it after a decoded answer.
#include <cstdint>
#include <optional>
#include <string>

#include "app/service/model/PrjDataModel.h"
#include "app/service/request/ZTDataEntity.h"
#include "platform/framework/ActiveObject.h"

// What a comment is written on (the comment list and create requests).
namespace CommentObjectType {
constexpr std::int64_t kPartyArticle = 0;
constexpr std::int64_t kHometownArticle = 1;
constexpr std::int64_t kTheoryArticle = 2;
}  // namespace CommentObjectType

// What a like is given to.
namespace DiggObjectType {
constexpr std::int64_t kComment = 0;
constexpr std::int64_t kTopic = 1;
constexpr std::int64_t kReply = 2;
constexpr std::int64_t kTheoryArticle = 3;
}  // namespace DiggObjectType

class GetCommentUser : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(GetCommentUser, pf::fw::ActiveObject)
public:
    std::optional<std::int64_t> UserId;
    std::optional<std::string> UserName;
    std::optional<std::string> UserLogo;
    PF_FIELDS(UserId, UserName, UserLogo)
};
PF_REGISTER_CLASS(GetCommentUser)

class GetCommentItem : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(GetCommentItem, pf::fw::ActiveObject)
public:
    std::optional<std::int64_t> Id;
    std::optional<std::string> Content;
    std::optional<std::string> CreateTime;
    std::shared_ptr<GetCommentUser> User;
    // The author of the comment this one answers; empty for a comment on the object itself.
    std::optional<std::int64_t> ToUserId;
    std::optional<std::string> ToUserName;
    std::optional<std::int64_t> DiggCount;
    std::optional<std::int64_t> IsDigg;
    PF_FIELDS(Id, Content, CreateTime, User, ToUserId, ToUserName, DiggCount, IsDigg)
};
PF_REGISTER_CLASS(GetCommentItem)

class GetCommentInfo : public PrjDataEntity {
    PF_ACTIVE_OBJECT(GetCommentInfo, PrjDataEntity)
public:
    std::optional<std::int64_t> TotalCount;
    std::optional<pf::fw::ObjectList> Items;
    PF_FIELDS(TotalCount, Items)
    static std::string convertPropertyClassFor_Items() { return "GetCommentItem"; }
};
PF_REGISTER_CLASS(GetCommentInfo)

// The write answers: only the envelope's Code and Message are read.
class CreatecommentInfo : public PrjDataEntity {
    PF_ACTIVE_OBJECT(CreatecommentInfo, PrjDataEntity)
};
PF_REGISTER_CLASS(CreatecommentInfo)
class DeleteCommentInfo : public PrjDataEntity {
    PF_ACTIVE_OBJECT(DeleteCommentInfo, PrjDataEntity)
};
PF_REGISTER_CLASS(DeleteCommentInfo)
class CreateDiggInfo : public PrjDataEntity {
    PF_ACTIVE_OBJECT(CreateDiggInfo, PrjDataEntity)
};
PF_REGISTER_CLASS(CreateDiggInfo)

class GetCommentModel : public PrjDataModel {
public:
    static constexpr int kPageSize = 10;
    std::optional<std::int64_t> objectId;
    std::optional<std::int64_t> objectType;
    void load() override;
    // "v1/<project>/comment/GetCommentPaging": objectId, objectType and the page, 10 rows.
    void getDataFromUrl() override;
    // Per account, object and kind.
    std::string getCacheKey() const override;
};

class CreatecommentModel : public PrjDataModel {
public:
    std::optional<std::int64_t> objectId;
    std::optional<std::int64_t> objectType;
    std::optional<std::string> content;
    // The comment answered, or none for a comment on the object.
    std::optional<std::int64_t> toCommentId;
    void load() override;
    void requestApi();
};

class DeleteCommentModel : public PrjDataModel {
public:
    std::optional<std::int64_t> mId;
    void load() override;
    void requestApi();
};

class CreateDiggModel : public PrjDataModel {
public:
    // The server's code of a like given before.
    static constexpr std::int64_t kLikedBefore = 50000;
    std::optional<std::int64_t> objectId;
    std::optional<std::int64_t> objectType;
    // After a decoded answer: the object was liked before.
    bool isDigg = false;
    void load() override;
    void requestApi();
    void onPrjApiRoutine(PrjApiRoutine& routine) override;

    // The envelope's Code of a decoded answer (none before one).
    static std::optional<std::int64_t> answerCode(const ZTApiRoutine& routine);
};
