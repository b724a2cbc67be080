/*
 * Connects a table to its refresh strips and to the controller that loads its data, and lays a
 * message over it when the owner finds no rows. The strips are created on demand; when one begins
 * refreshing, its block locks the weakly held table and controller and sends the matching load
 * hook. The load ends from outside, when the owner calls finishReloadingData or one of the
 * reloading variants. The empty overlay is independent of this path and changes only through its
 * own calls.
 */
#include "app/screen/refresh/QLTableView.h"

#include "app/screen/refresh/NoMoreFooterView.h"
#include "app/screen/refresh/PullStripFooterView.h"
#include "app/screen/refresh/PullStripHeaderView.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"

QLTableView::QLTableView(pf::ui::Rect frame, pf::ui::TableViewStyle style) : TableView(frame, style) {
    separatorInset = pf::ui::EdgeInsets{0, 15, 0, 0};
    setTableFooterView(pf::ui::make<pf::ui::View>(pf::ui::Rect(0, 0, 0, 0)));
}

QLTableView::~QLTableView() = default;

// Hands out an owning pointer, so the table must already be held by a shared_ptr; the constructor
// is too early for it.
std::shared_ptr<QLTableView> QLTableView::self() { return std::static_pointer_cast<QLTableView>(shared()); }

void QLTableView::setDelegate_RefreshCtrl(std::weak_ptr<QLTableView_Delegate> controller) {
    refreshCtrl_ = std::move(controller);
}

void QLTableView::set_delegate_dataSourceDelegate_Delegate_RefreshCtrl(
    std::weak_ptr<pf::ui::TableViewDelegate> delegate, std::weak_ptr<pf::ui::TableViewDataSource> dataSource,
    std::weak_ptr<QLTableView_Delegate> controller) {
    setDelegate(std::move(delegate));
    setDataSource(std::move(dataSource));
    setDelegate_RefreshCtrl(std::move(controller));
}

void QLTableView::set_rowsPerPage_cellHeight(const std::optional<std::string>& rows, double height) {
    rowsPerPage = rows;
    cellHeight = height;
}

void QLTableView::load() { set_rowsPerPage_cellHeight("10", 80); }

// ---- refresh views ----

void QLTableView::setAutoRefreshHeader_footer(bool header, bool footer) {
    // Hiding a header that was never created does nothing. Once made, it is kept and only its
    // visibility changes, so its blocks are wired a single time.
    if (!header) {
        if (header_) header_->setHidden(true);
    } else if (header_) {
        header_->setHidden(false);
    } else {
        createHeader();
    }
    // Just the footer of the current mode is looked at, so isNoMore has to be settled before a
    // footer is first shown. The cast gives the two pointer types a common base.
    pf::ui::View* current = isNoMore ? static_cast<pf::ui::View*>(noMoreFooter_.get()) : footer_.get();
    // With 10 of 25 rows loaded the owner passes true and the footer is created; at 25 of 25 it
    // passes false and the same footer is hidden, ready for later.
    if (footer && !current) {
        if (isNoMore)
            createNoMoreFooter();
        else
            createFooter();
    } else if (current) {
        current->setHidden(!footer);
    }
}

void QLTableView::createHeader() {
    header_ = PullStripHeaderView::header();
    header_->setScrollView(self());
    // The table owns the header and the header owns this block, so a strong pointer here would
    // form a cycle and neither would be freed.
    std::weak_ptr<QLTableView> weak = self();
    header_->beginRefreshingBlock = [weak](PullStripBaseView& view) {
        auto table = weak.lock();
        if (!table) return;
        // Recorded before the controller is told, so a controller that answers at once can already
        // end this header through finishReloadingData.
        table->curheadRefreshView_ = std::static_pointer_cast<PullStripBaseView>(view.shared());
        auto ctrl = table->Delegate_RefreshCtrl();
        if (ctrl && ctrl->implementsBeginLoadData_Header()) ctrl->QLTableViewDelegate_beginLoadData_Header();
    };
    header_->endStateChangeBlock = [](PullStripBaseView&) {};
}

