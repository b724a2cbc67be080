/*
 * Asks for one article by id and hands out the decoded result. The id is read at each send, so
 * setArticleId() must come first.
 */
#include "app/article/model/theory/GetArticleDetailModel.h"

#include "app/service/model/ModelSupport.h"

void GetArticleDetailModel::load() {
    PrjDataModel::load();
    setResultClass1(&PrjDataLevel1A::staticClass());
    setResultClass2(&ArticleEntity::staticClass());
}

void GetArticleDetailModel::getDataFromUrl() {
    if (mpApi) mpApi->addParam_key("articleId", numberValue(articleId));
    postWithUrl(projectPath("cms/getarticledetail"));
}

std::shared_ptr<ArticleEntity> GetArticleDetailModel::article() const {
    // Also none when the first result is of another class.
    return resultArray.empty() ? nullptr : std::dynamic_pointer_cast<ArticleEntity>(resultArray.front());
}

PF_DEFINE_CLASS(ArticleEntity)
