/*
 * Shows one topic's header above its articles, fed by two requests that are sent together.
 * LoadData creates a model for each, and loadTopic starts both, on first load as well as on a
 * pull-down. Answers arrive through one handler, which asks each model whether the routine is its
 * own. A topic answer fills and resizes the head view; an article answer drives the rows, the
 * empty overlay and paging. Rows are read straight from articleModel with no copy kept here, so
 * row callbacks go through the bounds check in articleAt.
 */
#include "app/article/view/theory/ThemeTopicViewController.h"

#include "app/article/view/ArticleDetailViewController.h"
#include "app/article/view/theory/TheoryTableViewCell.h"
#include "app/screen/controller/QLBackgroundView.h"
#include "app/service/request/ZTApiRoutine.h"
#include "app/service/util/StringExtension.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/NavigationController.h"

using pf::ui::Rect;
using State = pf::fw::MessageState;

SpecialTopicViewController::SpecialTopicViewController() {
    // Registered before the models exist, which is why onPrjApiRoutine checks each of them for
    // null.
    registerHandler("PrjApiRoutine:", [this](pf::fw::Message& m) { onPrjApiRoutine(static_cast<PrjApiRoutine&>(m)); });
}

void SpecialTopicViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    // The base class handles the signal first; createViews then needs the navigation bar, the
    // loading view and the root view to be there.
    NewRefreshViewController::handleScreenSignal(signal);
    switch (signal) {
        case pf::fw::ScreenSignal::CreateViews: createViews(); break;
        case pf::fw::ScreenSignal::LoadData: {
            auto self = responderRef().lock();
            topicModel = ZTDataModel::modelWithObserver<GetSpecialTopicModel>(self);
            articleModel = ZTDataModel::modelWithObserver<GetSpecailArticleListModel>(self);
            loadTopic();
            break;
        }
        case pf::fw::ScreenSignal::FreeData:
            // The null checks cover a controller freed before LoadData created its models.
            if (topicModel) topicModel->removeObserver(this);
            if (articleModel) articleModel->removeObserver(this);
            break;
        default: break;
    }
}

void SpecialTopicViewController::createViews() {
    auto& bar = *navigationView();
    bar.setTitle(std::string("专题"), std::nullopt);
    bar.setLeftBtnTitle(std::string(), std::string("nav_back"), std::string("nav_back_hover"), 1);
    cellConfig = std::make_shared<TheoryTableViewCellConfig>();
    const double width = pf::ui::mainScreenBounds().size.width;
    // Height 0 and hidden until a topic arrives; reset then gives the header its real height.
    headView = pf::ui::make<SpecialTopicHeadView>(Rect(0, 0, width, 0));
    headView->setHidden(true);
    loadingView()->setHidden(true);
    const double top = navigationBarHeight();
    const auto size = view()->bounds().size;
    // The table fills what the navigation bar leaves: with a bar of 64 in a view 667 high it gets
    // 603.
    mTableView = pf::ui::make<QLTableView>(Rect(0, top, size.width, size.height - top), pf::ui::TableViewStyle::Plain);
    mTableView->setBackgroundColor(pf::ui::Color::hex(0xFFFFFF));
    mTableView->separatorStyle = pf::ui::TableViewCellSeparatorStyle::None;
    auto self = refreshCtrlRef();
    mTableView->set_delegate_dataSourceDelegate_Delegate_RefreshCtrl(self, self, self);
    // Only the pull-down header is switched on. The footer callback of this class is empty, and
    // further pages come from newRefreshRequestNext.
    mTableView->setAutoRefreshHeader_footer(true, false);
    mTableView->emptyViewInit_text_backColor(std::string("course_empty"), std::string("暂无文章"), pf::ui::Color::clear());
    mTableView->emptyViewShow(false);
    view()->addSubview(mTableView);
    mTableView->setTableHeaderView(headView);
    setRefreshTableView(mTableView);
}

void SpecialTopicViewController::loadTopic() {
    if (!topicModel || !articleModel) return;
    topicModel->getSpecialTopic(specialTopicId);
    // The list restarts at 0, so a pull-down after several pages goes back to the first one.
    articleModel->getSpecialAticleList(specialTopicId, 0, GetSpecailArticleListModel::kPageSize);
}

std::size_t SpecialTopicViewController::articleCount() const {
    return articleModel ? articleModel->specialArticleArray.size() : 0;
}

std::shared_ptr<GetSpecialArticlelistEntity> SpecialTopicViewController::articleAt(int row) const {
    // The sign is tested before the cast, because a negative row would turn into a huge unsigned
    // index.
    if (row < 0 || static_cast<std::size_t>(row) >= articleCount()) return nullptr;
    return articleModel->specialArticleArray[static_cast<std::size_t>(row)];
}

void SpecialTopicViewController::newRefreshRequestNext() {
    // With 20 of 45 articles loaded the next page is requested; with 45 of 45 nothing is sent. A
    // missing total counts as 0 and so stops paging as well. The count is cast to a signed type to
    // match the total.
    if (articleModel && static_cast<std::int64_t>(articleCount()) < articleModel->totalCount.value_or(0))
        articleModel->getData_NextPage_WithIsKeepOldData(true);
}

