/*
 * Fetches questions page by page into contentArray and can save or restore those rows in the
 * object store. getData_Pstart records the course and type as well as sending the request, and
 * getCacheKey builds the storage key from these two fields. The key therefore follows the latest
 * request made on this model, and saveCache and loadCache use whatever course and type are set
 * when they are called.
 */
#include "app/qa/model/ModelQAList.h"

#include "app/qa/model/QARequest.h"
#include "app/service/log/ZtLogPrint.h"
#include "app/service/model/ModelSupport.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/Format.h"
#include "platform/framework/ObjectStore.h"

namespace {
const pf::fw::TextRef kListClass("EntityQAList1");
}

void ModelQAList::load() {
    BaseModel::load();
    entityClassLevel1 = kListClass;
    contentArray.clear();
}

void ModelQAList::getData_Pstart(const std::optional<std::int64_t>& pageIndex,
                                 const std::optional<std::int64_t>& pageSize,
                                 const std::optional<std::string>& course,
                                 const std::optional<std::int64_t>& quizType) {
    // Without a course the field becomes "0" for the cache key, while the request below still
    // receives the missing value and leaves courseId out.
    courseId = course.value_or("0");
    qa::send(*this, projectPath("quiz/list"),
             {{"courseId", textValue(course)},
              {"quizType", numberValue(quizType)},
              {"pageIndex", numberValue(pageIndex)},
              {"pageSize", numberValue(pageSize)}},
             false);
    m_QAtype = quizType;
}

void ModelQAList::onApiRoutine(ApiRoutine& routine) {
    if (!isOwnRoutine(routine)) return;
    if (routine.state() == pf::fw::MessageState::Failed) ZTLOG("=========api.filed");
    if (routine.state() != pf::fw::MessageState::Succeeded) return;
    // This runs after the success test, so a failed first page leaves the rows already held in
    // place.
    if (qa::isFirstPage(routine)) {
        contentArray.clear();
        dataLevel1 = nullptr;
    }
    dataLevel1 = std::dynamic_pointer_cast<EntityQAList1>(routine.respone);
    dataLevel2 = qa::decodePage<EntityQAList2>(dataLevel1 ? dataLevel1->Data : std::nullopt);
    if (dataLevel2) qa::appendRows(contentArray, dataLevel2->Items);
    ZTLOG("=========ModelQAList succeed");
}

std::string ModelQAList::getCacheKey() const {
    // Account u1, no course and type 2 hash the text "ModelQAList&u1&0&2". A missing type counts
    // as 0 and shares its key, but a courseId that was never set gives "(null)", which is a
    // different key from "0".
    return pf::md5Upper(pf::format("%@&%@&%@&%d", "ModelQAList", lastLoginAccountText(), courseId.value_or("(null)"),
                                   static_cast<int>(m_QAtype.value_or(0))));
}

void ModelQAList::saveCache() {
    // The whole of contentArray is written, so after three pages the stored list holds the rows of
    // all three.
    std::vector<pf::fw::ActiveObjectPtr> rows(contentArray.begin(), contentArray.end());
    pf::fw::ObjectStore::shared().saveList(EntityQAList3::staticClass(), rows, getCacheKey());
}

void ModelQAList::loadCache() {
    // Cleared before the lookup, so a missing cache leaves an empty list rather than another
    // course's rows.
    contentArray.clear();
    auto stored = pf::fw::ObjectStore::shared().loadList(EntityQAList3::staticClass(), getCacheKey());
    if (!stored) return;
    for (const auto& row : *stored)
        if (auto question = std::dynamic_pointer_cast<EntityQAList3>(row)) contentArray.push_back(question);
}
