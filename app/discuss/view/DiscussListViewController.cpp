/*
 * Drives a topic list from screen signals: CreateViews builds the views and asks for the first
 * page, LoadData makes the like model, and FreeData drops both models. Answers come in through
 * onPrjApiRoutine and are sorted by the model that sent the request; list pages end up in
 * rebuildRows, which refreshes the table. The board or course has to be set before CreateViews,
 * because the bar, the buttons and the first request are built from it. Taps and scrolling are
 * passed to the delegate where the embedding page has to act.
 */
#include "app/discuss/view/DiscussListViewController.h"

#include "app/discuss/view/DiscussListTable.h"
#include "app/discuss/view/MyCourseQuestionDetailViewController.h"
#include "app/discuss/view/MyQACreateViewController.h"
#include "app/screen/controller/QLBackgroundView.h"
#include "app/service/log/UMengAnalysisManager.h"
#include "app/service/request/ZTApiRoutine.h"
#include "app/service/util/PubFunction.h"
#include "app/shell/CommonData.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"

using pf::ui::Rect;

DiscussListViewController::DiscussListViewController() = default;

std::shared_ptr<DiscussListViewController> DiscussListViewController::initWithFromCourseId_andCatalogId(
    std::int64_t course, std::int64_t catalog) {
    // The fields are filled after the board is made but read only when its views are built, so
    // callers get a list that is ready to be shown.
    auto list = pf::fw::makeBoard<DiscussListViewController>();
    list->courseId = course;
    list->catalogId = catalog;
    list->fromCourse = true;
    return list;
}

void DiscussListViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    switch (signal) {
        case pf::fw::ScreenSignal::CreateViews: buildViews(); break;
        case pf::fw::ScreenSignal::LoadData:
            // The like model is made at this later signal, so code using it has to allow for it
            // being null.
            createDiggModel = ZTDataModel::modelWithObserver<CreateDiggModel>(responderRef().lock());
            break;
        case pf::fw::ScreenSignal::DidAppear: deSelectAnimation(); break;
        case pf::fw::ScreenSignal::FreeData: freeData(); break;
        default: break;
    }
}

// The order matters: the table and the model must exist before firstLoad, which may fill rows at
// once, and the ask button must exist before the course form reveals it. Rows and marks from an
// earlier build are cleared first.
void DiscussListViewController::buildViews() {
    selectIndexPath = discuss::kNoRow;
    deleteArray.clear();
    diggArray.clear();
    mArray.clear();
    cellConfig = std::make_unique<DissListCellConfig>();
    quizlistModel = ZTDataModel::modelWithObserver<QuizlistModel>(responderRef().lock());
    quizlistModel->boardId = item ? item->Id : std::nullopt;
    view()->setBackgroundColor(pf::ui::Color::whiteColor());
    buildBar();
    mTableView = discuss::addListTable(*this);
    buildEmptyView();
    observe();
    buildAskButton();
    if (fromCourse) {
        navigationView()->setHidden(true);
        askButton->setHidden(false);
    }
    firstLoad();
}

void DiscussListViewController::buildBar() {
    auto bar = navigationView();
    bar->setLeftBtnTitle(std::string(""), std::string("nav_back"), std::string("nav_back_hover"), 1);
    bar->setTitle(item ? item->Title.value_or("") : std::string(), std::nullopt);
    bar->setRightBtnTitle(std::string(""), std::nullopt, kCreateTag);
    auto& create = *bar->m_rightBtn();
    // Disabled unless the board allows new topics, so a missing board or a missing CreateEnabled
    // also leaves the button without image or action.
    create.setEnabled(false);
    if (item && item->CreateEnabled.value_or(0) != 0) {
        create.setImage(pf::ui::Image::named(CommonData::chgResourceName("answer_nav_qa_normal")));
        create.setImage(pf::ui::Image::named(CommonData::chgResourceName("answer_nav_qa_click")),
                        pf::ui::ControlStateHighlighted);
        create.setEnabled(true);
    }
}

void DiscussListViewController::buildEmptyView() {
    // Capturing `this` is enough here, since prepareEmptyView checks that the screen is alive
    // before it runs the handler.
    discuss::prepareEmptyView(*this, "rurividu_nullList", [this] { emptyViewTap(); });
}

