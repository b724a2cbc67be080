// The party-affairs filter panel in a host view, tapped as a person does: "全部" alone, flowing
// lines with the wrap and the heights reported, the grid, the ids reported (again on a repeated
// tap), an area list under "全部", and a new layout returning to the first button silently.
#include <gtest/gtest.h>

#include "app/article/model/hometown/HometownRecords.h"
#include "app/article/view/party/RurIviduChooseView.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/TextMetrics.h"
#include "tests/app/article/party/PartyTestSupport.h"
#include "tests/support/Shots.h"

using namespace party_test;
using pf::ui::Rect;

namespace {

// Records what the panel reports, in order and with repeats, so the tests can check both the
// values and how often they came.
class Owner : public RurIviduChooseViewDelegate {
public:
    void filterArticleById(std::int64_t id) override { ids.push_back(id); }
    void resizeHeight(double height) override { heights.push_back(height); }
    std::vector<std::int64_t> ids;
    std::vector<double> heights;
};

std::vector<pf::fw::ActiveObjectPtr> types(const std::vector<std::pair<std::int64_t, std::string>>& values) {
    std::vector<pf::fw::ActiveObjectPtr> out;
    // The records go through the JSON mapping as those of a real answer do, instead of being
    // filled in by hand.
    for (const auto& [id, title] : values) out.push_back(pf::fw::fromJson<RurIviduTypeUnit>(typeJson(id, title)));
    return out;
}

// The width expected of a flowing button: its title measured at 13 points plus 14 of padding, so a
// title 26 wide gives a button of 40.
double flowingWidth(const std::string& title) {
    return pf::ui::TextMetrics::sizeOf(title, pf::ui::Font::systemFont(13), {320, 22}).width + 14;
}

class PartyFilterPanelTest : public PartyFixture {
protected:
    void SetUp() override {
        // The base set-up has to run first, because the host view used below comes from it.
        PartyFixture::SetUp();
        host->view()->setBackgroundColor(pf::ui::Color::whiteColor());
        host->view()->addSubview(panel);
        panel->setDelegate(owner);
    }
    std::shared_ptr<RurIviduChooseView> panel = RurIviduChooseView::initWithFrame(Rect(0, 64, 320, 200));
    std::shared_ptr<Owner> owner = std::make_shared<Owner>();

