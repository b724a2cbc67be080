// The points screen and the rules page: nothing asked without a user, the history page by page
// with the footer and the totals of the last page, the empty view, signed points, relative times
// at their edges, row heights with the first row's offset, stored pages shown before the answer;
// the rules page's address, its three states, the retry, the scheme rule and its height.
#include <gtest/gtest.h>

#include <cmath>

#include "app/screen/refresh/PullStripFooterView.h"
#include "app/signin/view/points/MyPointsViewController.h"
#include "app/signin/view/points/PointHistoryCell.h"
#include "app/signin/view/points/PointRuleViewController.h"
#include "platform/ui/ScrollView.h"
#include "tests/app/signin/SignInTestSupport.h"

using namespace signin_test;

namespace {

std::string ms(double seconds) { return "/Date(" + std::to_string(static_cast<std::int64_t>(seconds * 1000)) + ")/"; }

pf::ValueList rowsFrom(int from, int count) {
    pf::ValueList rows;
    for (int i = from; i < from + count; ++i)
        rows.push_back(Value::object({{"Point", i}, {"Remark", "积分" + std::to_string(i)}, {"AddTime", ms(local(2026, 5, 20, 11))}}));
    return rows;
}

class Points : public SignInFixture {
protected:
    std::shared_ptr<MyPointsViewController> open(std::optional<std::int64_t> user = 7) {
        auto screen = pf::fw::makeBoard<MyPointsViewController>();
        screen->setQueryUserId(user);
        return push(screen);
    }
    static bool footerShown(MyPointsViewController& screen) {
        auto footer = screen.historyList->footer();
        return footer && !footer->hidden();
    }
    static void scrollToEnd(MyPointsViewController& screen) {
        auto table = std::static_pointer_cast<pf::ui::ScrollView>(screen.historyList);
        screen.historyList->layoutIfNeeded();
        pf::ui::drag(table, 0, -(screen.historyList->contentSize().height - screen.historyList->frame().size.height + 80));
        settle(1);
    }
    static std::string relative(double then) {
        PointHistoryCell cell;
        return cell.intervalSinceNow(pf::Date{then});
    }
};

TEST_F(Points, NothingIsAskedWithoutAUser) {
    auto screen = open(std::nullopt);
    EXPECT_EQ(stub->count(kPoints), 0u);
    EXPECT_TRUE(screen->historyDataArr.empty());
}

TEST_F(Points, TheHistoryPagesByTenWithTheFooterWhileRowsRemain) {
    stub->onSequence("POST", kPoints, {page(25, rowsFrom(1, 10), 300), page(25, rowsFrom(11, 10), 310), page(25, rowsFrom(21, 5), 320),
                                       page(25, rowsFrom(31, 10), 330)});
    auto screen = open();
    EXPECT_EQ(stub->last(kPoints).formValue("queryUserId"), "7");
    EXPECT_EQ(stub->last(kPoints).formValue("pageIndex"), "0");
    EXPECT_EQ(stub->last(kPoints).formValue("pageSize"), "10");
    EXPECT_EQ(screen->historyDataArr.size(), 10u);
    EXPECT_TRUE(footerShown(*screen)) << "10 of 25";
    EXPECT_EQ(screen->totalCountLabel->text(), "300");
    scrollToEnd(*screen);
    EXPECT_EQ(stub->last(kPoints).formValue("pageIndex"), "1");
    EXPECT_TRUE(footerShown(*screen)) << "20 of 25";
    scrollToEnd(*screen);
    EXPECT_EQ(screen->historyDataArr.size(), 25u);
    EXPECT_FALSE(footerShown(*screen));
    EXPECT_EQ(screen->totalCountLabel->text(), "320") << "the last page's total";
    EXPECT_EQ(screen->totalCount, 25u);
    screen->QLTableViewDelegate_beginLoadData_Header();
    settle();
    EXPECT_EQ(stub->last(kPoints).formValue("pageIndex"), "0");
    EXPECT_EQ(screen->historyDataArr.size(), 10u) << "the first page replaced the rows";
}

TEST_F(Points, AFooterAfterAnOfflineOpeningAsksTenRows) {
    stub->on("POST", kPoints, page(25, rowsFrom(1, 10), 300));
    open();
    stack().popToRootViewControllerAnimated(false);
    settle();
    setOnline(false);
    stub->clearRules();
    stub->on("POST", kPoints, page(25, rowsFrom(11, 10), 310));
    auto again = open();
    ASSERT_EQ(again->historyDataArr.size(), 10u);
    ASSERT_TRUE(footerShown(*again));
    setOnline(true);
    scrollToEnd(*again);
    EXPECT_EQ(stub->last(kPoints).formValue("pageIndex"), "1");
    EXPECT_EQ(stub->last(kPoints).formValue("pageSize"), "10");
    EXPECT_EQ(again->historyDataArr.size(), 20u);
}

TEST_F(Points, NoRowsShowTheEmptyViewAndAPageWithoutTotalReadsZero) {
    stub->onSequence("POST", kPoints, {page(0, {}), page(1, rowsFrom(1, 1))});
    auto screen = open();
    EXPECT_FALSE(screen->listEmptyView->hidden());
    EXPECT_TRUE(pf::ui::findView(*screen->listEmptyView, MyPointsViewController::kEmptyText));
    EXPECT_EQ(screen->totalCountLabel->text(), "0");
    screen->QLTableViewDelegate_beginLoadData_Header();
    settle();
    EXPECT_TRUE(screen->listEmptyView->hidden());
}

TEST_F(Points, StoredPagesShowBeforeTheFirstAnswer) {
    stub->on("POST", kPoints, page(2, rowsFrom(1, 2), 42));
    open();
    stack().popToRootViewControllerAnimated(false);
    stub->clearRules();
    stub->on("POST", kPoints, page(3, rowsFrom(1, 3), 43).after(2));
    auto again = open();
    EXPECT_EQ(again->historyDataArr.size(), 2u);
    EXPECT_EQ(again->totalCountLabel->text(), "42");
    EXPECT_TRUE(again->loadingView()->hidden()) << "rows are shown, so no loading view";
    settle(2.5);
    EXPECT_EQ(again->historyDataArr.size(), 3u);
}

TEST_F(Points, RowsShowSignedPointsAndTheFirstRowSitsSixLower) {
    PointsHistoryItem gain, loss, none;
    gain.Point = 10;
    loss.Point = -5;
    none.Point = 0;
    const std::vector<std::pair<PointsHistoryItem*, const char*>> cases = {{&gain, "+10"}, {&loss, "-5"}, {&none, "+0"}};
    for (const auto& [item, text] : cases) {
        item->Remark = "签到";
        item->AddTime = "20260520";
        PointHistoryCell cell;
        cell.initWithPointInfo(*item);
        auto* points = dynamic_cast<pf::ui::Label*>(cell.contentView()->subviews()[0].get());
        ASSERT_NE(points, nullptr);
        EXPECT_EQ(points->text(), text);
        auto* time = dynamic_cast<pf::ui::Label*>(cell.contentView()->subviews()[2].get());
        EXPECT_EQ(time->text(), "") << "a time without its brackets shows nothing";
    }
    PointsHistoryItem one, three;
    one.Remark = "一行";
    three.Remark = std::string("很长的说明") + std::string(60, 'x') + " " + std::string(30, 'y');
    EXPECT_GT(PointHistoryCell::getHeightOfCellWithInfo(three), PointHistoryCell::getHeightOfCellWithInfo(one) + 30);
    stub->on("POST", kPoints, page(2, rowsFrom(1, 2)));
    auto screen = open();
    auto* table = screen->historyList.get();
    const double plain = PointHistoryCell::getHeightOfCellWithInfo(*screen->historyDataArr[0]);
    EXPECT_DOUBLE_EQ(*screen->tableView_heightForRowAtIndexPath(table, {0, 0}), plain + 6);
    EXPECT_DOUBLE_EQ(*screen->tableView_heightForRowAtIndexPath(table, {0, 1}), plain);
    auto first = std::static_pointer_cast<PointHistoryCell>(screen->tableView_cellForRowAtIndexPath(table, {0, 0}));
    EXPECT_DOUBLE_EQ(first->contentView()->subviews()[0]->frame().origin.y, 22);
    EXPECT_FALSE(first->userInteractionEnabled);
}

struct TimeCase {
    const char* name;
    double now, then;
    const char* text;
};

class RelativeTimes : public Points, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(RelativeTimes, ReadTheEdges) {
    const auto& time = GetParam();
    setNow(time.now);
    EXPECT_EQ(relative(time.then), time.text);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, RelativeTimes,
    ::testing::Values(TimeCase{"Future", local(2026, 5, 20, 12), local(2026, 5, 20, 12, 2), "刚刚"},
                      TimeCase{"ThirtySeconds", local(2026, 5, 20, 12), local(2026, 5, 20, 11, 59, 30), "刚刚"},
                      TimeCase{"OneMinute", local(2026, 5, 20, 12), local(2026, 5, 20, 11, 59), "1分钟前"},
                      TimeCase{"JustUnderAnHour", local(2026, 5, 20, 12), local(2026, 5, 20, 11, 0, 1), "59分钟前"},
                      TimeCase{"AnHourToday", local(2026, 5, 20, 12), local(2026, 5, 20, 11), "11:00"},
                      TimeCase{"ThreeHoursToday", local(2026, 5, 20, 12), local(2026, 5, 20, 9, 5), "09:05"},
                      TimeCase{"LateYesterday", local(2026, 5, 20, 8), local(2026, 5, 19, 23, 30), "昨天 23:30"},
                      TimeCase{"YesterdayAcrossAMonthStart", local(2026, 2, 1, 8), local(2026, 1, 31, 23), "01-31"},
                      TimeCase{"TwoDaysAgo", local(2026, 5, 20, 8), local(2026, 5, 18, 9), "05-18"},
                      TimeCase{"AYearAgo", local(2026, 5, 20, 12), local(2025, 5, 20, 12), "05-20"}),
    [](const auto& info) { return std::string(info.param.name); });

class RulesPage : public SignInFixture {
protected:
    void SetUp() override {
        SignInFixture::SetUp();
        AppConfig::shareInstance().PointRuleUrl = "http://server/pages/pointrule?projectId=";
    }
    std::shared_ptr<PointRuleViewController> open() {
        return push(PointRuleViewController::initWithNibName(PointRuleViewController::kLayout));
    }
    static constexpr const char* kPage = "/pages/pointrule";
};

TEST_F(RulesPage, LoadsTheProjectsRulesAndShowsLoadingThenThePage) {
    stub->on("GET", kPage, StubAnswer::text("<html><body>规则</body></html>").after(1));
    auto screen = open();
    EXPECT_EQ(screen->layoutName, "PointRuleViewController");
    EXPECT_EQ(screen->pointRuleWebViewNoXib->requestedURL(), "http://server/pages/pointrule?projectId=37");
    EXPECT_FALSE(screen->loadingView()->hidden()) << "loading";
    settle(1.5);
    EXPECT_TRUE(screen->loadingView()->hidden()) << "loaded";
    EXPECT_TRUE(screen->emptyView()->hidden());
    EXPECT_TRUE(pf::ui::findView(*screen->navigationView(), "积分规则"));
}

TEST_F(RulesPage, AFailedLoadOffersARetryOfTheSameAddress) {
    stub->onSequence("GET", kPage, {StubAnswer::failure(), StubAnswer::failure(), StubAnswer::text("<p>ok</p>")});
    auto screen = open();
    settle();
    EXPECT_FALSE(screen->emptyView()->hidden()) << "failed";
    EXPECT_TRUE(pf::ui::findView(*screen->emptyView(), "点击屏幕，重新加载"));
    pf::ui::tap(*screen->emptyView());
    settle();
    EXPECT_FALSE(screen->emptyView()->hidden()) << "failed twice";
    pf::ui::tap(*screen->emptyView());
    settle();
    EXPECT_TRUE(screen->emptyView()->hidden());
    EXPECT_TRUE(screen->loadingView()->hidden());
    const auto asked = stub->requestsTo(kPage);
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[2].url, asked[0].url) << "the same address each time";
}

