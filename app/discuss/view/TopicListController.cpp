/*
 * Drives a paged topic list from its requests: the routine's state decides what the loading view,
 * the tips, the empty view and the table show, while the rows themselves come from the subclass
 * through takeRows(). A like travels from the row's tap through discuss::sendLike to likeAnswered
 * and on to diggFinish, with likedTopic_ carrying the topic id across the wait.
 */
#include "app/discuss/view/TopicListController.h"

#include "app/service/request/ZTApiRoutine.h"
#include "platform/foundation/NotificationCenter.h"

TopicListController::TopicListController() {
    selectIndexPath = discuss::kNoRow;
    registerHandler("PrjApiRoutine:", [this](pf::fw::Message& m) { onPrjApiRoutine(static_cast<PrjApiRoutine&>(m)); });
}

void TopicListController::observeReloads() {
    // weak_from_this() is empty until a shared_ptr owns the screen, so calling this from a
    // constructor would register an observer that never reloads. The handler holds a bare `this`
    // and therefore tests the weak pointer first.
    std::weak_ptr<pf::ui::ViewController> weak = weak_from_this();
    pf::NotificationCenter::defaultCenter().addObserver(static_cast<const pf::fw::Board*>(this), kNeedToUpdate, nullptr,
                                                        [this, weak](const pf::Notification&) {
                                                            if (weak.lock()) reloadFirstPage();
                                                        },
                                                        weak);
}

void TopicListController::listAnswered(PrjApiRoutine& routine) {
    using State = pf::fw::MessageState;
    if (routine.state() == State::Sending) {
        if (!holdsFirstRows()) loadingView()->setHidden(false);
        return;
    }
    dismissTips();
    loadingView()->setHidden(true);
    if (routine.state() == State::Succeeded) {
        // Rows come first, because the empty view below is judged by the refilled mArray.
        takeRows();
        newRefreshRequestSuc();
        if (emptyView()) emptyView()->setHidden(!mArray.empty());
    } else if (routine.state() == State::Failed) {
        if (emptyView()) emptyView()->setHidden(holdsPage());
        mTableView->finishReloadingData();
    }
}

void TopicListController::deSelectAnimation() { discuss::deselect(mTableView.get(), selectIndexPath); }

int TopicListController::tableView_numberOfRowsInSection(pf::ui::TableView*, int) {
    return static_cast<int>(mArray.size());
}

void TopicListController::discussListTableViewCell_diggBtnClick(DiscussListTableViewCell& cell) {
    auto path = discuss::sendLike(*mTableView, cell, createDiggModel.get());
    if (!path) return;
    selectIndexPath = *path;
    // cell.item is set here: sendLike returns no path without it.
    likedTopic_ = cell.item->Id;
}

void TopicListController::likeAnswered(PrjApiRoutine& routine) {
    if (discuss::likeDone(*this, routine, *createDiggModel)) diggFinish();
}

void TopicListController::diggFinish() {
    if (!likedTopic_) return;
    topics.likeDone(*likedTopic_);
    mTableView->reloadData();
}