void QLTableView::createFooter() {
    footer_ = PullStripFooterView::footer();
    footer_->setScrollView(self());
    std::weak_ptr<QLTableView> weak = self();
    footer_->beginRefreshingBlock = [weak](PullStripBaseView& view) {
        auto table = weak.lock();
        if (!table) return;
        // Recorded for curfootRefreshView alone; finishReloadingData reaches the footer through
        // footer_.
        table->curfootRefreshView_ = std::static_pointer_cast<PullStripBaseView>(view.shared());
        auto ctrl = table->Delegate_RefreshCtrl();
        if (ctrl && ctrl->implementsBeginLoadData_Footer()) ctrl->QLTableViewDelegate_beginLoadData_Footer();
    };
    footer_->endStateChangeBlock = [](PullStripBaseView&) {};
}

void QLTableView::createNoMoreFooter() {
    noMoreFooter_ = NoMoreFooterView::createFooter();
    noMoreFooter_->setScrollView(self());
    std::weak_ptr<QLTableView> weak = self();
    // Uses the same load hook as the ordinary footer, so the controller need not know which kind
    // is in place.
    noMoreFooter_->beginRefreshingBlock = [weak](NoMoreFooterView&) {
        auto table = weak.lock();
        auto ctrl = table ? table->Delegate_RefreshCtrl() : nullptr;
        if (ctrl && ctrl->implementsBeginLoadData_Footer()) ctrl->QLTableViewDelegate_beginLoadData_Footer();
    };
    noMoreFooter_->isLoadingFinishBlock = [weak](NoMoreFooterView&) {
        auto table = weak.lock();
        auto ctrl = table ? table->Delegate_RefreshCtrl() : nullptr;
        // With the table or the controller gone the answer is false, meaning not finished.
        return ctrl && ctrl->isLoadingFinish();
    };
}

void QLTableView::finishReloadingData() {
    // Ends the footer of the current mode without checking which strip began, so one call serves
    // both first-page and next-page answers.
    if (isNoMore) {
        if (noMoreFooter_) noMoreFooter_->endRefreshing();
    } else if (footer_) {
        footer_->endRefreshing();
    }
    // Null until a header has begun refreshing, or once that header is gone; then there is nothing
    // to end.
    if (auto head = curheadRefreshView()) head->endRefreshing();
}

void QLTableView::reloadDataThenFinish() {
    reloadData();
    finishReloadingData();
}

void QLTableView::beginReloadingDataHeader() {
    // Without a header no load starts, so setAutoRefreshHeader_footer(true, ...) has to come
    // first.
    if (header_) header_->beginRefreshing();
}

void QLTableView::doneWithView(PullStripBaseView* view) {
    reloadData();
    if (view) view->endRefreshing();
}

void QLTableView::setOffsetHeaderHeight(double height) {
    // A height given before the header exists is dropped, not remembered for later.
    if (header_) header_->setOffsetHeight(height);
}

// ---- empty overlay ----