TEST_F(RulesPage, OnlyWebPagesLoad) {
    stub->on("GET", kPage, StubAnswer::text("<p>ok</p>"));
    auto screen = open();
    settle();
    auto* web = screen->pointRuleWebViewNoXib.get();
    EXPECT_TRUE(screen->webView_shouldStartLoadWithRequest_navigationType(web, {"https://server/x"}, pf::ui::WebViewNavigationType::LinkClicked));
    EXPECT_TRUE(screen->webView_shouldStartLoadWithRequest_navigationType(web, {"HTTP://server/x"}, pf::ui::WebViewNavigationType::LinkClicked));
    for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "tel:10086", "itms-apps://x", "nonsense"})
        EXPECT_FALSE(screen->webView_shouldStartLoadWithRequest_navigationType(web, {refused}, pf::ui::WebViewNavigationType::LinkClicked))
            << refused;
}

TEST_F(RulesPage, TheWebViewFillsTheViewUnderTheBarOnEveryScreen) {
    for (double height : {480.0, 568.0}) {
        pf::Device::current().setScreen(320, height, 2);
        auto screen = open();
        EXPECT_EQ(screen->pointRuleWebViewNoXib->frame(), pf::ui::Rect(0, 64, 320, height - 64)) << height;
        stack().popToRootViewControllerAnimated(false);
    }
}

TEST_F(RulesPage, WithoutAnAddressTheFailureShowsAtOnce) {
    AppConfig::shareInstance().PointRuleUrl.reset();
    auto screen = open();
    EXPECT_FALSE(screen->emptyView()->hidden());
    EXPECT_EQ(stub->requests().size(), 0u);
}

TEST_F(Points, TheRulesButtonOpensTheRulesPage) {
    stub->on("POST", kPoints, page(0, {}));
    auto screen = open();
    auto button = screen->navigationView()->m_rightBtn();
    EXPECT_EQ(button->tag, 2);
    pf::ui::tap(*button);
    settle(1);
    EXPECT_TRUE(std::dynamic_pointer_cast<PointRuleViewController>(stack().topViewController()));
}

}  // namespace
