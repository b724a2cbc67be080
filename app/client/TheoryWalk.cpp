/*
 * Walks the theory screens one after another and draws them: the tab bar, two special topics, an
 * article, the search and the comments. Steps push a screen, wait until its data shows, draw it
 * and pop back to the screen the walk began on. The first step whose wait runs out ends the walk,
 * and its text becomes the failure in the result. The tab bar has no screen of its own here, so a
 * small host screen is built around it.
 */
#include "app/client/TheoryWalk.h"

#include <memory>

#include "app/article/view/ArticleDetailViewController.h"
#include "app/article/view/theory/ArticleDetailView.h"
#include "app/article/view/theory/ArticleReplyViewController.h"
#include "app/article/view/theory/SegmentCollectionViewController.h"
#include "app/article/view/theory/SpecialTopicHeadView.h"
#include "app/article/view/theory/SpecialTopicViewController.h"
#include "app/article/view/theory/TheorySearchViewController.h"
#include "app/article/view/theory/TheoryTableViewController.h"
#include "app/client/ShotSteps.h"
#include "app/shell/CommonData.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/Window.h"

namespace {

// The sample article with comments, one without, and the two sample special topics.
constexpr std::int64_t kCommentedArticle = 5101;
constexpr std::int64_t kQuietArticle = 5102;
constexpr std::int64_t kTopic = 801;
constexpr std::int64_t kBareTopic = 802;

// The tab bar as the theory home lays it out: below the navigation bar, the hint over its end, and
// the first ordinary tab's page under it.
class TabsScreen : public BaseViewController, public SegmentCollectionViewControllerDelegate {
public:
    std::string className() const override { return "TabsScreen"; }
    std::shared_ptr<SegmentCollectionViewController> bar;
    void handleScreenSignal(pf::fw::ScreenSignal signal) override {
        BaseViewController::handleScreenSignal(signal);
        // The base class sees every signal first; the views are built for CreateViews alone, so
        // `bar` and `page` stay null until then.
        if (signal != pf::fw::ScreenSignal::CreateViews) return;
        view()->setBackgroundColor(pf::ui::Color::whiteColor());
        navigationView()->setTitle(std::string("理论学习"), std::nullopt);
        bar = pf::ui::make<SegmentCollectionViewController>();
        bar->setDataArray({"推荐", "理论学习资料", "党建工作动态", "政策法规解读", "先进典型", "学习心得"});
        // This shared_ptr points at the delegate interface but shares ownership with the whole
        // screen. It needs the screen to be held by a shared_ptr already.
        bar->setDelegate(std::shared_ptr<SegmentCollectionViewControllerDelegate>(shared_from_this(), this));
        bar->set();
        view()->addSubview(bar->view());
        const double width = pf::ui::mainScreenBounds().size.width;
        // The hint covers the last 65 points of the bar: on a screen 375 wide it runs from 310 to
        // 375. It is added after the bar so that it lies over it.
        auto hint = pf::ui::make<pf::ui::ImageView>(pf::ui::Rect(width - 65, navigationBarHeight(), 65, 44));
        hint->setImage(pf::ui::Image::named(CommonData::chgResourceName("theory_hiddenbg.png")));
        view()->addSubview(hint);
        // The first ordinary tab's page under the bar, as the home's pager holds it.
        const double top = navigationBarHeight() + 44;
        // The page takes the height left under the bar: with a navigation bar of 64 on a screen
        // 667 high, `top` is 108 and the page is 559 high.
        page = TheoryTableViewController::initWithFrame(
            pf::ui::Rect(0, top, width, pf::ui::mainScreenBounds().size.height - top), 107, 1071);
        addChildViewController(page);
        view()->addSubview(page->view());
        // The appearance call is made by hand on the child page; tabs() then waits for that page's
        // articles.
        page->viewWillAppear(false);
    }
    std::shared_ptr<TheoryTableViewController> page;
    // Choosing a tab changes nothing here: the host holds a single page, and the interface
    // requires the method.
    void segmentCollectionViewController_selectNum(SegmentCollectionViewController&, std::int32_t) override {}
};

// Another walk's source file has a class of the same name; the anonymous namespace keeps the two
// apart when the program is linked.
class Walk : public StackSteps {
public:
    Walk(pf::ui::Window& window, pf::ui::NavigationController& navigation, std::filesystem::path shots, double limit)
        : StackSteps(window, navigation, std::move(shots), "theory", limit) {}

