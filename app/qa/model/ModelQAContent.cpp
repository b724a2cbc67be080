/*
 * Fetches the replies to one quiz and gathers their pages into contentAnswer. getData_Pstart sends
 * the request, and its answer comes back to onApiRoutine, which unpacks the envelope dataLevel1
 * into the page dataLevel2 and appends that page's rows. load must run first, since it names the
 * answer class.
 */
#include "app/qa/model/ModelQAContent.h"

#include "app/qa/model/QARequest.h"
#include "app/service/log/ZtLogPrint.h"

namespace {
const pf::fw::TextRef kContentClass("EntityQAConteList1");
}

void ModelQAContent::load() {
    BaseModel::load();
    entityClassLevel1 = kContentClass;
    contentAnswer.clear();
}

void ModelQAContent::getData_Pstart(const std::optional<std::int64_t>& pageIndex,
                                    const std::optional<std::int64_t>& pageSize,
                                    const std::optional<std::int64_t>& quizId) {
    qa::send(*this, projectPath("quiz/replylist"),
             {{"quizId", numberValue(quizId)},
              {"pageIndex", numberValue(pageIndex)},
              {"pageSize", numberValue(pageSize)}});
}

void ModelQAContent::onApiRoutine(ApiRoutine& routine) {
    if (!isOwnRoutine(routine)) return;
    if (routine.state() == pf::fw::MessageState::Failed) ZTLOG("=========api.filed");
    if (routine.state() != pf::fw::MessageState::Succeeded) return;
    // Old rows are dropped only once a first page has succeeded, so a failed refresh keeps them:
    // pageIndex 0 replaces the rows, 1 adds to them.
    if (qa::isFirstPage(routine)) {
        contentAnswer.clear();
        dataLevel1 = nullptr;
    }
    dataLevel1 = std::dynamic_pointer_cast<EntityQAConteList1>(routine.respone);
    // A response of another class, or one without Data, gives a null page and adds no rows.
    dataLevel2 = qa::decodePage<EntityQAConteList2>(dataLevel1 ? dataLevel1->Data : std::nullopt);
    if (dataLevel2) qa::appendRows(contentAnswer, dataLevel2->Items);
}