void QLTableView::emptyViewInit_text_subText_backColor(const std::optional<std::string>& imageName,
                                                       const std::optional<std::string>& text,
                                                       const std::optional<std::string>& subText,
                                                       const std::optional<pf::ui::Color>& backColor) {
    // Sizes are taken from the bounds at this moment and nothing here updates them, so the table
    // should have its final size by now.
    double w = bounds().size.width, h = bounds().size.height;
    auto overlay = pf::ui::make<pf::ui::View>(pf::ui::Rect(0, 0, w, h));
    overlay->setBackgroundColor(backColor.value_or(pf::ui::Color::whiteColor()));

    auto image = pf::ui::Image::named(imageName.value_or(kDefaultEmptyImage));
    pf::ui::Size imageSize = image ? image->size() : pf::ui::Size{};
    // The image alone is centred vertically and the texts hang below it. In a table 480 high, an
    // image 80 high starts at y 200, with the title 95 points further down. A missing image counts
    // as size zero, so the block starts at mid-height.
    emptyContentView = pf::ui::make<pf::ui::View>(pf::ui::Rect(0, (h - imageSize.height) / 2, w, imageSize.height + 49));
    emptyContentView->setBackgroundColor(pf::ui::Color::clear());
    overlay->addSubview(emptyContentView);

    auto imageView = pf::ui::make<pf::ui::ImageView>(pf::ui::Rect((w - imageSize.width) / 2, 0, imageSize.width, imageSize.height));
    imageView->setImage(image);
    emptyContentView->addSubview(imageView);

    emptyTitleLabel = pf::ui::make<pf::ui::Label>(pf::ui::Rect(0, imageView->frame().maxY() + 15, w, 15));
    emptyTitleLabel->setText(text.value_or(kDefaultEmptyTitle));
    // The phone's default label font (17) stands taller than the title's 15 points; 15 is the
    // largest whose letters fit them.
    emptyTitleLabel->setFont(pf::ui::Font::systemFont(15));
    emptyTitleLabel->textColor = pf::ui::Color::rgb255(119, 119, 119);
    emptyTitleLabel->textAlignment = pf::ui::TextAlignment::Center;
    emptyContentView->addSubview(emptyTitleLabel);

    emptySubTitleLabel = pf::ui::make<pf::ui::Label>(pf::ui::Rect(0, emptyTitleLabel->frame().maxY() + 10, w, 14));
    emptySubTitleLabel->setText(subText.value_or(""));
    emptySubTitleLabel->numberOfLines = 0;
    emptySubTitleLabel->textColor = pf::ui::Color::white(0.6);
    emptySubTitleLabel->setFont(pf::ui::Font::systemFont(12));
    emptySubTitleLabel->setBackgroundColor(pf::ui::Color::clear());
    emptySubTitleLabel->textAlignment = pf::ui::TextAlignment::Center;
    emptyContentView->addSubview(emptySubTitleLabel);

    // Stays hidden until the owner knows the result, so the message does not show during the first
    // load.
    overlay->setHidden(true);
    addSubview(overlay);
    emptyView_ = overlay;
}

void QLTableView::emptyViewInit_text_backColor(const std::optional<std::string>& imageName,
                                               const std::optional<std::string>& text,
                                               const std::optional<pf::ui::Color>& backColor) {
    emptyViewInit_text_subText_backColor(imageName, text, std::nullopt, backColor);
}

void QLTableView::emptyViewShow(bool show) {
    // Hiding builds the overlay too, so emptyView is set after either call.
    if (!emptyView_) emptyViewInit_text_subText_backColor(std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    emptyView_->setHidden(!show);
}

// ---- static cells ----

namespace {

std::shared_ptr<pf::ui::TableViewCell> staticCell(pf::ui::TableView* table, const std::shared_ptr<pf::ui::View>& backView,
                                                  const std::string& identifier) {
    // A reused cell returns as it is: backView is applied just to a newly made one. Without a
    // table nothing can be reused and each call makes a new cell.
    std::shared_ptr<pf::ui::TableViewCell> cell = table ? table->dequeueReusableCellWithIdentifier(identifier) : nullptr;
    if (cell) return cell;
    cell = pf::ui::make<pf::ui::TableViewCell>(pf::ui::TableViewCellStyle::Default, identifier);
    cell->selectionStyle = pf::ui::TableViewCellSelectionStyle::Gray;
    cell->setBackgroundColor(pf::ui::Color::rgb255(225, 225, 225));
    if (backView) cell->setSelectedBackgroundView(backView);
    return cell;
}

}  // namespace

std::shared_ptr<pf::ui::TableViewCell> QLTableView::GetStaticCell_ParentTableView(
    pf::ui::TableView* table, const std::shared_ptr<pf::ui::View>& backView) {
    // Rows share one identifier here, so a cell may come back with another row's content and the
    // caller must set it again.
    return staticCell(table, backView, "Cell");
}

std::shared_ptr<pf::ui::TableViewCell> QLTableView::GetStaticCell_ParentTableView(
    pf::ui::TableView* table, const std::shared_ptr<pf::ui::View>& backView, const pf::ui::IndexPath& onlyIndex) {
    // Section 0, row 3 gives "03Cell", which keeps that row's cell from being reused for row 4.
    return staticCell(table, backView, pf::format("%d%dCell", onlyIndex.section, onlyIndex.row));
}
