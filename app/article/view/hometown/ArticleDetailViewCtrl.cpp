#include "app/article/view/hometown/ArticleDetailViewCtrl.h"

#include "app/screen/controller/ScreenBar.h"

std::shared_ptr<ArticleDetailViewCtrl> ArticleDetailViewCtrl::initWithArticleId(std::optional<std::int64_t> id) {
    return pf::fw::makeBoard<ArticleDetailViewCtrl>(id);
}

void ArticleDetailViewCtrl::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    if (signal == pf::fw::ScreenSignal::CreateViews) ScreenBar::showTitleWithBack(*this, std::string("详情"));
}
