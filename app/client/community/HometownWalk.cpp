/*
 * Walks the hometown news screens, waiting for content to arrive before drawing each picture. The
 * home page is pushed first and kept, since its carousel supplies the first article; the comment
 * list is then opened from that article's page, and a second article is pushed by id. Steps find
 * the current page at the top of the navigation stack, so each relies on where the one before it
 * stopped. Once the steps end, early or not, the stack is taken back to the starting screen.
 */
#include "app/client/community/HometownWalk.h"

#include <algorithm>
#include <memory>

#include "app/article/view/comment/RurIviduReplyViewController.h"
#include "app/article/view/hometown/ArticleDetailViewCtrl.h"
#include "app/article/view/hometown/HomePageViewCtrl.h"
#include "app/client/ShotSteps.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"

namespace {

constexpr std::int64_t kPhoneOnlyArticle = 9003;

class HometownWalker : public StackSteps {
public:
    HometownWalker(pf::ui::Window& window, pf::ui::NavigationController& navigation, std::filesystem::path shots, double limit)
        : StackSteps(window, navigation, std::move(shots), "hometown", limit) {}

    // The starting screen is held as a raw pointer that serves to recognise it in popTo(); the
    // navigation stack keeps it alive.
    HometownWalkResult run() {
        auto* bottom = navigation_.topViewController().get();
        if (home() && article() && comments()) phoneOnly();
        popTo(bottom);
        return {shots, failure};
    }

private:
    bool home() {
        home_ = std::make_shared<HomePageViewCtrl>();
        home_->setMyTitle(std::string("家乡新闻"));
        navigation_.pushViewController(home_, true);
        // Both the type grid and the carousel must have entries: the picture shows them, and
        // article() picks from the carousel.
        if (!waitFor("the hometown home", [&] {
                return home_->typeView && !home_->typeView->typeArr.empty() && home_->wheelView &&
                       !home_->wheelView->focusItemArray.empty();
            }))
            return false;
        shot("home", 1.6);
        return true;
    }

    // The carousel's first recommended article, its top and then its facts.
    bool article() {
        const auto& items = home_->wheelView->focusItemArray;
        // Carousel items with another tag are passed over, so the chosen one need not be the first
        // slide.
        auto first = std::find_if(items.begin(), items.end(), [](const auto& item) { return item->tag == HomePageViewCtrl::kItemTag; });
        if (first == items.end()) {
            failure = "the carousel has no article";
            return false;
        }
        // Calls the carousel's selection callback directly, which makes the step independent of
        // the slide showing at that moment.
        home_->foucusImageView_didSelectItem(*home_->wheelView, **first);
        if (!loaded()) return false;
        auto page = top<ArticleDetailViewCtrl>();
        shot("article", 1.6);
        auto& scroll = *page->detailScrollView;
        // Scrolls to the end. The lower bound matters for short articles: 400 of content in a 600
        // frame would give -200, and the offset becomes 0.
        scroll.setContentOffset({0, std::max(0.0, scroll.contentSize().height - scroll.frame().size.height)});
        shot("article-facts", 1.0);
        return true;
    }

    // Needs the article page that article() left on top. It returns to that page, not to the home
    // page, and holds it through a shared pointer meanwhile.
    bool comments() {
        auto page = top<ArticleDetailViewCtrl>();
        page->myRelyConfiger->rurIviduBtnClick();
        if (!waitFor("the comment list", [&] {
                auto list = top<RurIviduReplyViewController>();
                return list && !list->mArray.empty();
            }))
            return false;
        shot("comments", 1.6);
        popTo(page.get());
        return true;
    }

    // Pushed above the first article, so loaded() looks at the new page. A failed wait leaves its
    // reason in failure, and run() still unwinds the stack.
    void phoneOnly() {
        navigation_.pushViewController(ArticleDetailViewCtrl::initWithArticleId(kPhoneOnlyArticle), true);
        if (!loaded()) return;
        auto page = top<ArticleDetailViewCtrl>();
        auto& scroll = *page->detailScrollView;
        scroll.setContentOffset({0, std::max(0.0, scroll.contentSize().height - scroll.frame().size.height)});
        shot("article-phone-only", 1.6);
    }

    // Ready when the top screen is an article page whose details carry the id it was opened with.
    // Comparing ids keeps details of a different article from counting.
    bool loaded() {
        return waitFor("a hometown article", [&] {
            auto page = top<ArticleDetailViewCtrl>();
            return page && page->detailInfo && page->detailInfo->Id == page->articleId;
        });
    }

    std::shared_ptr<HomePageViewCtrl> home_;
};

}  // namespace

HometownWalkResult walkHometown(pf::ui::Window& window, pf::ui::NavigationController& navigation,
                                const std::filesystem::path& shots, double limitSeconds) {
    return HometownWalker(window, navigation, shots, limitSeconds).run();
}
