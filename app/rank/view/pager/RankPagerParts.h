#pragma once
// What the plan and study-hour sides of the rank entry share: the enabled boards in their order,
// the tab row of one tab per board, the horizontally paged area of one page per board, and the
// page whose middle is nearest the area's offset. A board's `RankTypeId` picks the page's kind:
// 1 the learner among all, 2 within the learner's organisation, 3 the organisations.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/screen/widget/QLSegmentView.h"
#include "app/shell/model/GetProjectInfoEntity.h"
#include "app/shell/model/GetProjectInfoModel.h"
#include "platform/ui/ScrollView.h"

namespace rank_pager {

using Boards = std::vector<std::shared_ptr<RankEntity>>;

Boards enabledBoards(const Boards& ranks);
// The boards of the project information stored for the current project, read by the model
// (which reports the replay to its observer, if any); none stored gives none.
Boards storedBoards(GetProjectInfoModel& model);

// One tab per board titled with its alias, ids `firstId` + position, at `top`, in the course
// page's look, with a hairline along its bottom; the first tab selected without telling anyone.
std::shared_ptr<QLSegmentView> makeTabs(const Boards& boards, double top, std::int64_t firstId,
                                        std::weak_ptr<QLSegmentDelegate> delegate);

// Paging, one page width per board, at rest at the first page.
std::shared_ptr<pf::ui::ScrollView> makePagedArea(pf::ui::Rect frame, std::size_t pages,
                                                  std::weak_ptr<pf::ui::ScrollViewDelegate> delegate);

// floor((offset - width / 2) / width) + 1.
long pageInView(const pf::ui::ScrollView& area);

// The type of the board at the page, if the page holds one.
std::optional<std::int64_t> boardTypeAt(const Boards& boards, long page);

// The frame of the page in the area.
pf::ui::Rect pageFrame(const pf::ui::ScrollView& area, long page);

// The object as one of its interfaces, sharing its owner.
template <class Interface, class Screen>
std::weak_ptr<Interface> as(Screen* screen) {
    return std::shared_ptr<Interface>(screen->shared_from_this(), static_cast<Interface*>(screen));
}

}  // namespace rank_pager
