/*
 * Keeps what the learner did to topics alive across pages. Likes and deletions are remembered by
 * topic id, and applyMarks puts them back on the rows after each rebuild, until forgetMarks clears
 * them. The free functions carry the like from the tapped row to its answer, and handle the
 * notice's topic id and the remembered row.
 */
#include "app/discuss/view/TopicRows.h"

#include "app/screen/controller/BaseViewController.h"
#include "app/service/log/UMengAnalysisManager.h"
#include "app/service/request/ZTApiRoutine.h"
#include "platform/foundation/NotificationCenter.h"

namespace discuss {

void TopicRows::forgetMarks() {
    liked.clear();
    deleted.clear();
}

bool TopicRows::loaded() const {
    // With a total of 45 and two topics deleted, 43 rows end the paging. A short last page ends it
    // whatever the total says.
    return lastPageShort || static_cast<std::int64_t>(rows.size()) >= total - static_cast<std::int64_t>(deleted.size());
}

void TopicRows::likeDone(std::int64_t topicId) {
    // The count rises here and not in applyMarks, which runs again after every rebuild and would
    // add the same like each time.
    for (auto& row : rows)
        if (row->Id == topicId) row->DiggCount = row->DiggCount.value_or(0) + 1;
    liked.push_back(topicId);
    applyMarks();
}

bool TopicRows::remove(std::optional<std::int64_t> topicId) {
    // An empty id would compare equal to a row without one and remove it.
    if (!topicId) return false;
    auto gone = std::find_if(rows.begin(), rows.end(), [&](const auto& row) { return row->Id == topicId; });
    if (gone == rows.end()) return false;
    // Stored before the erase, which invalidates `gone`. One record is kept per call even when
    // several rows match.
    deleted.push_back(*gone);
    std::erase_if(rows, [&](const auto& row) { return row->Id == topicId; });
    return true;
}

void TopicRows::applyMarks() {
    for (auto& row : rows)
        if (row->Id && std::find(liked.begin(), liked.end(), *row->Id) != liked.end()) row->IsDigg = 1;
    std::erase_if(rows, [this](const std::shared_ptr<QuizItem>& row) {
        return std::any_of(deleted.begin(), deleted.end(), [&](const auto& gone) { return gone->Id == row->Id; });
    });
}

bool likeDone(BaseViewController& screen, PrjApiRoutine& routine, const CreateDiggModel& model) {
    using State = pf::fw::MessageState;
    if (routine.state() == State::Sending) return false;
    screen.dismissTips();
    if (routine.state() == State::Failed) {
        screen.presentFailureTips("点赞失败");
        return false;
    }
    if (routine.state() != State::Succeeded) return false;
    // Tested before the answer code; returning false keeps an earlier like from being counted a
    // second time.
    if (model.isDigg) {
        screen.presentSuccessTips("您已点赞");
        return false;
    }
    if (CreateDiggModel::answerCode(routine).value_or(-1) != 0) {
        screen.presentFailureTips("点赞失败");
        return false;
    }
    screen.presentSuccessTips("点赞成功");
    return true;
}

std::optional<pf::ui::IndexPath> sendLike(pf::ui::TableView& table, DiscussListTableViewCell& cell, CreateDiggModel* model) {
    UMengAnalysisManager::sharedInstance().analysisEvent(5003);
    auto path = table.indexPathForCell(&cell);
    // The event is already logged by now, so a tap that sends nothing is still counted.
    if (!path || !model || !cell.item) return std::nullopt;
    model->objectId = cell.item->Id;
    model->objectType = DiggObjectType::kTopic;
    model->requestApi();
    return path;
}

std::optional<std::int64_t> topicOf(const pf::Notification& note) {
    return note.userInfo.isNull() ? std::nullopt : std::optional<std::int64_t>(note.userInfo.toInt());
}

void deselect(pf::ui::TableView* table, pf::ui::IndexPath& selected) {
    // A null table or no remembered row skips just the animation; the reset to kNoRow happens
    // regardless.
    const bool isRow = selected.row != kNoRow.row || selected.section != kNoRow.section;
    if (table && isRow) table->deselectRowAtIndexPath(selected, true);
    selected = kNoRow;
}

}  // namespace discuss
