#pragma once
// What the six rank pages share: no navigation bar; the position header of the kind above a list
// of RankListCell rows pulled down to refresh and paged by scrolling; the empty view "暂无排行信息"
// over the list and the loading view over the page. A list answer shows the loading view only
// while the first rows are on their way, takes the model's rows on success (also the replay of
// the stored ones), and leaves the rows shown on failure; the empty view follows the rows.
// A model replaced by a plan change or a pull-down is let go and its unfinished request
// cancelled, so a late answer for it never reaches the page.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/rank/view/detail/RankDetailView.h"
#include "app/rank/view/detail/RankListCell.h"
#include "app/screen/refresh/NewRefreshViewController.h"
#include "app/screen/refresh/QLTableView.h"
#include "platform/framework/ActiveObject.h"

class PrjApiRoutine;
class RankListModel;

class RankPageController : public NewRefreshViewController {
public:
    RankPageController(pf::ui::Rect frame, std::int64_t kind);
    std::string className() const override { return "RankPageController"; }

    static constexpr const char* kEmptyText = "暂无排行信息";

    pf::ui::Rect viewFrame;
    std::int64_t rankTag = 0;
    std::vector<pf::fw::ActiveObjectPtr> rankList;
    std::shared_ptr<RankDetailView> detailView;
    std::shared_ptr<QLTableView> rankListTable;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    virtual void loadData() = 0;
    virtual void onPrjApiRoutine(PrjApiRoutine& routine) = 0;

    int tableView_numberOfRowsInSection(pf::ui::TableView*, int) override { return static_cast<int>(rankList.size()); }
    std::shared_ptr<pf::ui::TableViewCell> tableView_cellForRowAtIndexPath(pf::ui::TableView* table,
                                                                          const pf::ui::IndexPath& path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(pf::ui::TableView* table, const pf::ui::IndexPath& path) override;
    std::optional<double> tableView_heightForHeaderInSection(pf::ui::TableView*, int) override { return sectionHeight(); }
    std::shared_ptr<pf::ui::View> tableView_viewForHeaderInSection(pf::ui::TableView*, int) override { return sectionHeader(); }

    bool implementsBeginLoadData_Header() const override { return true; }
    bool implementsBeginLoadData_Footer() const override { return true; }
    void QLTableViewDelegate_beginLoadData_Footer() override { newRefreshRequestNext(); }
    // Asks the list of the kind for its next page, the rows fetched so far kept.
    void newRefreshRequestNext() override;
    // Every row of the list is shown: as many rows as its total (none counts as 0).
    bool isLoadingFinish() override;

protected:
    virtual double headerHeight() const = 0;
    virtual const char* reuseIdentifier() const = 0;
    virtual double sectionHeight() const = 0;
    virtual std::shared_ptr<pf::ui::View> sectionHeader() const = 0;
    // The list model of the page's kind, if any.
    virtual RankListModel* listModel() const = 0;

    void listAnswered(PrjApiRoutine& routine, const std::vector<pf::fw::ActiveObjectPtr>& rows);
    std::shared_ptr<pf::fw::Responder> observer() { return responderRef().lock(); }
    // A caption of the section header in its font, as wide as its text.
    static std::shared_ptr<pf::ui::Label> sectionCaption(const char* text, double fontSize, double height);
    static std::optional<std::string> idText(const std::optional<std::int64_t>& id);
    // The stored "userId" or "departmentId" of the learner, if any.
    static std::optional<std::int64_t> storedId(const char* key);

    // The new model takes the slot; the one it replaces stops reporting and is let go.
    template <class M>
    void replace(std::shared_ptr<M>& slot, std::shared_ptr<M> fresh) {
        if (slot) slot->removeObserver(this);
        slot = std::move(fresh);
    }

private:
    void createViews();
    std::shared_ptr<RankListCell> cellFor(const pf::ui::IndexPath& path, std::shared_ptr<RankListCell> cell) const;
};
