#pragma once
// The list table of the system's screens: a table with a pull-down refresh header and a pull-up
// load-more footer wired to its refresh controller, and an empty-state overlay that its owner
// shows or hides. The table decides nothing about the data; its owner follows this order:
//
//   table->set_delegate_dataSourceDelegate_Delegate_RefreshCtrl(self, self, self);
//   table->setAutoRefreshHeader_footer(true, false);
//   table->emptyViewInit_text_backColor("my_empty.png", "暂无课程", std::nullopt);
//   ...QLTableViewDelegate_beginLoadData_Header: request the first page...
//   ...answer: reloadDataThenFinish(); emptyViewShow(rows.empty());
//      setAutoRefreshHeader_footer(true, loaded != total);
#include <memory>
#include <optional>
#include <string>

#include "app/screen/refresh/QLTableView_Delegate.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

class PullStripBaseView;
class PullStripHeaderView;
class PullStripFooterView;
class NoMoreFooterView;

class QLTableView : public pf::ui::TableView {
public:
    static constexpr const char* kDefaultEmptyImage = "course_empty.png";
    static constexpr const char* kDefaultEmptyTitle = "暂无消息";

    explicit QLTableView(pf::ui::Rect frame = {}, pf::ui::TableViewStyle style = pf::ui::TableViewStyle::Plain);
    ~QLTableView() override;
    std::string className() const override { return "QLTableView"; }

    // Held weakly; the owner passes itself.
    void setDelegate_RefreshCtrl(std::weak_ptr<QLTableView_Delegate> controller);
    std::shared_ptr<QLTableView_Delegate> Delegate_RefreshCtrl() const { return refreshCtrl_.lock(); }
    void set_delegate_dataSourceDelegate_Delegate_RefreshCtrl(std::weak_ptr<pf::ui::TableViewDelegate> delegate,
                                                              std::weak_ptr<pf::ui::TableViewDataSource> dataSource,
                                                              std::weak_ptr<QLTableView_Delegate> controller);

    // Shows or hides each, creating it on first demand.
    void setAutoRefreshHeader_footer(bool header, bool footer);
    // Ends the refreshing state of the footer, then of the header that last began refreshing.
    void finishReloadingData();
    // After an answer: reloads the rows first, for the closing header scrolls the table and asks for
    // cells, and a list that came back shorter has none for the rows it dropped.
    void reloadDataThenFinish();
    // Starts the header's refreshing from code, as if pulled.
    void beginReloadingDataHeader();
    // Reloads the rows, then ends that view's refreshing.
    void doneWithView(PullStripBaseView* view);
    void setOffsetHeaderHeight(double height);

    // The default overlay (image, title, sub-title; absent parts take their defaults), hidden.
    void emptyViewInit_text_subText_backColor(const std::optional<std::string>& imageName,
                                              const std::optional<std::string>& text,
                                              const std::optional<std::string>& subText,
                                              const std::optional<pf::ui::Color>& backColor);
    void emptyViewInit_text_backColor(const std::optional<std::string>& imageName, const std::optional<std::string>& text,
                                      const std::optional<pf::ui::Color>& backColor);
    // Builds the default overlay first when there is none.
    void emptyViewShow(bool show);
    std::shared_ptr<pf::ui::View> emptyView() const { return emptyView_; }
    void setEmptyView(std::shared_ptr<pf::ui::View> view) { emptyView_ = std::move(view); }
    std::shared_ptr<pf::ui::View> emptyContentView;
    std::shared_ptr<pf::ui::Label> emptyTitleLabel;
    std::shared_ptr<pf::ui::Label> emptySubTitleLabel;

    // Kept for the owner; the table never reads them.
    std::optional<std::string> rowsPerPage;
    double cellHeight = 0;
    void setRowsPerPage(const std::optional<std::string>& rows) { rowsPerPage = rows; }
    void setCellHeight(double height) { cellHeight = height; }
    void set_rowsPerPage_cellHeight(const std::optional<std::string>& rows, double height);
    // "10" rows of 80 points (not run at creation).
    void load();

    // Chooses the footer kind when the footer is first created.
    bool isNoMore = false;
    void setIsNoMore(bool noMore) { isNoMore = noMore; }

    std::shared_ptr<PullStripHeaderView> header() const { return header_; }
    std::shared_ptr<PullStripFooterView> footer() const { return footer_; }
    std::shared_ptr<NoMoreFooterView> noMoreFooter() const { return noMoreFooter_; }
    // The views that last began refreshing (never cleared).
    std::shared_ptr<PullStripBaseView> curheadRefreshView() const { return curheadRefreshView_.lock(); }
    std::shared_ptr<PullStripBaseView> curfootRefreshView() const { return curfootRefreshView_.lock(); }

    // A plain cell under the identifier "Cell" (or "<section><row>Cell" for one per position).
    static std::shared_ptr<pf::ui::TableViewCell> GetStaticCell_ParentTableView(
        pf::ui::TableView* table, const std::shared_ptr<pf::ui::View>& backView);
    static std::shared_ptr<pf::ui::TableViewCell> GetStaticCell_ParentTableView(
        pf::ui::TableView* table, const std::shared_ptr<pf::ui::View>& backView, const pf::ui::IndexPath& onlyIndex);

private:
    std::shared_ptr<QLTableView> self();
    void createHeader();
    void createFooter();
    void createNoMoreFooter();

    std::weak_ptr<QLTableView_Delegate> refreshCtrl_;
    std::shared_ptr<PullStripHeaderView> header_;
    std::shared_ptr<PullStripFooterView> footer_;
    std::shared_ptr<NoMoreFooterView> noMoreFooter_;
    std::weak_ptr<PullStripBaseView> curheadRefreshView_;
    std::weak_ptr<PullStripBaseView> curfootRefreshView_;
    std::shared_ptr<pf::ui::View> emptyView_;
};
