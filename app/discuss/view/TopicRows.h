#pragma once
// What every topic list (a board's, a course's and the learner's own two) keeps between pages:
// the rows of all loaded pages in server order, with the topics liked from the list marked and
// the topics deleted while it was open left out until the next first page, and when paging ends.
// Marks and removals go by topic id, so a later page or a stored replay that still carries a
// topic keeps showing what the learner did to it. The screen owns the three lists (its `mArray`,
// `diggArray` and `deleteArray`); this works on them.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/discuss/model/CommentModels.h"
#include "app/discuss/model/DiscussListModels.h"
#include "app/discuss/model/DiscussRecords.h"
#include "app/discuss/view/DiscussListTableViewCell.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableView.h"

class BaseViewController;

namespace pf {
struct Notification;
}

namespace discuss {

struct TopicRows {
    std::vector<std::shared_ptr<QuizItem>>& rows;
    std::vector<std::int64_t>& liked;
    std::vector<std::shared_ptr<QuizItem>>& deleted;
    // The first page's count of rows on the server.
    std::int64_t total = 0;
    // The last page asked came back shorter than the page size: nothing follows it.
    bool lastPageShort = false;

    // Fills the rows again from the model's pages.
    template <class Page>
    void rebuild(const std::vector<pf::fw::ActiveObjectPtr>& pages, int pageSize) {
        auto first = firstPage<Page>(pages);
        total = first ? first->TotalCount.value_or(0) : 0;
        auto last = pages.empty() ? nullptr : std::dynamic_pointer_cast<Page>(pages.back());
        lastPageShort = last && static_cast<int>(last->Items ? last->Items->size() : 0) < pageSize;
        rows = rowsOf<Page, QuizItem>(pages);
        applyMarks();
    }
    // A first page is on its way: the server's values count again.
    void forgetMarks();
    // Loaded when the rows reach the server's total less the deletions, or after a short page.
    bool loaded() const;
    // A like from the list was done: one more like on every row of that topic, marked liked.
    void likeDone(std::int64_t topicId);
    // The topic was deleted elsewhere: its rows go and stay out of later pages. False when none
    // of the rows is that topic.
    bool remove(std::optional<std::int64_t> topicId);
    // Marks the liked topics' rows and drops the deleted ones.
    void applyMarks();
};

// Shows the tips of a like's answer on the screen ("点赞成功", "您已点赞", "点赞失败") and tells
// whether the like was done: only a decoded answer with Code 0 is one.
bool likeDone(BaseViewController& screen, PrjApiRoutine& routine, const CreateDiggModel& model);

// The like control of a row was tapped: analytics event 5003, then the like of the row's topic is
// sent. The row's place in the table, or none when there is nothing to like.
std::optional<pf::ui::IndexPath> sendLike(pf::ui::TableView& table, DiscussListTableViewCell& cell,
                                          CreateDiggModel* model);

// The topic id a detail's notice names in its user information, or none.
std::optional<std::int64_t> topicOf(const pf::Notification& note);

// "No row": row -100 of section 0.
inline const pf::ui::IndexPath kNoRow{0, -100};
// Deselects the remembered row, animated, and forgets it.
void deselect(pf::ui::TableView* table, pf::ui::IndexPath& selected);

}  // namespace discuss
