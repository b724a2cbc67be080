#pragma once
// One hometown article ("详情"), made for the article it shows. So far its bar and the id; the
// article, photos, praise and comment bar come with the article screens.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/screen/controller/BaseViewController.h"

class ArticleDetailViewCtrl : public BaseViewController {
public:
    std::string className() const override { return "ArticleDetailViewCtrl"; }

    explicit ArticleDetailViewCtrl(std::optional<std::int64_t> id = std::nullopt) : articleId(id) {}
    static std::shared_ptr<ArticleDetailViewCtrl> initWithArticleId(std::optional<std::int64_t> id);

    std::optional<std::int64_t> articleId;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
};
