#pragma once
// The theory article detail ("文章详情"), opened by the carousel and the article lists with the
// article's id. So far its bar and the way back; the article, comments, praise and sharing come
// with the article screens.
#include <cstdint>
#include <optional>
#include <string>

#include "app/screen/controller/BaseViewController.h"

class ArticleDetailViewController : public BaseViewController {
public:
    std::string className() const override { return "ArticleDetailViewController"; }

    std::optional<std::int64_t> articleId;
    void setArticleId(std::optional<std::int64_t> id) { articleId = id; }

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
};
