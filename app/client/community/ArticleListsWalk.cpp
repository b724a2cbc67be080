/*
 * Holds two walks through article lists, one for party affairs and one for hometown types, built
 * on one class. Both open a list, use its filter panel, show a type without articles and finish on
 * a further screen: an article for the first, the search for the second. They remember the screen
 * on top at the start and pop back to it at the end, also after a failure. The result carries the
 * pictures drawn until then and the reason for stopping.
 */
#include "app/client/community/ArticleListsWalk.h"

#include <memory>

#include "app/article/view/RurIviduDetailViewController.h"
#include "app/article/view/RurIviduMainViewController.h"
#include "app/article/view/hometown/CategoryListViewCtrl.h"
#include "app/article/view/hometown/SearchViewCtrl.h"
#include "app/client/ShotSteps.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "platform/ui/Window.h"

namespace {

// The loopback server's sample data: a party type with articles, the type without any, the
// article with three pictures, seven tags and links; a hometown type with two pages, one without
// articles, an area of the first, and a keyword that matches.
constexpr std::int64_t kPartyType = 2;
constexpr std::int64_t kEmptyPartyType = 20;
constexpr std::int64_t kPictureArticle = 3005;
constexpr std::int64_t kHometownType = 5;
constexpr std::int64_t kEmptyHometownType = 3;
constexpr std::int64_t kArea = 12;
constexpr const char* kHometownKeyword = "古镇";

// The loading tip a filter choice shows is gone once its answer came.
bool tipGone(const BaseViewController& screen) { return !screen.loadingTipsView() || screen.loadingTipsView()->hidden(); }

// An object is made for one walk: the public methods are the two walks, and the private steps
// below belong to one or the other, apart from pick(), which both use.
class ArticleListsWalker : public StackSteps {
public:
    ArticleListsWalker(pf::ui::Window& window, pf::ui::NavigationController& navigation, std::filesystem::path shots, std::string prefix,
         double limit)
        : StackSteps(window, navigation, std::move(shots), std::move(prefix), limit) {}

    ArticleListsWalkResult partyHome() {
        // Read before anything is pushed, as the mark for the popTo below, which is reached on
        // success and failure alike.
        auto* bottom = navigation_.topViewController().get();
        if (openParty() && chooseType() && emptyType()) article();
        popTo(bottom);
        return {shots, failure};
    }

    ArticleListsWalkResult hometownList() {
        auto* bottom = navigation_.topViewController().get();
        // The calls are nested because the stack is cleared between steps: the empty type and the
        // search are then opened from the starting screen and not on top of the earlier list.
        // After a failed step, the last popTo clears what is left.
        if (openCategory() && chooseArea()) {
            popTo(bottom);
            if (emptyCategory()) {
                popTo(bottom);
                search();
            }
        }
        popTo(bottom);
        return {shots, failure};
    }

private:
    // ---- party affairs

    // From the main screen's tile, as a learner opens it: the module routing hands over the title
    // and the learner's organisation.
    bool openParty() {
        auto tile = pf::ui::findViewsByText(window_, "党建动态");
        // No wait is involved here, so the failure text is set by hand; otherwise the walk would
        // stop without a reason.
        if (tile.empty()) {
            failure = "the main screen shows no 党建动态";
            return false;
        }
        pf::ui::tap(*tile.front());
        // The condition also does the fetching: the cast gives null until the top screen is of the
        // right class, and `party_` keeps the screen once it is.
        if (!waitFor("the party-affairs home", [&] {
                party_ = std::dynamic_pointer_cast<RurIviduMainViewController>(navigation_.topViewController());
                return party_ != nullptr;
            }))
            return false;
        // The filter buttons are waited for along with the articles, because pick() looks one up
        // by its id later.
        if (!waitFor("the party-affairs months", [&] { return party_->showCount > 0 && party_->chooseView->buttonsArray.size() > 1; }))
            return false;
        shot("home");
        // Opened after the first picture, so "home" shows the list and "panel" the filters over
        // it.
        party_->showChooseView();
        shot("panel");
        return true;
    }

    // Sends the button its touch-up action directly, so no touch position is needed. An id without
    // a button, say 20, gives the failure "no filter button 20".
    bool pick(RurIviduChooseView& panel, std::int64_t id) {
        auto button = panel.buttonWithId(id);
        if (!button) {
            failure = "no filter button " + std::to_string(id);
            return false;
        }
        button->sendActionsForControlEvents(pf::ui::ControlEventTouchUpInside);
        return true;
    }

    bool chooseType() {
        if (!pick(*party_->chooseView, kPartyType)) return false;
        // Articles were already showing before this choice, so their presence would not prove that
        // the answer came; the loading tip going away is the sign used instead.
        if (!waitFor("the type's articles", [&] { return tipGone(*party_); })) return false;
        shot("type");
        return true;
    }