void DiscussListViewController::observe() {
    observeReloads();
    auto& centre = pf::NotificationCenter::defaultCenter();
    std::weak_ptr<pf::ui::ViewController> weak = weak_from_this();
    // The observer is identified by the address of its Board part, which can differ from plain
    // `this` in a class with several bases.
    const void* self = static_cast<const pf::fw::Board*>(this);
    centre.addObserver(self, kDeleted, nullptr, [this, weak](const pf::Notification& n) {
        // The handler uses `this` directly, so it first makes sure the screen still exists.
        if (!weak.lock()) return;
        topicDeleted(discuss::topicOf(n));
    }, weak);
}

void DiscussListViewController::buildAskButton() {
    const Rect bounds = view()->bounds();
    // The offset of 59 is the button's 44 plus a margin of 15 on the right and at the bottom. On a
    // view 375 wide it starts at 316 and ends at 360.
    askButton = pf::ui::make<pf::ui::Button>(
        Rect{bounds.size.width - 59, bounds.size.height - 59, kAskButtonSize, kAskButtonSize});
    askButton->setBackgroundImage(pf::ui::Image::named(CommonData::chgResourceName("course_question_detail_reply")));
    askButton->setBackgroundImage(pf::ui::Image::named(CommonData::chgResourceName("course_question_detail_reply_h")),
                                  pf::ui::ControlStateHighlighted);
    std::weak_ptr<pf::ui::ViewController> weak = weak_from_this();
    askButton->addTarget(
        this,
        [weak, this](pf::ui::Control&, pf::ui::ControlEvent) {
            if (!weak.lock()) return;
            if (auto owner = delegate.lock()) owner->askQuestion();
        },
        pf::ui::ControlEventTouchUpInside);
    // Hidden by default; buildViews shows it for the course form only.
    askButton->setHidden(true);
    view()->addSubview(askButton);
}

void DiscussListViewController::firstLoad() {
    quizlistModel->boardId = item ? item->Id : std::nullopt;
    // A course takes precedence over a board: the board id is cleared, so the model never carries
    // both.
    if (courseId) {
        quizlistModel->courseId = courseId;
        quizlistModel->catalogId = catalogId;
        quizlistModel->boardId.reset();
    }
    // The cache is read before the network is checked, so stored pages are there whether or not a
    // request follows.
    quizlistModel->loadCache();
    if (PubFunction::isConnectNetWork()) {
        quizlistModel->getData_FirstPage_WithRowsPerPage(QuizlistModel::kPageSize);
        return;
    }
    // Offline no answer will come to refresh the screen, so the rows are built directly from the
    // stored pages, and the empty view shows only if there are none.
    rebuildRows();
    if (emptyView()) emptyView()->setHidden(holdsPage());
}

// Stops both models from reporting to this screen before letting go of them. Either may be null if
// its signal never came, and later answers are ignored because onPrjApiRoutine checks for null.
void DiscussListViewController::freeData() {
    if (quizlistModel) quizlistModel->removeObserver(this);
    if (createDiggModel) createDiggModel->removeObserver(this);
    quizlistModel.reset();
    createDiggModel.reset();
}

bool DiscussListViewController::holdsPage() const { return quizlistModel && !quizlistModel->resultArray.empty(); }

void DiscussListViewController::onPrjApiRoutine(PrjApiRoutine& routine) {
    // The list model is asked first, and a routine it claims goes no further. One that belongs to
    // neither model is dropped.
    if (quizlistModel && quizlistModel->isSelfApi(routine)) return listAnswered(routine);
    if (createDiggModel && createDiggModel->isSelfApi(routine)) likeAnswered(routine);
}

void DiscussListViewController::rebuildRows() {
    const auto& pages = quizlistModel->resultArray;
    quizlistInfo = discuss::firstPage<QuizlistInfo>(pages);
    // The rows are built anew from all held pages instead of being appended to, so the table must
    // be reloaded after it. The page size is passed along and has to match the one used in the
    // requests.
    topics.rebuild<QuizlistInfo>(pages, QuizlistModel::kPageSize);
    mTableView->reloadDataThenFinish();
}

