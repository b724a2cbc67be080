#include "app/discuss/view/DiscussListViewController.h"

#include <algorithm>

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
#include "platform/ui/TapGestureRecognizer.h"

using pf::ui::Rect;
using State = pf::fw::MessageState;

namespace {

const pf::ui::IndexPath kNoRow{0, -100};

bool isRow(const pf::ui::IndexPath& path) { return path.row != kNoRow.row || path.section != kNoRow.section; }

}  // namespace

DiscussListViewController::DiscussListViewController() {
    selectIndexPath = kNoRow;
    registerHandler("PrjApiRoutine:", [this](pf::fw::Message& m) { onPrjApiRoutine(static_cast<PrjApiRoutine&>(m)); });
}

std::shared_ptr<DiscussListViewController> DiscussListViewController::initWithFromCourseId_andCatalogId(
    std::int64_t course, std::int64_t catalog) {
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
            createDiggModel = ZTDataModel::modelWithObserver<CreateDiggModel>(responderRef().lock());
            break;
        case pf::fw::ScreenSignal::DidAppear: deSelectAnimation(); break;
        case pf::fw::ScreenSignal::FreeData: freeData(); break;
        default: break;
    }
}

void DiscussListViewController::buildViews() {
    selectIndexPath = kNoRow;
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
    create.setEnabled(false);
    if (item && item->CreateEnabled.value_or(0) != 0) {
        create.setImage(pf::ui::Image::named(CommonData::chgResourceName("answer_nav_qa_normal")));
        create.setImage(pf::ui::Image::named(CommonData::chgResourceName("answer_nav_qa_click")),
                        pf::ui::ControlStateHighlighted);
        create.setEnabled(true);
    }
}

void DiscussListViewController::buildEmptyView() {
    auto empty = emptyView();
    if (!empty) return;
    empty->setEmptyImg(std::string("rurividu_nullList"), std::string("暂无帖子"), std::nullopt);
    empty->textLab()->setFont(pf::ui::Font::systemFont(15));
    empty->textLab()->textColor = pf::ui::Color::white(85 / 255.0);
    std::weak_ptr<pf::ui::ViewController> weak = weak_from_this();
    empty->addGestureRecognizer(std::make_shared<pf::ui::TapGestureRecognizer>(this, [weak, this](pf::ui::GestureRecognizer&) {
        if (weak.lock()) emptyViewTap();
    }));
    empty->setHidden(true);
}

void DiscussListViewController::observe() {
    auto& centre = pf::NotificationCenter::defaultCenter();
    std::weak_ptr<pf::ui::ViewController> weak = weak_from_this();
    const void* self = static_cast<const pf::fw::Board*>(this);
    centre.addObserver(self, kNeedToUpdate, nullptr, [this, weak](const pf::Notification&) {
        if (weak.lock()) reloadFirstPage();
    }, weak);
    centre.addObserver(self, kDeleted, nullptr, [this, weak](const pf::Notification& n) {
        if (!weak.lock()) return;
        topicDeleted(n.userInfo.isNull() ? std::nullopt : std::optional<std::int64_t>(n.userInfo.toInt()));
    }, weak);
}

void DiscussListViewController::buildAskButton() {
    const Rect bounds = view()->bounds();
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
    askButton->setHidden(true);
    view()->addSubview(askButton);
}

void DiscussListViewController::firstLoad() {
    quizlistModel->boardId = item ? item->Id : std::nullopt;
    if (courseId) {
        quizlistModel->courseId = courseId;
        quizlistModel->catalogId = catalogId;
        quizlistModel->boardId.reset();
    }
    quizlistModel->loadCache();
    if (PubFunction::isConnectNetWork()) {
        quizlistModel->getData_FirstPage_WithRowsPerPage(QuizlistModel::kPageSize);
        return;
    }
    rebuildRows();
    if (emptyView()) emptyView()->setHidden(holdsPage());
}

void DiscussListViewController::freeData() {
    if (quizlistModel) quizlistModel->removeObserver(this);
    if (createDiggModel) createDiggModel->removeObserver(this);
    quizlistModel.reset();
    createDiggModel.reset();
}

bool DiscussListViewController::holdsPage() const { return quizlistModel && !quizlistModel->resultArray.empty(); }

void DiscussListViewController::onPrjApiRoutine(PrjApiRoutine& routine) {
    if (quizlistModel && quizlistModel->isSelfApi(routine)) return listAnswered(routine);
    if (createDiggModel && createDiggModel->isSelfApi(routine)) likeAnswered(routine);
}

void DiscussListViewController::listAnswered(PrjApiRoutine& routine) {
    if (routine.state() == State::Sending) {
        if (!quizlistInfo || !quizlistInfo->Items || quizlistInfo->Items->empty()) loadingView()->setHidden(false);
        return;
    }
    dismissTips();
    loadingView()->setHidden(true);
    if (routine.state() == State::Succeeded) {
        rebuildRows();
        newRefreshRequestSuc();
        if (emptyView()) emptyView()->setHidden(!mArray.empty());
    } else if (routine.state() == State::Failed) {
        if (emptyView()) emptyView()->setHidden(holdsPage());
        mTableView->finishReloadingData();
    }
}

void DiscussListViewController::rebuildRows() {
    const auto& pages = quizlistModel->resultArray;
    quizlistInfo = discuss::firstPage<QuizlistInfo>(pages);
    auto last = pages.empty() ? nullptr : std::dynamic_pointer_cast<QuizlistInfo>(pages.back());
    lastPageShort_ = last && static_cast<int>(last->Items ? last->Items->size() : 0) < QuizlistModel::kPageSize;
    mArray = discuss::rowsOf<QuizlistInfo, QuizItem>(pages);
    for (auto& row : mArray)
        if (row->Id && std::find(diggArray.begin(), diggArray.end(), *row->Id) != diggArray.end()) row->IsDigg = 1;
    std::erase_if(mArray, [this](const std::shared_ptr<QuizItem>& row) {
        return std::any_of(deleteArray.begin(), deleteArray.end(),
                           [&](const std::shared_ptr<QuizItem>& gone) { return gone->Id == row->Id; });
    });
    mTableView->finishReloadingData();
    mTableView->reloadData();
}

