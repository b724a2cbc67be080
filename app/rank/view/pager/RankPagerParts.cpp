/*
 * Supplies the parts of a paged rank screen: the stored boards, the tab strip, the paged scroll
 * area and the sums between offset, page and board. A board's position in the list ties them
 * together, so tabs, pages and lookups must all use the same filtered list.
 */
#include "app/rank/view/pager/RankPagerParts.h"

#include <cmath>

#include "app/service/config/AppConfig.h"
#include "app/shell/ColorScheme.h"
#include "platform/ui/MainScreen.h"

using pf::ui::Color;
using pf::ui::Rect;

namespace rank_pager {

// A missing Enable counts as 0. Order is kept, but positions close up: if the second of three is
// off, the third becomes page 1.
Boards enabledBoards(const Boards& ranks) {
    Boards kept;
    for (const auto& board : ranks)
        if (board && board->Enable.value_or(0) != 0) kept.push_back(board);
    return kept;
}

// Sends no request itself. A missing project or rank list gives an empty result, and items of
// another type are skipped.
Boards storedBoards(GetProjectInfoModel& model) {
    model.setProId(AppConfig::shareInstance().projectId);
    model.loadCache();
    Boards boards;
    if (auto project = model.firstResult(); project && project->Ranks)
        for (const auto& item : *project->Ranks)
            if (auto board = item.as<RankEntity>()) boards.push_back(board);
    return boards;
}

// The list must not be empty, as its size is a divisor, nor hold null boards. Two boards on a 375
// wide screen get 187.5 each.
std::shared_ptr<QLSegmentView> makeTabs(const Boards& boards, double top, std::int64_t firstId,
                                        std::weak_ptr<QLSegmentDelegate> delegate) {
    const double width = pf::ui::mainScreenBounds().size.width;
    const double count = static_cast<double>(boards.size());
    auto tabs = pf::ui::make<QLSegmentView>(Rect(0, top, width, 40), 1, std::nullopt, Color::hex(0xF8F8F8), std::nullopt,
                                            std::nullopt, ColorScheme::sharedInstance().CourseSegmentBgColor,
                                            pf::ui::Size{(width - 20) / count, 2}, Color::hex(0x777777), std::nullopt,
                                            std::nullopt, 0, pf::ui::Size{width / count, 30}, pf::ui::Point{0, 0},
                                            pf::ui::Point{32, 38});
    tabs->setBackgroundColor(Color::clear());
    tabs->setIsCourseSegment(true);
    tabs->setSegmentSelectDelegate(std::move(delegate));
    std::vector<CBank> items;
    for (std::size_t i = 0; i < boards.size(); ++i)
        items.emplace_back(firstId + static_cast<std::int64_t>(i), boards[i]->Alias);
    tabs->setBtnMsgArray(std::move(items));
    tabs->showQLSegment();
    // Selects the first tab, matching the paged area's starting offset of zero.
    tabs->setBtnSelectUI(firstId);
    auto line = pf::ui::make<pf::ui::View>(Rect(0, 39.5, width, 0.5));
    line->setBackgroundColor(Color::hex(0xDBDBDB));
    tabs->addSubview(line);
    return tabs;
}

std::shared_ptr<pf::ui::ScrollView> makePagedArea(Rect frame, std::size_t pages,
                                                  std::weak_ptr<pf::ui::ScrollViewDelegate> delegate) {
    auto area = pf::ui::make<pf::ui::ScrollView>(frame);
    area->setBackgroundColor(Color::whiteColor());
    area->showsHorizontalScrollIndicator = false;
    area->showsVerticalScrollIndicator = true;
    area->directionalLockEnabled = true;
    area->pagingEnabled = true;
    // The content is no higher than the frame, so paging is sideways.
    area->setContentSize({frame.size.width * static_cast<double>(pages), frame.size.height});
    area->setContentOffset({0, 0});
    area->scrollsToTop = false;
    area->setDelegate(std::move(delegate));
    return area;
}

long pageInView(const pf::ui::ScrollView& area) {
    const double width = area.frame().size.width;
    if (width <= 0) return 0;
    // Rounds to the nearest page: at width 375, offset 187 gives 0 and 188 gives 1. A far pull to
    // the left can give -1, which boardTypeAt answers with nothing.
    return static_cast<long>(std::floor((area.contentOffset().x - width / 2) / width)) + 1;
}

std::optional<std::int64_t> boardTypeAt(const Boards& boards, long page) {
    if (page < 0 || static_cast<std::size_t>(page) >= boards.size()) return std::nullopt;
    return boards[static_cast<std::size_t>(page)]->RankTypeId;
}

Rect pageFrame(const pf::ui::ScrollView& area, long page) {
    const auto size = area.frame().size;
    return Rect(static_cast<double>(page) * size.width, 0, size.width, size.height);
}

}  // namespace rank_pager