void DiscussListViewController::QLTableViewDelegate_beginLoadData_Footer() {
    // True keeps the pages already held, which rebuildRows needs to put the whole list together
    // again.
    quizlistModel->getData_NextPage_WithIsKeepOldData(true);
}

void DiscussListViewController::reloadFirstPage() {
    // Marks are dropped before the request, so the fresh first page shows the server's state and
    // not earlier local changes. This happens even when the model is already gone and nothing is
    // sent.
    topics.forgetMarks();
    if (quizlistModel) quizlistModel->getData_FirstPage_WithRowsPerPage(QuizlistModel::kPageSize);
}

void DiscussListViewController::defaultMsgCenter(int command) {
    // The right bar button was given this tag in buildBar; other commands are left to the base
    // class.
    if (command == kCreateTag) return openCreate();
    BaseViewController::defaultMsgCenter(command);
}

void DiscussListViewController::openCreate() {
    UMengAnalysisManager::sharedInstance().analysisEvent(kCreateEvent);
    // A topic made from here belongs to a board, so course and catalogue item go as zero, and the
    // board's id and title are handed over before the editor is presented. Without a board both
    // are passed as none.
    createCtrl = MyQACreateViewController::initWithType(1);
    createCtrl->setCourseId(std::string("0"));
    createCtrl->setCatalogId(0);
    createCtrl->setBoardId(item ? item->Id : std::nullopt);
    createCtrl->setBoardTitle(item ? item->Title : std::nullopt);
    presentViewController(createCtrl, true);
}

std::shared_ptr<pf::ui::TableViewCell> DiscussListViewController::tableView_cellForRowAtIndexPath(
    pf::ui::TableView* table, const pf::ui::IndexPath& path) {
    auto cell = std::dynamic_pointer_cast<DiscussListTableViewCell>(
        table->dequeueReusableCellWithIdentifier(DiscussListTableViewCell::kReuseIdentifier));
    if (!cell) cell = pf::ui::make<DiscussListTableViewCell>();
    // This pointer shares ownership with the screen but points at its delegate part. The cell
    // stores it weakly, so screen and cell do not keep each other alive.
    cell->delegate = std::shared_ptr<DiscussListTableViewCellDelegate>(
        shared_from_this(), static_cast<DiscussListTableViewCellDelegate*>(this));
    // A reused cell still shows its previous topic until reset, so the topic has to be set before
    // that call. A row outside the array throws here.
    cell->setItem(mArray.at(static_cast<std::size_t>(path.row)));
    cell->reset();
    return cell;
}

std::optional<double> DiscussListViewController::tableView_heightForRowAtIndexPath(pf::ui::TableView*,
                                                                                  const pf::ui::IndexPath& path) {
    // The height is worked out from the topic alone, without a cell, by a config of the screen's
    // own. It has to agree with the height DiscussListTableViewCell::reset reaches, or rows would
    // overlap or leave gaps.
    return cellConfig->getListCellheightWithItem(*mArray.at(static_cast<std::size_t>(path.row)));
}

void DiscussListViewController::tableView_didSelectRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath& path) {
    // A tap on a row that is no longer in the array is ignored.
    if (static_cast<std::size_t>(path.row) >= mArray.size()) return;
    selectIndexPath = path;
    auto detail = pf::fw::makeBoard<MyCourseQuestionDetailViewController>();
    detail->setQuizId(mArray[static_cast<std::size_t>(path.row)]->Id);
    // With a navigation controller the detail is pushed and the delegate hears nothing. Without
    // one the delegate is handed the ready detail screen, and if there is no delegate either, the
    // tap has no effect.
    if (auto* navigation = navigationController()) return navigation->pushViewController(detail, true);
    if (auto owner = delegate.lock()) owner->showQAdetail(detail);
}

void DiscussListViewController::topicDeleted(std::optional<std::int64_t> topicId) {
    // The table is reloaded only when a row was actually removed, so a notice about a topic not in
    // this list costs nothing.
    if (topics.remove(topicId)) mTableView->reloadData();
}

void DiscussListViewController::myscrollViewDidScroll(pf::ui::ScrollView* scrollView) {
    if (auto owner = delegate.lock()) owner->scrollHeaderView(scrollView);
}

