/*
 * Sends one of two requests and sorts their answers by address. Summary records are unpacked into
 * planListArray and the totals, then stored; loadCache runs the same unpacking over the stored
 * records. Bare plan records stay in resultArray and leave planListArray as it was. Each request
 * sets its result class and the askedForSummary_ flag before it posts, and saveCache relies on
 * that flag.
 */
#include "app/plan/model/MyPlanListModel.h"

#include "app/service/model/ModelSupport.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/Format.h"
#include "platform/framework/ObjectStore.h"

namespace {

bool addressHas(const PrjApiRoutine& routine, const char* part) {
    return routine.requestUrl && routine.requestUrl->find(part) != std::string::npos;
}

}  // namespace

void MyPlanListModel::load() {
    PrjDataModel::load();
    planListArray.clear();
}

void MyPlanListModel::getMyPlanInfo() {
    setResultClass1(&PrjDataLevel1A::staticClass());
    setResultClass2(&MyPlanInfoEntity::staticClass());
    askedForSummary_ = true;
    postWithUrl(projectPath("plan/myplaninfo"));
}

void MyPlanListModel::getMyPlanList() {
    setResultClass2(&MyPlanListEntity::staticClass());
    askedForSummary_ = false;
    postWithUrl(projectPath("plan/myplanlist"));
}

void MyPlanListModel::onPrjApiRoutine(PrjApiRoutine& routine) {
    PrjDataModel::onPrjApiRoutine(routine);
    if (routine.state() != pf::fw::MessageState::Succeeded || !isSelfApi(routine)) return;
    if (addressHas(routine, "/plan/myplanlist")) {
        resultArray = routine.resArray;
    } else if (addressHas(routine, "/plan/myplaninfo")) {
        resultArray = routine.resArray;
        rebuildPlans();
        saveCache();
    }
}

// Flattens the plans of the summaries in resultArray into one list. Each summary overwrites the
// totals, so with two records the last one's totals stand; records of another type are skipped,
// and with no summary the earlier totals remain.
void MyPlanListModel::rebuildPlans() {
    planListArray.clear();
    for (const auto& record : resultArray) {
        auto summary = std::dynamic_pointer_cast<MyPlanInfoEntity>(record);
        if (!summary) continue;
        for (const auto& plan : summary->Plans.value_or(pf::fw::ObjectList{})) {
            // An entry may already hold a plan object or still be a raw JSON value; one that
            // yields neither is left out.
            std::shared_ptr<MyPlanListEntity> entity = plan.as<MyPlanListEntity>();
            if (!entity && plan.value()) entity = pf::fw::fromJson<MyPlanListEntity>(*plan.value());
            if (entity) planListArray.push_back(entity);
        }
        TotalHours = summary->TotalHours;
        TotalPoint = summary->TotalPoint;
    }
}

std::string MyPlanListModel::getCacheKey() const {
    return pf::md5Upper(pf::format("%@&%@", modelClassName(), lastLoginAccountText()));
}

void MyPlanListModel::saveCache() {
    // Only summaries are stored: plan records under this key would be read back as a summary.
    if (!askedForSummary_) return;
    pf::fw::ObjectStore::shared().saveList(MyPlanInfoEntity::staticClass(), resultArray, getCacheKey());
}

void MyPlanListModel::loadCache(int) {
    planListArray.clear();
    resultArray = pf::fw::ObjectStore::shared().loadList(MyPlanInfoEntity::staticClass(), getCacheKey())
                      .value_or(std::vector<pf::fw::ActiveObjectPtr>{});
    rebuildPlans();
}
