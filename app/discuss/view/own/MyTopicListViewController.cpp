/*
 * Runs one topic list from screen signals: views are built on CreateViews, then LoadData makes the
 * models, reads the stored pages and asks for the first page. Answers come back through
 * onPrjApiRoutine, which tells list and like requests apart; list pages reach the rows through the
 * subclass's takePages. Likes and deletions reported by notification change the rows already held.
 * myHeight must be set before the views are created, since buildViews sizes the page from it.
 */
#include "app/discuss/view/own/MyTopicListViewController.h"

#include "app/discuss/view/DiscussListTable.h"
#include "app/discuss/view/MyCourseQuestionDetailViewController.h"
#include "app/discuss/view/own/MyDiscussCell.h"
#include "app/screen/controller/QLBackgroundView.h"
#include "app/service/request/ZTApiRoutine.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/MainScreen.h"

using pf::ui::Rect;

MyTopicListViewController::MyTopicListViewController() = default;

MyTopicListViewController::~MyTopicListViewController() {
    // Observers were registered under the Board address of this object; with several bases that
    // address can differ from this, so removal has to use the same cast.
    pf::NotificationCenter::defaultCenter().removeObserver(static_cast<const pf::fw::Board*>(this));
}

void MyTopicListViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    switch (signal) {
        case pf::fw::ScreenSignal::CreateViews: buildViews(); break;
        case pf::fw::ScreenSignal::LoadData: start(); break;
        case pf::fw::ScreenSignal::WillAppear: deSelectAnimation(); break;
        case pf::fw::ScreenSignal::DeleteViews: freeModels(); break;
        default: break;
    }
}

void MyTopicListViewController::setttingMyheight(double height) {
    const double width = pf::ui::mainScreenBounds().size.width;
    view()->setFrame(Rect{published() ? 0 : width, 0, width, height});
}

void MyTopicListViewController::buildViews() {
    initSelectIndexPath();
    setttingMyheight(myHeight);
    navigationView()->setHidden(true);
    view()->setBackgroundColor(pf::ui::Color::whiteColor());
    const Rect page{0, 0, view()->bounds().size.width, view()->bounds().size.height};
    mTableView = discuss::addListTable(*this);
    mTableView->setFrame(page);
    cellConfig = std::make_unique<DissListCellConfig>();
    discuss::prepareEmptyView(*this, "article_null_list", [this] { emptyViewClick(); });
    if (emptyView()) emptyView()->setFrame(page);
    if (loadingView()) loadingView()->setFrame(page);
}

// The rows are emptied before the new model is made, so nothing from an earlier load mixes in.
// loadCache comes before the first-page request, so stored pages can show while the server's
// answer is awaited.
void MyTopicListViewController::start() {
    deleteArray.clear();
    diggArray.clear();
    mArray.clear();
    listModel_ = makeListModel();
    listModel_->loadCache();
    createDiggModel = ZTDataModel::modelWithObserver<CreateDiggModel>(responderRef().lock());
    reloadFirstPage();
    observe();
}

void MyTopicListViewController::observe() {
    observeReloads();
    auto& centre = pf::NotificationCenter::defaultCenter();
    std::weak_ptr<pf::ui::ViewController> weak = weak_from_this();
    const void* self = static_cast<const pf::fw::Board*>(this);
    // The weak pointer guards the raw this: a notification that arrives once the screen is gone
    // finds it expired and touches nothing.
    centre.addObserver(self, kLiked, nullptr, [this, weak](const pf::Notification& note) {
        if (weak.lock()) updateDigg(discuss::topicOf(note));
    }, weak);
    centre.addObserver(self, kDeleted, nullptr, [this, weak](const pf::Notification& note) {
        if (weak.lock()) deleteCellfinish(discuss::topicOf(note));
    }, weak);
}

// Stops listening before letting the models go. The request and answer methods test these
// pointers, so a late answer or a footer load after DeleteViews is ignored.
void MyTopicListViewController::freeModels() {
    if (listModel_) listModel_->removeObserver(this);
    if (createDiggModel) createDiggModel->removeObserver(this);
    listModel_.reset();
    createDiggModel.reset();
}

