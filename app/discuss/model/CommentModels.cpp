/*
 * Sends the comment and like requests and names the records their answers are decoded into. In
 * each model, load sets the envelope and entity classes, and the request method then puts the
 * parameters on mpApi and posts. Only the like model also handles the finished request here, to
 * read the envelope's code.
 */
#include "app/discuss/model/CommentModels.h"

#include "app/service/model/ModelSupport.h"
#include "app/service/request/ZTApiRoutine.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/Format.h"

namespace {

template <class Entity>
void entityClasses(PrjDataModel& model) {
    model.setResultClass1(&PrjDataLevel1A::staticClass());
    model.setResultClass2(&Entity::staticClass());
}

// Does nothing when the model has no request object.
void add(PrjDataModel& model, const char* key, const std::optional<pf::Value>& value) {
    if (model.mpApi) model.mpApi->addParam_key(std::string(key), value);
}

}  // namespace

void GetCommentModel::load() {
    PrjDataModel::load();
    entityClasses<GetCommentInfo>(*this);
}

void GetCommentModel::getDataFromUrl() {
    add(*this, "objectId", numberValue(objectId));
    add(*this, "objectType", numberValue(objectType));
    add(*this, "pageIndex", pf::Value(static_cast<std::int64_t>(curPage)));
    add(*this, "pageSize", pf::Value(static_cast<std::int64_t>(rowsPerPage)));
    postWithUrl(projectPath("comment/GetCommentPaging"), kPageSize);
}

// The page is not part of the key. An unset id or type counts as 0, so an unset type gives the
// same key as kPartyArticle.
std::string GetCommentModel::getCacheKey() const {
    return pf::md5Upper(pf::format("%@&%@&%d&%d", modelClassName(), lastLoginAccountText(),
                                   static_cast<int>(objectId.value_or(0)), static_cast<int>(objectType.value_or(0))));
}

void CreatecommentModel::load() {
    PrjDataModel::load();
    entityClasses<CreatecommentInfo>(*this);
}

void CreatecommentModel::requestApi() {
    add(*this, "objectId", numberValue(objectId));
    add(*this, "objectType", numberValue(objectType));
    add(*this, "content", textValue(content));
    // The parameter is removed, not just skipped: on a reused model, the id from an earlier answer
    // could otherwise turn a plain comment into a reply.
    if (toCommentId) add(*this, "toCommentId", numberValue(toCommentId));
    else if (mpApi) mpApi->delParam_key("toCommentId");
    postWithUrl(projectPath("comment/createcomment"));
}

void DeleteCommentModel::load() {
    PrjDataModel::load();
    entityClasses<DeleteCommentInfo>(*this);
}

void DeleteCommentModel::requestApi() {
    add(*this, "id", numberValue(mId));
    postWithUrl(projectPath("comment/deletecomment"));
}

void CreateDiggModel::load() {
    PrjDataModel::load();
    entityClasses<CreateDiggInfo>(*this);
}

void CreateDiggModel::requestApi() {
    add(*this, "objectId", numberValue(objectId));
    add(*this, "objectType", numberValue(objectType));
    postWithUrl(projectPath("digg/createdigg"));
}

void CreateDiggModel::onPrjApiRoutine(PrjApiRoutine& routine) {
    PrjDataModel::onPrjApiRoutine(routine);
    // A failed or foreign request leaves isDigg as it was. On success, code 50000 sets it to true,
    // and any other code, or no envelope at all, sets it to false.
    if (routine.state() != pf::fw::MessageState::Succeeded || !isSelfApi(routine)) return;
    isDigg = answerCode(routine) == kLikedBefore;
}

std::optional<std::int64_t> CreateDiggModel::answerCode(const ZTApiRoutine& routine) {
    // An envelope without a Code yields 0, while a missing envelope or a record of another class
    // yields none.
    auto envelope = std::dynamic_pointer_cast<PrjDataLevel1A>(routine.resData1);
    if (!envelope) return std::nullopt;
    return envelope->Code.value_or(0);
}

PF_DEFINE_CLASS(GetCommentUser)
PF_DEFINE_CLASS(GetCommentItem)
PF_DEFINE_CLASS(GetCommentInfo)
PF_DEFINE_CLASS(CreatecommentInfo)
PF_DEFINE_CLASS(DeleteCommentInfo)
PF_DEFINE_CLASS(CreateDiggInfo)