    bool emptyType() {
        party_->showChooseView();
        // Lets the reopened panel come to rest before a button in it is used. On the first
        // opening, the picture of the panel gave that time.
        settle();
        if (!pick(*party_->chooseView, kEmptyPartyType)) return false;
        if (!waitFor("the empty state", [&] { return !party_->nullListView->hidden(); })) return false;
        shot("empty");
        return true;
    }

    // Last step of the party walk, so it answers nothing; a wait that runs out leaves its text in
    // `failure`.
    void article() {
        auto page = pf::fw::makeBoard<RurIviduDetailViewController>();
        // The setter takes 32 bits; the sample id 3005 fits.
        page->setArticleId(static_cast<std::int32_t>(kPictureArticle));
        navigation_.pushViewController(page, true);
        // Waits for photos and not just for the view, so this step needs an article that has
        // pictures.
        if (!waitFor("the article view", [&] { return page->detailView && !page->detailView->photos.empty(); })) return;
        shot("article");
        auto& body = *page->detailView;
        // Scrolls to the last screenful: content 1800 high in a view of 603 gives an offset of
        // 1197. For content shorter than the view the difference is negative, and max keeps the
        // offset at 0.
        body.setContentOffset({0, std::max(0.0, body.contentSize().height - body.frame().size.height)});
        shot("article-end");
    }

    // ---- hometown

    static std::shared_ptr<TypeListInfo> category(std::int64_t id, const char* title) {
        // Fills in just the id and the title, which stand in for the type a learner would have
        // chosen on the hometown home.
        auto type = std::make_shared<TypeListInfo>();
        type->Id = id;
        type->Title = std::string(title);
        return type;
    }

    bool openCategory() {
        list_ = CategoryListViewCtrl::initWithType(category(kHometownType, "美景"));
        navigation_.pushViewController(list_, true);
        if (!waitFor("the type's articles", [&] { return !list_->articles().empty() && list_->chooseView->buttonsArray.size() > 1; }))
            return false;
        // Asks for the next page directly instead of scrolling to the end; the first page must be
        // there before, which the wait above sees to.
        list_->newRefreshRequestNext();
        if (!waitFor("the second page", [&] { return list_->isLoadingFinish(); })) return false;
        shot("category");
        list_->showChooseView();
        shot("category-panel");
        return true;
    }

    // Uses the panel that openCategory() left open, on the same `list_`.
    bool chooseArea() {
        if (!pick(*list_->chooseView, kArea)) return false;
        if (!waitFor("the area's articles", [&] { return tipGone(*list_); })) return false;
        shot("category-area");
        return true;
    }

    bool emptyCategory() {
        auto list = CategoryListViewCtrl::initWithType(category(kEmptyHometownType, "地方特产"));
        navigation_.pushViewController(list, true);
        // The loading view must be gone and the empty view visible, so a list that is still
        // loading does not pass as empty. The filter buttons must have come too, as the picture
        // shows the whole screen.
        if (!waitFor("the empty type", [&] {
                return list->loadingView()->hidden() && !list->emptyView()->hidden() && list->chooseView->buttonsArray.size() > 1;
            }))
            return false;
        shot("category-empty");
        return true;
    }

    void search() {
        auto screen = pf::fw::makeBoard<SearchViewCtrl>();
        navigation_.pushViewController(screen, true);
        settle();
        // Types into the field and presses Return, so the search starts from the keyboard as it
        // does for a learner.
        screen->searchBar->searchField().insertText(kHometownKeyword);
        screen->searchBar->searchField().pressReturn();
        if (!waitFor("the matches", [&] { return !screen->rows.empty(); })) return;
        shot("search-results");
        // The field takes the focus again only after the results are drawn; the recent keywords
        // are pictured from this state, with one search already made.
        screen->searchBar->becomeFirstResponder();
        shot("search-history");
    }

    // Set by openParty() and used by the two type steps after it; it stays null in a hometown
    // walk, as `list_` does in a party walk.
    std::shared_ptr<RurIviduMainViewController> party_;
    std::shared_ptr<CategoryListViewCtrl> list_;
};

}  // namespace

ArticleListsWalkResult walkPartyAffairsHome(pf::ui::Window& window, pf::ui::NavigationController& navigation,
                                            const std::filesystem::path& shots, double limitSeconds) {
    // The prefix keeps the two walks' files apart in one folder: this one begins with
    // "party-home-1-home.png", the other with "hometown-list-1-category.png".
    return ArticleListsWalker(window, navigation, shots, "party-home", limitSeconds).partyHome();
}

ArticleListsWalkResult walkHometownList(pf::ui::Window& window, pf::ui::NavigationController& navigation,
                                        const std::filesystem::path& shots, double limitSeconds) {
    return ArticleListsWalker(window, navigation, shots, "hometown-list", limitSeconds).hometownList();
}