void MyTopicListViewController::onPrjApiRoutine(PrjApiRoutine& routine) {
    if (listModel_ && listModel_->isSelfApi(routine)) return listAnswered(routine);
    if (createDiggModel && createDiggModel->isSelfApi(routine)) likeAnswered(routine);
}

void MyTopicListViewController::settingDataInfo() {
    takePages(listModel_->resultArray);
    mTableView->reloadDataThenFinish();
}

void MyTopicListViewController::diggAll() { topics.applyMarks(); }

void MyTopicListViewController::reloadFirstPage() {
    // Marks go before the request: the fresh first page brings the server's own counts, and old
    // likes or deletions must not be applied on top of them.
    topics.forgetMarks();
    if (listModel_) listModel_->getData_FirstPage_WithRowsPerPage(kPageSize);
}

void MyTopicListViewController::QLTableViewDelegate_beginLoadData_Footer() {
    // The old pages are kept because settingDataInfo rebuilds the rows from the whole resultArray;
    // without them the earlier rows would vanish.
    if (listModel_) listModel_->getData_NextPage_WithIsKeepOldData(true);
}

std::shared_ptr<pf::ui::TableViewCell> MyTopicListViewController::tableView_cellForRowAtIndexPath(
    pf::ui::TableView* table, const pf::ui::IndexPath& path) {
    auto cell = std::dynamic_pointer_cast<MyDiscussCell>(
        table->dequeueReusableCellWithIdentifier(DiscussListTableViewCell::kReuseIdentifier));
    if (!cell) cell = pf::ui::make<MyDiscussCell>();
    cell->delegate = std::shared_ptr<DiscussListTableViewCellDelegate>(
        shared_from_this(), static_cast<DiscussListTableViewCellDelegate*>(this));
    if (published()) {
        Rect frame = cell->frame();
        frame.size.width = pf::ui::mainScreenBounds().size.width;
        cell->setFrame(frame);
        cell->setFromMyPublic(true);
    }
    cell->setItem(mArray.at(static_cast<std::size_t>(path.row)));
    cell->reset();
    return cell;
}

std::optional<double> MyTopicListViewController::tableView_heightForRowAtIndexPath(pf::ui::TableView*,
                                                                                  const pf::ui::IndexPath& path) {
    const double height = cellConfig->getMyDiscussCellheightWithItem(*mArray.at(static_cast<std::size_t>(path.row)));
    return published() ? height : height + MyDiscussCell::kJoinedExtra;
}

void MyTopicListViewController::tableView_didSelectRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath& path) {
    // A negative row turns into a huge unsigned number in the cast, so this one test covers both
    // ends.
    if (static_cast<std::size_t>(path.row) >= mArray.size()) return;
    selectIndexPath = path;
    const auto& topic = mArray[static_cast<std::size_t>(path.row)];
    auto detail = pf::fw::makeBoard<MyCourseQuestionDetailViewController>();
    detail->setQuizId(topic->Id);
    if (published()) detail->setTitleStr(topic->Title);
    if (auto navigation = myNavigationController.lock()) navigation->pushViewController(detail, true);
}

void MyTopicListViewController::updateDigg(std::optional<std::int64_t> topicId) {
    if (!topicId) return;
    // The loop goes on after a match, so duplicate rows of a topic all count the like. A row
    // without a count starts from 0 and shows 1; one with 4 becomes 5.
    for (auto& row : mArray) {
        if (row->Id != topicId) continue;
        row->DiggCount = row->DiggCount.value_or(0) + 1;
        row->IsDigg = 1;
    }
    mTableView->reloadData();
}

void MyTopicListViewController::deleteCellfinish(std::optional<std::int64_t> topicId) {
    // A reload is needed only if a row went, but the update notice is posted even when this page
    // never held the topic.
    if (topics.remove(topicId)) mTableView->reloadData();
    pf::NotificationCenter::defaultCenter().post(kNeedToUpdate);
}

void MyTopicListViewController::initSelectIndexPath() { selectIndexPath = discuss::kNoRow; }

