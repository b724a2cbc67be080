/*
 * Fills and posts the discussion queries. Each load names the record class of its answer. The
 * request methods then add their ids, the lists also add the page, and the form is posted last,
 * once its parameters are in place. Models whose answer depends on a topic, board or course build
 * their own cache key; the others keep the inherited one.
 */
#include "app/discuss/model/DiscussListModels.h"

#include "app/service/model/ModelSupport.h"
#include "app/service/request/ZTApiRoutine.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/Format.h"

namespace {

// An unset id becomes 0 instead of being left out. A list for board 7 thus sends courseId 0 and
// catalogId 0, which also replaces ids left from an earlier request.
pf::Value number(const std::optional<std::int64_t>& id) { return pf::Value(id.value_or(0)); }

// The page parameters the model names itself; the project base sets them again as it sends.
void addPaging(ZTDataModel& model) {
    // The page and row count are read at this moment, so both must be set before getDataFromUrl
    // runs.
    if (!model.mpApi) return;
    model.mpApi->addParam_key(std::string("pageIndex"), pf::Value(static_cast<std::int64_t>(model.curPage)));
    model.mpApi->addParam_key(std::string("pageSize"), pf::Value(static_cast<std::int64_t>(model.rowsPerPage)));
}

// Upper-case MD5 of "<class>&<account>&<id>".
std::string keyOf(const std::string& className, const std::optional<std::int64_t>& id) {
    return pf::md5Upper(pf::format("%@&%@&%d", className, lastLoginAccountText(), static_cast<int>(id.value_or(0))));
}

// Page is the record inside the envelope: a list page, or the topic itself for QuizgetModel.
template <class Page>
void pageClasses(PrjDataModel& model) {
    model.setResultClass1(&PrjDataLevel1A::staticClass());
    model.setResultClass2(&Page::staticClass());
}

}  // namespace

void BoardlistModel::load() {
    PrjDataModel::load();
    pageClasses<BoardlistInfo>(*this);
}

void BoardlistModel::getDataFromUrl() {
    addPaging(*this);
    postWithUrl(projectPath("quiz/boardlist"));
}

void QuizlistModel::load() {
    PrjDataModel::load();
    pageClasses<QuizlistInfo>(*this);
}

void QuizlistModel::getDataFromUrl() {
    if (mpApi) {
        mpApi->addParam_key(std::string("boardId"), number(boardId));
        mpApi->addParam_key(std::string("courseId"), number(courseId));
        mpApi->addParam_key(std::string("catalogId"), number(catalogId));
    }
    addPaging(*this);
    postWithUrl(projectPath("quiz/list"));
}

std::string QuizlistModel::getCacheKey() const {
    // A set courseId decides the form, and boardId is then ignored. Board 7 hashes
    // "<class>&<account>&7"; course 12 with catalogue item 3 hashes "<class>&<account>&0&12&3".
    if (!courseId) return keyOf(modelClassName(), boardId);
    return pf::md5Upper(pf::format("%@&%@&%d&%d&%d", modelClassName(), lastLoginAccountText(), 0,
                                   static_cast<int>(*courseId), static_cast<int>(catalogId.value_or(0))));
}

void QuizgetModel::load() {
    PrjDataModel::load();
    pageClasses<QuizgetItem>(*this);
}

void QuizgetModel::requestQuizId() {
    if (mpApi) mpApi->addParam_key(std::string("quizId"), numberValue(quizId));
    // The answer is a single topic, so no page parameters are added.
    postWithUrl(projectPath("quiz/get"), 0);
}

std::string QuizgetModel::getCacheKey() const { return keyOf(modelClassName(), quizId); }

void ReplylistModel::load() {
    PrjDataModel::load();
    pageClasses<ReplylistInfo>(*this);
}

void ReplylistModel::getDataFromUrl() {
    if (mpApi) mpApi->addParam_key(std::string("quizId"), numberValue(quizId));
    addPaging(*this);
    postWithUrl(projectPath("quiz/replylist"));
}

// Takes the same id as QuizgetModel; the class name in the key keeps a topic and its replies
// apart.
std::string ReplylistModel::getCacheKey() const { return keyOf(modelClassName(), quizId); }

void MyjoinlistModel::load() {
    PrjDataModel::load();
    pageClasses<MyjoinlistInfo>(*this);
}

void MyjoinlistModel::getDataFromUrl() {
    addPaging(*this);
    postWithUrl(projectPath("quiz/myjoinlist"));
}

void MycreatelistModel::load() {
    PrjDataModel::load();
    pageClasses<MycreatelistInfo>(*this);
}

// Differs from MyjoinlistModel only in endpoint and record class.
void MycreatelistModel::getDataFromUrl() {
    addPaging(*this);
    postWithUrl(projectPath("quiz/mycreatelist"));
}