    TheoryWalkResult run() {
        // Taken before the first push, because the steps use this screen as the mark to pop back
        // to.
        base_ = navigation_.topViewController().get();
        // The chain stops at the first step that answers false, and that step's screen stays on
        // the stack because it returns before its popTo. quietComments() comes last and answers
        // nothing: its failure is read from the field.
        if (tabs() && topic(kTopic, "topic") && topic(kBareTopic, "topic-bare") && article() && search() && comments()) quietComments();
        return {shots, failure};
    }

private:
    bool tabs() {
        auto screen = pf::fw::makeBoard<TabsScreen>();
        navigation_.pushViewController(screen, true);
        // `page` is tested first because it is null until the host has built its views.
        if (!waitFor("the first tab's articles", [&] { return screen->page && !screen->page->articlelistArray.empty(); }))
            return false;
        shot("tabs");
        popTo(base_);
        return true;
    }

    bool topic(std::int64_t id, const char* name) {
        auto screen = pf::fw::makeBoard<SpecialTopicViewController>();
        screen->setSpecialTopicId(id);
        navigation_.pushViewController(screen, true);
        // The head view must be visible, and the table must have either rows or a visible empty
        // view. The second case lets a topic without articles count as loaded instead of using up
        // the deadline.
        if (!waitFor("the special topic", [&] {
                if (!screen->headView || screen->headView->hidden() || !screen->mTableView) return false;
                const auto& empty = screen->mTableView->emptyView();
                return screen->mTableView->numberOfRowsInSection(0) > 0 || (empty && !empty->hidden());
            }))
            return false;
        // Waits longer than the usual 0.6 seconds before drawing.
        shot(name, 1.5);
        popTo(base_);
        return true;
    }

    bool article() {
        auto screen = pf::fw::makeBoard<ArticleDetailViewController>();
        screen->setArticleId(kCommentedArticle);
        navigation_.pushViewController(screen, true);
        // Both the data and the view that shows it must be there; either alone is not enough for
        // the picture.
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
        // The loop runs once before the search bar is used, since the next lines reach into the
        // pushed screen without a wait of their own.
        settle();
        screen->searchBar->setText("理论");
        // Calls the search bar's delegate method directly, in place of a tap on its button; the
        // text must be set before.
        screen->searchBarSearchButtonClicked(screen->searchBar.get());
        if (!waitFor("the search results", [&] { return !screen->articles.empty(); })) return false;
        shot("search", 1.0);
        popTo(base_);
        return true;
    }

    // Pushes the comments of one article and settles, but does not wait for an answer. The callers
    // wait for different things: comments() for rows, quietComments() for the empty view.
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
        // The cancel button gets a simulated touch, while the row above was chosen by calling the
        // table's delegate method.
        pf::ui::tap(*screen->myRelyConfiger->myReplyTextView->cancelBtn);
        popTo(base_);
        return true;
    }

    void quietComments() {
        auto screen = open(kQuietArticle);
        if (!waitFor("the empty comments", [&] { return screen->emptyView() && !screen->emptyView()->hidden(); })) return;
        shot("comments-empty");
        popTo(base_);
    }

    // Not owned, and used just to be compared with the top of the stack.
    pf::ui::ViewController* base_ = nullptr;
};

}  // namespace

TheoryWalkResult walkTheory(pf::ui::Window& window, pf::ui::NavigationController& navigation,
                            const std::filesystem::path& shots, double limitSeconds) {
    // The deadline starts when the walk is constructed, so `limitSeconds` covers all its steps
    // together and not each wait.
    return Walk(window, navigation, shots, limitSeconds).run();
}