    void tap(const std::string& title) {
        auto* button = pf::ui::findView(*panel, title);
        // A failed ASSERT leaves this helper only; the calling test goes on to its own checks.
        ASSERT_TRUE(button) << title;
        pf::ui::tap(*button);
        settle();
    }
    // Returns every selected title and not just the first, so a second button left selected makes
    // the comparison fail.
    std::vector<std::string> selected() const {
        std::vector<std::string> out;
        for (const auto& button : panel->buttonsArray)
            if (button->selected()) out.push_back(button->titleForState(pf::ui::ControlStateNormal).value_or(""));
        return out;
    }
};

TEST_F(PartyFilterPanelTest, LaidOutWithNothingItOffersAllAlone) {
    panel->layoutUIByData({});
    ASSERT_EQ(panel->buttonsArray.size(), 1u);
    EXPECT_EQ(panel->buttonsArray[0]->frame(), Rect(15, 15, 68, 22));
    EXPECT_EQ(selected(), (std::vector<std::string>{"全部"}));
    // A tag is 1000 plus the id, and \"全部\" has the id 0.
    EXPECT_EQ(panel->buttonsArray[0]->tag, 1000);
    // Exactly one report per layout. Alone, the button ends at 37 and the panel reports 47, less
    // than the 52 of a single flowing line.
    EXPECT_EQ(owner->heights, (std::vector<double>{47}));
    // The first button is selected by the layout itself, which must not report an id.
    EXPECT_TRUE(owner->ids.empty());
}

TEST_F(PartyFilterPanelTest, FlowingButtonsWrapAndReportTheirHeight) {
    panel->isFitWidth = true;
    panel->layoutUIByData(types({{1, "会议"}, {2, "党课"}, {3, "活动"}}));
    ASSERT_EQ(panel->buttonsArray.size(), 4u);
    const auto& all = *panel->buttonsArray[0];
    EXPECT_EQ(all.frame(), Rect(15, 15, flowingWidth("全部"), 22));
    EXPECT_EQ(panel->buttonsArray[1]->frame().origin.x, all.frame().maxX() + 8);
    // One line takes 15 above, 22 for the button and 15 below.
    EXPECT_EQ(owner->heights.back(), 52);

    panel->layoutUIByData(types({{1, "会议"}, {2, "党课"}, {3, "活动"}, {4, "一个名字很长的类型标题"}}));
    const auto& wrapped = *panel->buttonsArray[4];
    // The long title no longer fits behind the other four, so it starts a line at 15 + 22 + 15 =
    // 52. The height becomes 52 + 22 + 15 = 89.
    EXPECT_EQ(wrapped.frame().origin, (pf::ui::Point{15, 52}));
    EXPECT_EQ(panel->line, 2);
    EXPECT_EQ(owner->heights.back(), 89);
    tc::test::shot(*window, "party_filter_flowing");
    for (const auto& button : panel->buttonsArray) EXPECT_LT(button->frame().maxX() + 15, 320);
}

TEST_F(PartyFilterPanelTest, TheGridSitsFourARow) {
    // isFitWidth is left alone here, which gives the grid of equal buttons.
    panel->layoutUIByData(types({{1, "甲"}, {2, "乙"}, {3, "丙"}, {4, "丁"}, {5, "戊"}}));
    ASSERT_EQ(panel->buttonsArray.size(), 6u);
    // Columns step by 74, the 68 of a button and a gap of 6. The fourth starts at 237 and ends at
    // 305, leaving 15 at the right.
    EXPECT_EQ(panel->buttonsArray[3]->frame(), Rect(74 * 3 + 15, 15, 68, 22));
    // Button 5 is the second of the second row: column 1 gives x = 89, and row 1 gives y = 37 + 15
    // = 52.
    EXPECT_EQ(panel->buttonsArray[5]->frame(), Rect(74 + 15, 37 + 15, 68, 22));
    EXPECT_EQ(owner->heights.back(), 37 + 15 + 22 + 15);
    tc::test::shot(*window, "party_filter_grid");
}

TEST_F(PartyFilterPanelTest, TapsReportIdsAndKeepOneSelected) {
    panel->isFitWidth = true;
    panel->layoutUIByData(types({{12, "党课"}, {3, "活动"}}));
    EXPECT_EQ(panel->buttonsArray[1]->tag, 1012);
    tap("党课");
    EXPECT_EQ(selected(), (std::vector<std::string>{"党课"}));
    tap("党课");
    tap("全部");
    // A tap on the button already selected reports its id again, and \"全部\" reports 0.
    EXPECT_EQ(owner->ids, (std::vector<std::int64_t>{12, 12, 0}));
    EXPECT_EQ(selected(), (std::vector<std::string>{"全部"}));
    EXPECT_EQ(panel->buttonsArray[1]->currentTitleColor(), pf::ui::Color::rgb255(226, 62, 43));

    tap("活动");
    // Emptied after the tap, so that an id reported by the new layout would be seen.
    owner->ids.clear();
    panel->layoutUIByData(types({{12, "党课"}, {3, "活动"}}));
    EXPECT_EQ(selected(), (std::vector<std::string>{"全部"}));
    EXPECT_TRUE(owner->ids.empty());
    EXPECT_EQ(panel->buttonsArray[0]->currentTitleColor(), pf::ui::Color::whiteColor());
}

TEST_F(PartyFilterPanelTest, AnAreaListStartsWithAllWhateverTheTitle) {
    // With area records the panel ignores this title and writes \"全部\"; the type records at the
    // end of the test do use it.
    panel->allTitle = "不限";
    std::vector<pf::fw::ActiveObjectPtr> areas;
    for (const auto& [id, title] : {std::pair<std::int64_t, std::string>{21, "青山村"}, {22, "河西村"}})
        areas.push_back(pf::fw::fromJson<AreaListInfo>(typeJson(id, title)));
    panel->layoutUIByData(areas);
    ASSERT_EQ(panel->buttonsArray.size(), 3u);
    EXPECT_EQ(panel->buttonsArray[0]->titleForState(pf::ui::ControlStateNormal), "全部");
    tap("河西村");
    EXPECT_EQ(owner->ids, (std::vector<std::int64_t>{22}));
    // Types keep the panel's own first title.
    panel->layoutUIByData(types({{1, "会议"}}));
    EXPECT_EQ(panel->buttonsArray[0]->titleForState(pf::ui::ControlStateNormal), "不限");
}

}  // namespace
