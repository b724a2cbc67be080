#include "app/article/view/ArticleDetailViewController.h"

#include "app/screen/controller/ScreenBar.h"

void ArticleDetailViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    if (signal == pf::fw::ScreenSignal::CreateViews) ScreenBar::showTitleWithBack(*this, "文章详情");
}
