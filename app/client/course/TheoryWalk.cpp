/*
 * Draws the theory module's screens one after another: the home with its tabs, two special topics,
 * an article, the search and the comments of two articles. The screens are built and given their
 * ids here, then pushed, so no stage depends on a tap in an earlier one. A stage waits for its
 * data, draws, and pops back to base_, the screen on top when the walk began. The first stage that
 * returns false ends the chain, leaving the shots drawn so far in the result.
 */
#include "app/client/course/TheoryWalk.h"

#include <memory>

#include "app/article/view/ArticleDetailViewController.h"
#include "app/article/view/TheoryViewController.h"
#include "app/article/view/theory/ArticleDetailView.h"
#include "app/article/view/theory/ArticleReplyViewController.h"
#include "app/article/view/theory/ThemeTopicViewController.h"
#include "app/article/view/theory/TheorySearchViewController.h"
#include "app/client/ShotSteps.h"
#include "app/shell/model/GetProjectInfoEntity.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/Window.h"

namespace {

// The sample article with comments, one without, and the two sample special topics.
constexpr std::int64_t kCommentedArticle = 5101;
constexpr std::int64_t kQuietArticle = 5102;
constexpr std::int64_t kTopic = 801;
constexpr std::int64_t kBareTopic = 802;

// The sample theory module as the main screen hands it over: catalogue 107 with its two types.
ModuleDic sampleModule() {
    auto dic = std::make_shared<ModuleItemDictionary>();
    dic->entries[ModuleItemDictionary::kFirstId] = pf::fw::Object(pf::Value(107));
    dic->entries[ModuleItemDictionary::kTitle] = pf::fw::Object(pf::Value("理论学习"));
    pf::fw::ObjectList children;
    // The order here is the order of the children handed over: 1071 first, 1072 second. search()
    // uses 107 and 1071 again as its catalogue and type, so these ids must stay in step with it.
    for (const auto& [id, title] : {std::pair<std::int64_t, const char*>{1071, "理论学习资料"}, {1072, "党建工作动态"}}) {
        auto child = std::make_shared<ChildEntity>();
        child->Id = id;
        child->Title = title;
        children.emplace_back(child);
    }
    dic->entries[ModuleItemDictionary::kSecId] = pf::fw::Object(std::move(children));
    return dic;
}

class TheoryWalker : public StackSteps {
public:
    TheoryWalker(pf::ui::Window& window, pf::ui::NavigationController& navigation, std::filesystem::path shots, double limit)
        : StackSteps(window, navigation, std::move(shots), "theory", limit) {}

    TheoryWalkResult run() {
        // Has to be read before the first push, since the stages that finish pop back to this
        // screen.
        base_ = navigation_.topViewController().get();
        if (home() && topic(kTopic, "topic") && topic(kBareTopic, "topic-bare") && article() && search() && comments()) quietComments();
        return {shots, failure};
    }

private:
    bool home() {
        auto screen = pf::fw::makeBoard<TheoryViewController>();
        screen->setDic(sampleModule());
        navigation_.pushViewController(screen, true);
        // The list of pages is tested before its first entry is touched, because front() on an
        // empty list is undefined.
        if (!waitFor("the theory home's first page", [&] {
                return !screen->ctrlArray.empty() && !screen->ctrlArray.front()->articlelistArray.empty();
            }))
            return false;
        shot("home", 1.5);
        // The second page is drawn when the module has one; with a single page the stage still
        // succeeds without that shot.
        if (screen->ctrlArray.size() > 1) {
            // Moves one page to the right: a scroll view 375 wide goes to offset 375. The tab bar
            // is then set to index 1 by hand so that it agrees with the page.
            screen->mScrollView->setContentOffset({screen->mScrollView->frame().size.width, 0}, false);
            if (screen->segmentViewCtrl) screen->segmentViewCtrl->selectNum(1);
            if (!waitFor("the theory home's second page", [&] { return !screen->ctrlArray[1]->articlelistArray.empty(); }))
                return false;
            shot("home-tab", 1.0);
        }
        popTo(base_);
        return true;
    }

    bool topic(std::int64_t id, const char* name) {
        auto screen = pf::fw::makeBoard<SpecialTopicViewController>();
        screen->setSpecialTopicId(id);
        navigation_.pushViewController(screen, true);
        // A topic may end in two ways, with rows or with its empty view showing, and both count as
        // loaded. That lets the same stage serve both sample topics. The head view must be visible
        // first, so neither ending is accepted before the topic's own heading is there.
        if (!waitFor("the special topic", [&] {
                if (!screen->headView || screen->headView->hidden() || !screen->mTableView) return false;
                const auto& empty = screen->mTableView->emptyView();
                return screen->mTableView->numberOfRowsInSection(0) > 0 || (empty && !empty->hidden());
            }))
            return false;
        shot(name, 1.5);
        popTo(base_);
        return true;
    }

    bool article() {
        auto screen = pf::fw::makeBoard<ArticleDetailViewController>();
        screen->setArticleId(kCommentedArticle);
        navigation_.pushViewController(screen, true);
        if (!waitFor("the article", [&] { return screen->entity != nullptr && screen->detailView != nullptr; })) return false;
        shot("article", 1.5);
        popTo(base_);
        return true;
    }

    bool search() {
        auto screen = pf::fw::makeBoard<TheorySearchViewController>();
        screen->setCatalogId(107);
        screen->setTypeId(1071);
        navigation_.pushViewController(screen, true);
        settle();
        screen->searchBar->setText("理论");
        // Calls the search bar's button handler directly, so the search starts without a keyboard
        // or a touch.
        screen->searchBarSearchButtonClicked(screen->searchBar.get());
        if (!waitFor("the search results", [&] { return !screen->articles.empty(); })) return false;
        shot("search", 1.0);
        popTo(base_);
        return true;
    }

    // Used for both comment stages. The article and object type are set before the push, so the
    // screen knows whose comments to load when it appears.
    std::shared_ptr<ArticleReplyViewController> open(std::int64_t article) {
        auto screen = pf::fw::makeBoard<ArticleReplyViewController>();
        screen->setObjectId(article);
        screen->setObjectType(CommentObjectType::kTheoryArticle);
        navigation_.pushViewController(screen, true);
        settle();
        return screen;
    }

    bool comments() {
        auto screen = open(kCommentedArticle);
        if (!waitFor("the comments", [&] { return !screen->mArray.empty(); })) return false;
        shot("comments");
        // The newest comment is another learner's: a tap opens the bar as an answer to it.
        screen->tableView_didSelectRowAtIndexPath(screen->mTableView.get(), {0, 0});
        shot("answer-panel");
        // Closes the answer bar by its own cancel button before the screen is popped, so nothing
        // is sent.
        pf::ui::tap(*screen->myRelyConfiger->myReplyTextView->cancelBtn);
        popTo(base_);
        return true;
    }

    void quietComments() {
        auto screen = open(kQuietArticle);
        // Waits for the empty view to show, not for an empty list: the list is also empty before
        // the answer arrives, and the shot would come too soon.
        if (!waitFor("the empty comments", [&] { return screen->emptyView() && !screen->emptyView()->hidden(); })) return;
        shot("comments-empty");
        popTo(base_);
    }

    // A plain pointer that owns nothing. It stays valid because the screen remains in the
    // navigation stack beneath those pushed here.
    pf::ui::ViewController* base_ = nullptr;
};

}  // namespace

TheoryWalkResult walkTheory(pf::ui::Window& window, pf::ui::NavigationController& navigation,
                            const std::filesystem::path& shots, double limitSeconds) {
    return TheoryWalker(window, navigation, shots, limitSeconds).run();
}
