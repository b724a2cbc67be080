/*
 * Builds the views of a rank page and serves its table from `rankList`, while the subclasses make
 * the models and decide which answers concern them. Screen signals first create the views and then
 * call `loadData`; API routines reach the subclass through the handler registered in the
 * constructor. The subclass passes list answers to `listAnswered`, which copies the rows and
 * refreshes the table, and scrolling on asks the current list model for its next page.
 */
#include "app/rank/view/RankPageController.h"

#include "app/rank/model/RankListModel.h"
#include "app/rank/view/detail/RankListCell.h"
#include "app/service/request/ZTApiRoutine.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/MainScreen.h"

using pf::ui::Rect;

RankPageController::RankPageController(Rect frame, std::int64_t kind) : viewFrame(frame), rankTag(kind) {
    // The cast is unchecked, so whatever is sent under this message name must be a PrjApiRoutine.
    registerHandler("PrjApiRoutine:", [this](pf::fw::Message& m) { onPrjApiRoutine(static_cast<PrjApiRoutine&>(m)); });
}

void RankPageController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    // The views have to exist before the data is loaded: `listAnswered` uses the table, the empty
    // view and the loading view without a null check.
    if (signal == pf::fw::ScreenSignal::CreateViews) createViews();
    else if (signal == pf::fw::ScreenSignal::LoadData) loadData();
}

void RankPageController::createViews() {
    if (navigationView()) navigationView()->removeFromSuperview();
    view()->setBackgroundColor(pf::ui::Color::whiteColor());
    view()->setFrame(viewFrame);
    const double width = pf::ui::mainScreenBounds().size.width;
    const double top = headerHeight();
    detailView = pf::ui::make<RankDetailView>(Rect(0, 0, width, top), rankTag);
    view()->addSubview(detailView);
    // The list takes what the header leaves: a page 600 high with a header of 112 gives it 488.
    // The empty view reuses this frame, so it leaves the header visible.
    const Rect listFrame(0, top, width, viewFrame.size.height - top);
    rankListTable = pf::ui::make<QLTableView>(listFrame, pf::ui::TableViewStyle::Plain);
    rankListTable->setBackgroundColor(pf::ui::Color::whiteColor());
    auto self = refreshCtrlRef();
    rankListTable->set_delegate_dataSourceDelegate_Delegate_RefreshCtrl(self, self, self);
    rankListTable->setAutoRefreshHeader_footer(true, false);
    view()->addSubview(rankListTable);
    refreshTableView = rankListTable;
    auto empty = pf::ui::make<EmptyView>(listFrame);
    empty->setEmptyImg(std::string("rurividu_nullList"), std::string(kEmptyText));
    empty->textLab()->setFont(pf::ui::Font::systemFont(15));
    empty->textLab()->textColor = pf::ui::Color::hex(0x555555);
    empty->setHidden(true);
    view()->addSubview(empty);
    setEmptyView(empty);
    // Added last and as high as the whole page, so it covers the header, the list and the empty
    // view when shown.
    auto loading = pf::ui::make<LoadDataView>(Rect(0, 0, width, viewFrame.size.height));
    loading->setHidden(true);
    view()->addSubview(loading);
    setLoadingView(loading);
}

std::shared_ptr<pf::ui::Label> RankPageController::sectionCaption(const char* text, double fontSize, double height) {
    auto label = pf::ui::make<pf::ui::Label>(Rect(0, 0, 0, height));
    label->setFont(pf::ui::Font::systemFont(fontSize));
    label->textColor = pf::ui::Color::hex(0x777777);
    label->setText(text);
    // Measured only after the font and text are set. Callers read this width to place the
    // neighbouring captions, and a text set later does not change it.
    label->setFrame(Rect(0, 0, label->sizeThatFits({0, height}).width, height));
    return label;
}

std::optional<std::string> RankPageController::idText(const std::optional<std::int64_t>& id) {
    return id ? std::optional<std::string>(std::to_string(*id)) : std::nullopt;
}

std::optional<std::int64_t> RankPageController::storedId(const char* key) {
    auto value = pf::UserDefaults::standard().object(key);
    if (!value || value->isNull()) return std::nullopt;
    return value->toInt();
}

void RankPageController::listAnswered(PrjApiRoutine& routine, const std::vector<pf::fw::ActiveObjectPtr>& rows) {
    using State = pf::fw::MessageState;
    // Worked out for every state, so any answer hides the loading view; states other than success
    // and failure change nothing else.
    loadingView()->setHidden(!(routine.state() == State::Sending && rankList.empty()));
    if (routine.state() == State::Succeeded) {
        rankListTable->finishReloadingData();
        // The rows are copied before the table reloads, because the table takes its row count and
        // cells from `rankList`.
        rankList = rows;
        rankListTable->reloadData();
        newRefreshRequestSuc();
        emptyView()->setHidden(!rankList.empty());
    } else if (routine.state() == State::Failed) {
        rankListTable->finishReloadingData();
        emptyView()->setHidden(!rankList.empty());
    }
}

void RankPageController::newRefreshRequestNext() {
    if (auto* list = listModel()) list->getData_NextPage_WithIsKeepOldData(true);
}

bool RankPageController::isLoadingFinish() {
    auto* list = listModel();
    if (!list) return rankList.empty();
    // Counts the rows on the page, not those in the model, so it is right only after
    // `listAnswered` has copied them. No rows and no total compare as 0 == 0, which is finished.
    return static_cast<std::int64_t>(rankList.size()) == list->totalCount.value_or(0);
}

std::shared_ptr<RankListCell> RankPageController::cellFor(const pf::ui::IndexPath& path, std::shared_ptr<RankListCell> cell) const {
    // There is no cell to reuse when the table has none to offer or when a height is being
    // measured.
    if (!cell) cell = pf::ui::make<RankListCell>(reuseIdentifier());
    const auto row = static_cast<std::size_t>(path.row);
    // A row past the end gives an unfilled cell instead of reading outside the list.
    if (row < rankList.size()) cell->fill(static_cast<long>(rankTag), rankList[row]);
    return cell;
}

std::shared_ptr<pf::ui::TableViewCell> RankPageController::tableView_cellForRowAtIndexPath(pf::ui::TableView* table,
                                                                                        const pf::ui::IndexPath& path) {
    return cellFor(path, std::dynamic_pointer_cast<RankListCell>(table->dequeueReusableCellWithIdentifier(reuseIdentifier())));
}

std::optional<double> RankPageController::tableView_heightForRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath& path) {
    // Each height is measured on a new cell filled with the row and then dropped, so work added to
    // `fill` is paid here as well as when the row is shown.
    auto cell = cellFor(path, nullptr);
    const auto row = static_cast<std::size_t>(path.row);
    return row < rankList.size() ? cell->height(static_cast<long>(rankTag), rankList[row]) : 0;
}
