#pragma once
// The rank entry as a learner reaches it: pushed on a navigation controller in the key window
// with the project's boards, the plan list of the stub's answer, and the helpers that read its
// two sides.
#include <memory>
#include <string>
#include <vector>

#include "app/rank/view/RankViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TouchSimulator.h"
#include "tests/app/rank/RankTestSupport.h"

namespace rank_test {

inline std::shared_ptr<RankEntity> board(std::int64_t type, const char* alias, bool enabled = true) {
    auto made = std::make_shared<RankEntity>();
    made->RankTypeId = type;
    made->Alias = std::string(alias);
    made->Enable = enabled ? 1 : 0;
    return made;
}

inline Value plan(std::int64_t id, const std::string& title) {
    return Value::object({{"PlanId", id}, {"Title", title}, {"HaveExamRate", 1}, {"HaveStudyRate", 1}});
}

inline StubAnswer plans(pf::ValueList items) { return StubAnswer::envelope(Value(std::move(items))); }

class RankEntryFixture : public RankFixture {
protected:
    std::shared_ptr<pf::ui::NavigationController> nav;

    std::shared_ptr<RankViewController> openEntry(const std::vector<std::shared_ptr<RankEntity>>& boards) {
        if (!nav) {
            nav = pf::ui::make<pf::ui::NavigationController>(pf::fw::makeBoard<pf::fw::Board>());
            window->setRootViewController(nav);
        }
        auto entry = pf::fw::makeBoard<RankViewController>();
        entry->setRanks(boards);
        nav->pushViewController(entry, false);
        settle();
        return entry;
    }
    // Taps the switch's segment as a finger would.
    static void tapSegment(pf::ui::SegmentedControl& control, int index) {
        const auto rect = control.segmentRects().at(static_cast<std::size_t>(index));
        auto& root = pf::ui::rootOf(control);
        pf::ui::tapAt(root, control.convertPointTo({rect.midX(), rect.midY()}, &root));
        settle();
    }
    // The tab of the id on the side's tab row.
    static pf::ui::View* tab(QLSegmentView& tabs, std::int64_t id) {
        return tabs.viewWithTag(static_cast<int>(id + QLSegmentView::kTagOffset)).get();
    }
    static std::int64_t selectedTab(const QLSegmentView& tabs) { return tabs.selectBtnTag - QLSegmentView::kTagOffset; }
    static void swipePages(const std::shared_ptr<pf::ui::ScrollView>& area, double dx) {
        pf::ui::drag(area, dx, 0);
        settle(1);
    }
    static std::vector<std::string> tabTitles(QLSegmentView& tabs) {
        std::vector<std::string> titles;
        for (auto* view : pf::ui::findViewsByClass(tabs, "Button"))
            for (const auto& text : view->texts()) titles.push_back(text);
        return titles;
    }
};

}  // namespace rank_test