bool DiscussListViewController::isLoadingFinish() {
    if (lastPageShort_) return true;
    const std::int64_t total = quizlistInfo ? quizlistInfo->TotalCount.value_or(0) : 0;
    return static_cast<std::int64_t>(mArray.size()) >= total - static_cast<std::int64_t>(deleteArray.size());
}

void DiscussListViewController::QLTableViewDelegate_beginLoadData_Footer() {
    quizlistModel->getData_NextPage_WithIsKeepOldData(true);
}

void DiscussListViewController::reloadFirstPage() {
    deleteArray.clear();
    diggArray.clear();
    if (quizlistModel) quizlistModel->getData_FirstPage_WithRowsPerPage(QuizlistModel::kPageSize);
}

void DiscussListViewController::defaultMsgCenter(int command) {
    if (command == kCreateTag) return openCreate();
    BaseViewController::defaultMsgCenter(command);
}

void DiscussListViewController::openCreate() {
    UMengAnalysisManager::sharedInstance().analysisEvent(kCreateEvent);
    createCtrl = MyQACreateViewController::initWithType(1);
    createCtrl->setCourseId(std::string("0"));
    createCtrl->setCatalogId(0);
    createCtrl->setBoardId(item ? item->Id : std::nullopt);
    createCtrl->setBoardTitle(item ? item->Title : std::nullopt);
    presentViewController(createCtrl, true);
}

int DiscussListViewController::tableView_numberOfRowsInSection(pf::ui::TableView*, int) {
    return static_cast<int>(mArray.size());
}

std::shared_ptr<pf::ui::TableViewCell> DiscussListViewController::tableView_cellForRowAtIndexPath(
    pf::ui::TableView* table, const pf::ui::IndexPath& path) {
    auto cell = std::dynamic_pointer_cast<DiscussListTableViewCell>(
        table->dequeueReusableCellWithIdentifier(DiscussListTableViewCell::kReuseIdentifier));
    if (!cell) cell = pf::ui::make<DiscussListTableViewCell>();
    cell->delegate = std::shared_ptr<DiscussListTableViewCellDelegate>(
        shared_from_this(), static_cast<DiscussListTableViewCellDelegate*>(this));
    cell->setItem(mArray.at(static_cast<std::size_t>(path.row)));
    cell->reset();
    return cell;
}

std::optional<double> DiscussListViewController::tableView_heightForRowAtIndexPath(pf::ui::TableView*,
                                                                                  const pf::ui::IndexPath& path) {
    return cellConfig->getListCellheightWithItem(*mArray.at(static_cast<std::size_t>(path.row)));
}

void DiscussListViewController::tableView_didSelectRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath& path) {
    if (static_cast<std::size_t>(path.row) >= mArray.size()) return;
    selectIndexPath = path;
    auto detail = pf::fw::makeBoard<MyCourseQuestionDetailViewController>();
    detail->setQuizId(mArray[static_cast<std::size_t>(path.row)]->Id);
    if (auto* navigation = navigationController()) return navigation->pushViewController(detail, true);
    if (auto owner = delegate.lock()) owner->showQAdetail(detail);
}

void DiscussListViewController::topicDeleted(std::optional<std::int64_t> topicId) {
    if (!topicId) return;
    auto gone = std::find_if(mArray.begin(), mArray.end(), [&](const auto& row) { return row->Id == topicId; });
    if (gone == mArray.end()) return;
    deleteArray.push_back(*gone);
    mArray.erase(gone);
    mTableView->reloadData();
}

void DiscussListViewController::discussListTableViewCell_diggBtnClick(DiscussListTableViewCell& cell) {
    UMengAnalysisManager::sharedInstance().analysisEvent(kLikeEvent);
    auto path = mTableView->indexPathForCell(&cell);
    if (!path || !createDiggModel || !cell.item) return;
    selectIndexPath = *path;
    likedTopic_ = cell.item->Id;
    createDiggModel->objectId = likedTopic_;
    createDiggModel->objectType = DiggObjectType::kTopic;
    createDiggModel->requestApi();
}

void DiscussListViewController::likeAnswered(PrjApiRoutine& routine) {
    if (routine.state() == State::Sending) return;
    dismissTips();
    if (routine.state() == State::Failed) return presentFailureTips("点赞失败");
    if (routine.state() != State::Succeeded) return;
    if (createDiggModel->isDigg) return presentSuccessTips("您已点赞");
    // Only the server's Code 0 is a like done; any other refusal changes nothing.
    if (CreateDiggModel::answerCode(routine).value_or(-1) != 0) return presentFailureTips("点赞失败");
    presentSuccessTips("点赞成功");
    if (!likedTopic_) return;
    for (auto& row : mArray)
        if (row->Id == likedTopic_) row->DiggCount = row->DiggCount.value_or(0) + 1;
    diggArray.push_back(*likedTopic_);
    rebuildRows();
}

void DiscussListViewController::myscrollViewDidScroll(pf::ui::ScrollView* scrollView) {
    if (auto owner = delegate.lock()) owner->scrollHeaderView(scrollView);
}

void DiscussListViewController::deSelectAnimation() {
    if (mTableView && isRow(selectIndexPath)) mTableView->deselectRowAtIndexPath(selectIndexPath, true);
    selectIndexPath = kNoRow;
}
