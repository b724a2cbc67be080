/*
 * Drives the party-affairs search, an article page, the page of a removed article and a panel of
 * filter types, drawing each once its data has come. The search step leaves an article opening,
 * which the article step waits for; after that the steps return to the screen the walk began on.
 * The filter panel has a small host screen of its own, which requests the types and builds the
 * panels when the answer succeeds. A flag on that screen tells the walker when it can be drawn.
 */
#include "app/client/community/PartyAffairsWalk.h"

#include <memory>

#include "app/article/model/party/RurIviduModels.h"
#include "app/article/view/RurIviduDetailViewController.h"
#include "app/article/view/party/RurIviduChooseView.h"
#include "app/article/view/party/RurIviduSearchViewController.h"
#include "app/client/ShotSteps.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/Window.h"

namespace {

// The sample data of the loopback server: the type chosen for the search, the keyword that pages
// to the end within it, and the id of the article it no longer has.
constexpr std::int64_t kChosenType = 2;
constexpr const char* kPartyKeyword = "党";
constexpr std::int32_t kRemovedArticle = 3099;

// The filter panel with the server's types, flowing and in the grid, on a plain screen.
class FilterPanelsScreen : public BaseViewController {
public:
    // Lays the panels out on success alone. After a failed request answered stays false, so the
    // walker's wait runs out and gives the reason.
    FilterPanelsScreen() {
        registerHandler("PrjApiRoutine:", [this](pf::fw::Message& m) {
            if (m.state() == pf::fw::MessageState::Succeeded) layOut();
        });
    }
    std::string className() const override { return "FilterPanelsScreen"; }
    // Null until the LoadData signal; layOut() reads its results once the request has succeeded.
    std::shared_ptr<RurIviduTypeListModel> types;
    bool answered = false;

    // The base class handles the signal first. The model is created with this screen as its
    // observer, which is how the answer reaches the handler registered in the constructor.
    void handleScreenSignal(pf::fw::ScreenSignal signal) override {
        BaseViewController::handleScreenSignal(signal);
        if (signal == pf::fw::ScreenSignal::CreateViews) {
            view()->setBackgroundColor(pf::ui::Color::whiteColor());
            navigationView()->setTitle(std::string("筛选"), std::nullopt);
        }
        if (signal == pf::fw::ScreenSignal::LoadData) {
            types = ZTDataModel::modelWithObserver<RurIviduTypeListModel>(responderRef().lock());
            types->getRurIviduTypeList();
        }
    }

private:
    void layOut() {
        const double width = view()->bounds().size.width;
        double top = 80;
        // The flowing panel starts at 80 and the grid at 80 + 170 = 250; with panels 150 high, 20
        // remains between them. The mode is set before layoutUIByData(), which builds the content.
        for (const bool flowing : {true, false}) {
            auto panel = RurIviduChooseView::initWithFrame({0, top, width, 150});
            panel->setBackgroundColor(pf::ui::Color::hex(0xF7F7F7));
            panel->isFitWidth = flowing;
            // The results are copied into a vector of base-class pointers, the element type handed
            // to the panel.
            std::vector<pf::fw::ActiveObjectPtr> values(types->resultArray.begin(), types->resultArray.end());
            panel->layoutUIByData(values);
            view()->addSubview(panel);
            top += 170;
        }
        // Set last, so a waiting walker finds both panels already in the view.
        answered = true;
    }
};

class PartyAffairsWalker : public StackSteps {
public:
    PartyAffairsWalker(pf::ui::Window& window, pf::ui::NavigationController& navigation, std::filesystem::path shots, double limit)
        : StackSteps(window, navigation, std::move(shots), "party", limit) {}

    // base_ must be set before the steps run, since they pop back to it.
    PartyAffairsWalkResult run() {
        base_ = navigation_.topViewController().get();
        if (search() && article() && goneArticle()) filterPanels();
        return {shots, failure};
    }

private:
    // Types a keyword through the field as a user would. The text is emptied first because
    // insertText() adds to what is there, and an earlier keyword would run into the new one.
    static void searchFor(RurIviduSearchViewController& screen, const std::string& keyword) {
        screen.searchBar->setText("");
        screen.searchBar->becomeFirstResponder();
        screen.searchBar->searchField().insertText(keyword);
        screen.searchBar->searchField().pressReturn();
    }

    bool search() {
        auto screen = pf::fw::makeBoard<RurIviduSearchViewController>();
        screen->setTypeIds({kChosenType});
        navigation_.pushViewController(screen, true);
        settle();
        searchFor(*screen, kPartyKeyword);
        if (!waitFor("the first page of matches", [&] { return !screen->articlesArr.empty(); })) return false;
        shot("search-results");
        // Asks for further pages until the rows reach the reported total. With 23 matches in pages
        // of ten, the rows go 10, 20, 23 and the loop ends. Waiting for growth after each request
        // keeps a second one from starting before the first has answered.
        while (static_cast<std::int64_t>(screen->articlesArr.size()) < screen->searchCount) {
            const auto before = screen->articlesArr.size();
            screen->QLTableViewDelegate_beginLoadData_Footer();
            if (!waitFor("the next page", [&] { return screen->articlesArr.size() > before; })) return false;
        }
        // Rows count from 0, so the last of 23 is row 22.
        screen->articleList->scrollToRowAtIndexPath({0, static_cast<int>(screen->articlesArr.size()) - 1},
                                                    pf::ui::TableViewScrollPosition::Bottom, false);
        shot("search-end");
        // Focus without typing is what brings up the recent keywords, which now include the one
        // searched above.
        screen->searchBar->becomeFirstResponder();
        shot("search-history");
        searchFor(*screen, "没有这样的文章");
        if (!waitFor("the no-result view", [&] { return !screen->articleEmptypView->hidden(); })) return false;
        shot("search-empty");
        searchFor(*screen, kPartyKeyword);
        if (!waitFor("the matches again", [&] { return !screen->articlesArr.empty(); })) return false;
        // Opens the first match and returns at once; article() does the waiting.
        screen->articleList->tapRow({0, 0});
        return true;
    }

    // popTo(base_) removes the article and the search page beneath it together.
    bool article() {
        if (!waitFor("the article page", [&] {
                auto page = top<RurIviduDetailViewController>();
                return page && page->detailView;
            }))
            return false;
        shot("article");
        popTo(base_);
        return true;
    }

    bool goneArticle() {
        auto page = pf::fw::makeBoard<RurIviduDetailViewController>();
        page->setArticleId(kRemovedArticle);
        navigation_.pushViewController(page, true);
        // The cover may not exist yet when polling begins, so the pointer is tested before its
        // visibility.
        if (!waitFor("the gone cover", [&] { return page->noneView && !page->noneView->hidden(); })) return false;
        shot("article-gone");
        popTo(base_);
        return true;
    }

    // Returns to the starting screen whether or not the types came; only the picture depends on
    // the wait.
    void filterPanels() {
        auto screen = pf::fw::makeBoard<FilterPanelsScreen>();
        navigation_.pushViewController(screen, true);
        if (waitFor("the types", [&] { return screen->answered; })) shot("filter-panels");
        popTo(base_);
    }

    // Borrowed pointer used to recognise the starting screen; the navigation stack owns it.
    pf::ui::ViewController* base_ = nullptr;
};

}  // namespace

PartyAffairsWalkResult walkPartyAffairs(pf::ui::Window& window, pf::ui::NavigationController& navigation,
                                        const std::filesystem::path& shots, double limitSeconds) {
    return PartyAffairsWalker(window, navigation, shots, limitSeconds).run();
}
