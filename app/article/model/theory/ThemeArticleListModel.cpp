/*
 * Loads the articles of one special topic and collects them across pages. getSpecialAticleList()
 * stores the topic, empties the list and starts at the first page. getDataFromUrl() writes the
 * topic and the current page into the request, and onPrjApiRoutine() appends the articles of each
 * successful answer.
 */
#include "app/article/model/theory/ThemeArticleListModel.h"

#include "app/service/model/ModelSupport.h"
#include "app/service/model/PageRows.h"
#include "app/service/request/ZTApiRoutine.h"

void GetSpecailArticleListModel::load() {
    PrjDataModel::load();
    specialArticleArray.clear();
    setResultClass1(&PrjDataLevel1A::staticClass());
    setResultClass2(&GetSpecialArticlelistInfo::staticClass());
}

void GetSpecailArticleListModel::getSpecialAticleList(std::optional<std::int64_t> topicId, std::optional<std::int64_t>,
                                                      std::optional<std::int64_t>) {
    specialTopicId = topicId;
    // Cleared before the send, so the former topic's articles are gone even if the request fails.
    specialArticleArray.clear();
    if (mpApi) mpApi->addParam_key("specialTopicId", numberValue(specialTopicId));
    getData_FirstPage_WithRowsPerPage(kPageSize);
}

void GetSpecailArticleListModel::getDataFromUrl() {
    if (mpApi) {
        mpApi->addParam_key("specialTopicId", numberValue(specialTopicId));
        mpApi->addParam_key("pageIndex", pf::Value(static_cast<std::int64_t>(curPage)));
        mpApi->addParam_key("pageSize", pf::Value(static_cast<std::int64_t>(rowsPerPage)));
    }
    postWithUrl(projectPath("cms/getSpecialTopicArticleList"), rowsPerPage);
}

void GetSpecailArticleListModel::onPrjApiRoutine(PrjApiRoutine& routine) {
    PrjDataModel::onPrjApiRoutine(routine);
    // Sending and failed states, and the routines of other models, leave the list as it was.
    if (routine.state() != pf::fw::MessageState::Succeeded || !isSelfApi(routine)) return;
    if (routine.requestUrl.value_or("").find("getSpecialTopicArticleList") == std::string::npos) return;
    if (routine.resArray.empty()) return;
    auto info = std::dynamic_pointer_cast<GetSpecialArticlelistInfo>(routine.resArray.front());
    if (!info) return;
    // Rows are taken from this answer alone; reading them from all results would append the
    // earlier pages again.
    const auto articles = page_rows::rowsOf<GetSpecialArticlelistInfo, GetSpecialArticlelistEntity>({info});
    specialArticleArray.insert(specialArticleArray.end(), articles.begin(), articles.end());
    totalCount = info->TotalCount;
}

PF_DEFINE_CLASS(GetSpecialArticlelistEntity)
PF_DEFINE_CLASS(GetSpecialArticlelistInfo)
