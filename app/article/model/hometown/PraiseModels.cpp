/*
 * Sends a praise for an article in two ways that share path and answer envelope. PraiseModel only
 * posts and leaves the outcome to its caller, who can read it with answerCode. ALLPraiseModel
 * overrides the routine callback and shows a tip once the request has succeeded or failed.
 */
#include "app/article/model/hometown/PraiseModels.h"

#include "app/account/ZAVIRO.h"
#include "app/service/model/ModelSupport.h"
#include "app/service/request/ZTApiRoutine.h"
#include "platform/framework/TipCenter.h"

namespace {

template <class Entity>
void praiseClasses(PrjDataModel& model) {
    model.setResultClass1(&PrjDataLevel1A::staticClass());
    model.setResultClass2(&Entity::staticClass());
}

constexpr const char* kPath = "hometown/praise";

}  // namespace

void PraiseModel::load() {
    PrjDataModel::load();
    praiseClasses<PraiseInfo>(*this);
}

void PraiseModel::getDataFromUrl() {
    // Repeats the step from load, so the classes are right for this request even if they were
    // changed in between.
    praiseClasses<PraiseInfo>(*this);
    if (mpApi) {
        if (id) mpApi->addParam_key(std::string("id"), pf::Value(*id));
        mpApi->addParam_key(std::string("accessToken"), pf::Value(ZAVIRO::accessToken().value_or("")));
    }
    postWithUrl(projectPath(kPath));
}

std::optional<std::int64_t> PraiseModel::answerCode(const ZTApiRoutine& routine) {
    auto envelope = std::dynamic_pointer_cast<PrjDataLevel1A>(routine.resData1);
    if (!envelope) return std::nullopt;
    // An envelope without a Code reads as 0, the code of a recorded praise; only a missing
    // envelope gives none.
    return envelope->Code.value_or(0);
}

void ALLPraiseModel::load() {
    PrjDataModel::load();
    praiseClasses<ALLPraiseInfo>(*this);
}

void ALLPraiseModel::requestPraise(std::optional<std::int64_t> article) {
    // Writes the id on each call, so the article of an earlier request is not sent again.
    if (mpApi) mpApi->addParam_key(std::string("id"), article ? pf::Value(*article) : pf::Value(std::string()));
    postWithUrl(projectPath(kPath));
}

void ALLPraiseModel::onPrjApiRoutine(PrjApiRoutine& routine) {
    PrjDataModel::onPrjApiRoutine(routine);
    // The base handling runs first for any routine; the tips are only for this model's own
    // request.
    if (!isSelfApi(routine)) return;
    auto& tips = pf::fw::TipCenter::shared();
    if (routine.state() == pf::fw::MessageState::Succeeded) {
        // 50002, a praise given before, is not 0 and so gets the failure tip here.
        if (PraiseModel::answerCode(routine).value_or(0) == 0) tips.presentSuccessTips("点赞成功");
        else tips.presentFailureTips("点赞失败");
    } else if (routine.state() == pf::fw::MessageState::Failed) {
        tips.presentFailureTips("点赞失败");
    }
}