bool SpecialTopicViewController::isLoadingFinish() {
    // The exact opposite of the test in newRefreshRequestNext while a model exists; without a
    // model the answer is false.
    return articleModel && static_cast<std::int64_t>(articleCount()) >= articleModel->totalCount.value_or(0);
}

void SpecialTopicViewController::defaultMsgCenter(int command) {
    if (command != 1) return;
    if (auto* navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

void SpecialTopicViewController::onPrjApiRoutine(PrjApiRoutine& routine) {
    // A routine that belongs to neither model is ignored.
    if (topicModel && topicModel->isSelfApi(routine)) return topicAnswered(routine);
    if (articleModel && articleModel->isSelfApi(routine)) return articlesAnswered(routine);
}

void SpecialTopicViewController::topicAnswered(PrjApiRoutine& routine) {
    // Both requests drive the same loading view, so the state that arrived last decides whether it
    // shows.
    loadingView()->setHidden(routine.state() != State::Sending);
    if (routine.state() == State::Sending) return;
    if (routine.state() == State::Failed) {
        // A loaded list stays visible; the overlay only covers an empty one.
        if (articleCount() == 0) mTableView->emptyViewShow(true);
        return;
    }
    // Any state other than sending, failed or succeeded leaves the page as it is.
    if (routine.state() != State::Succeeded) return;
    topicEntity = topicModel->topic();
    // A success that carries no topic keeps the header already shown.
    if (topicEntity) {
        headView->setBrief(topicEntity->Introduce);
        headView->setTitle(topicEntity->Title);
        headView->setHeadImage(topicEntity->PicUrl);
        // reset must follow the three setters, since it reads the stored values and computes the
        // height from them.
        headView->reset();
        headView->setHidden(false);
        // Handed to the table again because the header's height has changed since createViews set
        // it at 0.
        mTableView->setTableHeaderView(headView);
        mTableView->reloadData();
    }
    mTableView->finishReloadingData();
}

void SpecialTopicViewController::articlesAnswered(PrjApiRoutine& routine) {
    loadingView()->setHidden(routine.state() != State::Sending);
    if (routine.state() == State::Sending) return;
    // Runs for failures too, so a pull-down does not keep refreshing after an error.
    mTableView->finishReloadingData();
    if (routine.state() == State::Succeeded) {
        // Decided anew on each success, so an overlay left by an earlier failure goes away once
        // articles arrive.
        mTableView->emptyViewShow(articleCount() == 0);
        mTableView->reloadData();
    } else if (routine.state() == State::Failed && articleCount() == 0) {
        mTableView->emptyViewShow(true);
    }
    newRefreshRequestSuc();
}

std::shared_ptr<GetTheoryArticlelistItem> SpecialTopicViewController::articleEntityRevert(const GetSpecialArticlelistEntity& article) {
    // The theory cell and its height calculation take theory list items, so a topic article is
    // converted for them. Each call builds a new item, and fields not assigned here keep their
    // defaults.
    auto item = std::make_shared<GetTheoryArticlelistItem>();
    item->Title = article.Title;
    item->Id = article.Id;
    item->Content = article.Content;
    item->CommentCount = article.CommentCount;
    item->ImgUrl = article.CoverUrl;
    item->PubDate = article.PubDate;
    return item;
}

int SpecialTopicViewController::tableView_numberOfRowsInSection(pf::ui::TableView*, int) {
    return static_cast<int>(articleCount());
}

std::optional<double> SpecialTopicViewController::tableView_heightForRowAtIndexPath(pf::ui::TableView*,
                                                                                   const pf::ui::IndexPath& path) {
    auto article = articleAt(path.row);
    // Measured from the same conversion the cell displays, so height and content agree. A row
    // without an article gets height 0.
    return article ? cellConfig->getCellheightWithItem(*articleEntityRevert(*article)) : 0;
}

std::shared_ptr<pf::ui::TableViewCell> SpecialTopicViewController::tableView_cellForRowAtIndexPath(pf::ui::TableView* table,
                                                                                                  const pf::ui::IndexPath& path) {
    auto cell = std::dynamic_pointer_cast<TheoryTableViewCell>(table->dequeueReusableCellWithIdentifier(TheoryTableViewCell::kIdentifier));
    // Reached when the table has no cell to reuse or the reused one is of another type.
    if (!cell) cell = pf::ui::make<TheoryTableViewCell>();
    if (auto article = articleAt(path.row)) {
        cell->setItem(articleEntityRevert(*article));
        // The publication time is derived from the article itself and must be in place before
        // reset is called.
        cell->pubTime = StringExtension::intervalSinceNow(article->PubDate);
        cell->reset();
    }
    // The table needs a cell even for a row whose article is gone, so one is returned without
    // being filled.
    return cell;
}

void SpecialTopicViewController::tableView_didSelectRowAtIndexPath(pf::ui::TableView* table, const pf::ui::IndexPath& path) {
    // Comes before the article check, so the highlight clears even when the row has no article any
    // more.
    if (table) table->deselectRowAtIndexPath(path, true);
    auto article = articleAt(path.row);
    if (!article) return;
    auto detail = pf::fw::makeBoard<ArticleDetailViewController>();
    detail->setArticleId(article->Id);
    detail->setImage(article->CoverUrl);
    if (auto* navigation = navigationController()) navigation->pushViewController(detail, true);
}
