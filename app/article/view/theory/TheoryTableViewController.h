#pragma once
// One tab page of the theory home: a pull-to-refresh list of one catalogue and type, ten entries a
// page, in the theory rows of the list variant, under a search strip that starts hidden above the
// first row. The recommend tab (filterRecommendToHome 1) asks for the entries recommended to the
// home and shows the banner as its first row. The page opens nothing itself: a tapped entry and
// the search strip go to its delegate, the home.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/article/model/GetrecommendarticlelistModel.h"
#include "app/article/model/theory/GetTheoryArticlelistModel.h"
#include "app/article/view/theory/TheoryBanner.h"
#include "app/article/view/theory/TheoryTableViewCellConfig.h"
#include "app/screen/refresh/NewRefreshViewController.h"
#include "app/screen/refresh/QLTableView.h"
#include "platform/ui/Button.h"

class PrjApiRoutine;

class TheoryTableViewControllerDelegate {
public:
    virtual ~TheoryTableViewControllerDelegate() = default;
    virtual void theoryWholeTableViewControllerSearchBtnClickWithCatalogId(std::optional<std::int64_t> catalogId,
                                                                          std::optional<std::int64_t> typeId) = 0;
    virtual void theoryTableViewControllerCellClick(const std::shared_ptr<GetTheoryArticlelistItem>& item) = 0;
};

class TheoryTableViewController : public NewRefreshViewController {
public:
    static constexpr int kPageSize = 10;
    static constexpr int kNoRow = -100;

    TheoryTableViewController();
    std::string className() const override { return "TheoryTableViewController"; }

    // An ordinary tab.
    static std::shared_ptr<TheoryTableViewController> initWithFrame(pf::ui::Rect frame, std::optional<std::int64_t> catalogId,
                                                                    std::optional<std::int64_t> typeId);
    // The recommend tab (home 1) with the banner's first items.
    static std::shared_ptr<TheoryTableViewController> initWithFrame(
        pf::ui::Rect frame, std::optional<std::int64_t> catalogId, std::optional<std::int64_t> typeId,
        std::optional<std::int64_t> home, std::vector<std::shared_ptr<GetrecommendarticlelistItem>> rotatingData);

    pf::ui::Rect rect;
    std::optional<std::int64_t> catalogId;
    std::optional<std::int64_t> typeId;
    std::optional<std::int64_t> filterRecommendToHome;
    std::vector<std::shared_ptr<GetrecommendarticlelistItem>> rotatingBannerDataArray;
    std::weak_ptr<TheoryTableViewControllerDelegate> delegate;
    std::shared_ptr<TheoryBanner> banner;
    std::shared_ptr<GetrecommendarticlelistModel> getRecommendModel;
    std::shared_ptr<GetTheoryArticlelistModel> getarticlelistModel;
    std::vector<std::shared_ptr<GetTheoryArticlelistItem>> articlelistArray;
    std::shared_ptr<GetTheoryArticlelistInfo> getarticlelistInfo;
    std::shared_ptr<TheoryTableViewCellConfig> configer;
    std::shared_ptr<QLTableView> mTableView;
    std::shared_ptr<pf::ui::View> searchView;
    std::shared_ptr<pf::ui::Button> searchButton;
    pf::ui::IndexPath selectIndexPath{0, kNoRow};

    void setDelegate(std::weak_ptr<TheoryTableViewControllerDelegate> d) { delegate = std::move(d); }
    // Set by the home before the page's view is first used (the recommend tab only).
    void setBanner(std::shared_ptr<TheoryBanner> b) { banner = std::move(b); }
    bool isRecommendTab() const { return filterRecommendToHome == 1; }
    bool hasBannerRow() const { return isRecommendTab() && banner != nullptr; }
    static double bannerHeight();

    // 0.4 s later scrolls the list down by the strip's height, so the strip starts hidden.
    void hiddenSearchBar();
    void searchBtnClick();
    void emptyViewClick();

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;

    bool implementsBeginLoadData_Header() const override { return true; }
    void QLTableViewDelegate_beginLoadData_Header() override;
    bool implementsBeginLoadData_Footer() const override { return true; }
    void QLTableViewDelegate_beginLoadData_Footer() override;
    void newRefreshRequestNext() override { QLTableViewDelegate_beginLoadData_Footer(); }
    bool isLoadingFinish() override;

    int tableView_numberOfRowsInSection(pf::ui::TableView*, int) override;
    std::shared_ptr<pf::ui::TableViewCell> tableView_cellForRowAtIndexPath(pf::ui::TableView* table,
                                                                          const pf::ui::IndexPath& path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath& path) override;
    void tableView_didSelectRowAtIndexPath(pf::ui::TableView* table, const pf::ui::IndexPath& path) override;

    void onPrjApiRoutine(PrjApiRoutine& routine);

private:
    void createViews();
    void loadData();
    void requestArticlelist();
    void getarticlelist(PrjApiRoutine& routine);
    void getRecommendList(PrjApiRoutine& routine);
    // The entry of a row (none for the banner row or past the end).
    std::shared_ptr<GetTheoryArticlelistItem> entryAt(int row) const;
};
