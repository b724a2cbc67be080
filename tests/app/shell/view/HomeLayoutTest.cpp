// The main screen with its home parts: the carousel shown or hidden by the project, its list and
// visitor mode; the module grid under the carousel or under the centre band; the centre band by
// header mode, on short screens and for visitors, with the gap a missing weather record leaves;
// the visitor header in place of the study pages and its way back to the sign-in entry.
#include <gtest/gtest.h>

#include "app/account/view/VisitConfig.h"
#include "app/article/view/ArticleDetailViewController.h"
#include "app/service/config/AppConfig.h"
#include "platform/foundation/Log.h"
#include "platform/ui/AnimationRecorder.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "tests/app/shell/view/HomeFixture.h"
#include "tests/support/Shots.h"

using namespace pf::ui;

namespace {

// Opens the main screen on the home fixture and reads its parts back after layout, so most checks
// compare exact frames on a 320 point wide screen. A test sets the screen size, account, project
// and stub answers first and then calls open(), because the screen asks for its data during the
// second that open() lets pass. The helpers go through main, which a second open() replaces, so a
// reference taken from the earlier screen must not be reused for the new one.
class HomeLayout : public home_test::HomeFixture {
protected:
    View* carousel() const { return main->wheelCollectionViewController->view().get(); }
    double barTop() const { return main->scrollView->frame().origin.y; }
    // Refers to the configuration's own pointer, so it is null when no band was made and follows a
    // band that is replaced later.
    const std::shared_ptr<MainCenterView>& band() const { return main->centerConfig->centerView; }
    // A band can exist without being in the scroll view, as with a missing weather record, so both
    // conditions are tested.
    bool bandShown() const { return band() && band()->superview() == main->mainScrollView.get(); }
    // Texts come in subview order, with other views and blank labels skipped. The band is
    // dereferenced, so it must exist: assert bandShown() first.
    std::vector<std::string> bandTexts() const {
        std::vector<std::string> texts;
        for (const auto& view : band()->subviews())
            if (auto label = std::dynamic_pointer_cast<Label>(view); label && !label->text().empty()) texts.push_back(label->text());
        return texts;
    }
    // No account is signed in here. Three articles are answered on purpose, so a carousel found
    // hidden for a visitor is not hidden for want of articles.
    void visitor(const std::string& project) {
        AppConfig::shareInstance().vistProjectId = project;
        VisitConfig::sharedInstance().setIsVisit(true);
        answerProject(project);
        answerArticles(3);
    }
};

TEST_F(HomeLayout, TheCarouselOverTheCompactHeaderThenSlogansThenModules) {
    learner("52");
    // learner() just prepares the answers for project 52. The configuration must name it too, or
    // the requests go out under another project's path.
    AppConfig::shareInstance().setProjectId("52");
    open();
    tc::test::shot(*window, "main-carousel-slogans");
    EXPECT_FALSE(carousel()->hidden());
    EXPECT_EQ(carousel()->frame(), Rect(0, 0, 320, 203));
    // Three articles give four entries. Entry 1, tapped below, opens id 101, which is the first
    // article (100 + 1), so the extra entry stands in front of it.
    EXPECT_EQ(main->wheelCollectionViewController->dataArray.size(), 4u);
    ASSERT_TRUE(bandShown());
    EXPECT_EQ(band()->frame(), Rect(0, 168 + 35, 320, 60));
    EXPECT_EQ(bandTexts(), (std::vector<std::string>{"全面从严治党", "全面依法治国", "全面深化改革", "全面建成小康社会"}));
    // The carousel ends at 203, which is header 168 plus dots 35. The band adds 60, so the grid
    // starts at 263.
    EXPECT_EQ(barTop(), 168 + 35 + 60) << "the grid follows the band";
    EXPECT_GE(main->scrollView->frame().size.height, 568 - 64) << "the grid fills the area below the bar";

    ASSERT_TRUE(main->wheelCollectionViewController->collectionView->tapItem(IndexPath::indexPathForItem(1, 0)));
    pass(0.6);
    auto detail = std::dynamic_pointer_cast<ArticleDetailViewController>(nav->topViewController());
    ASSERT_NE(detail, nullptr) << "a page opens its article on the main screen's navigation";
    EXPECT_EQ(detail->articleId, 101);
}

TEST_F(HomeLayout, WithTheTallHeaderTheGridFollowsTheCarouselEvenWhenItsListIsEmpty) {
    // Registered ahead of learner(), whose own project answer would otherwise match first and
    // bring the slogans back.
    answerProjectWith("52", pf::Value::object({{"ShowFourWords", 0}}));
    learner("52");
    AppConfig::shareInstance().setProjectId("52");
    open();
    tc::test::shot(*window, "main-carousel-tall");
    EXPECT_FALSE(carousel()->hidden());
    EXPECT_EQ(barTop(), 203);
    EXPECT_FALSE(bandShown());

    // Without this the earlier rule with three articles would still match first and the list would
    // never be empty. The project answer is dropped as well, so it is registered again.
    http->clearRules();
    answerProjectWith("52", pf::Value::object({{"ShowFourWords", 0}}));
    learner("52", 0);
    open();
    EXPECT_TRUE(carousel()->hidden()) << "an empty list hides it";
    EXPECT_EQ(barTop(), 203) << "and leaves its place empty";
}

TEST_F(HomeLayout, AProjectWithoutTheCarouselHidesItAndShowsItsWeather) {
    learner("37");
    open();
    tc::test::shot(*window, "main-weather");
    EXPECT_TRUE(carousel()->hidden());
    ASSERT_TRUE(bandShown());
    auto& centre = *main->centerConfig;
    EXPECT_EQ(centre.tmpLabel->text(), "6°C");
    EXPECT_EQ(centre.infoLabel->text(), "晴");
    EXPECT_EQ(centre.cityLabel->text(), "北京");
    EXPECT_EQ(centre.dateLabel->text(), "12月17日");
    // The city starts 30 points right of the middle: 320 / 2 + 30 = 190.
    EXPECT_EQ(centre.cityLabel->frame(), Rect(160 + 30, 15, 120, 15));
    EXPECT_EQ(centre.dateLabel->frame().origin.y, 35);
    EXPECT_EQ(centre.tmpLabel->frame(), Rect(61, 15, 120, 15));
    EXPECT_EQ(centre.icoImageView->frame(), Rect(15, 10, 40, 40));
    EXPECT_EQ(centre.icoImageView->placeHolder(), Image::named("weather_default"));
    EXPECT_EQ(barTop(), 168 + 35 + 60);
}

TEST_F(HomeLayout, AMissingWeatherRecordShowsNoBandButKeepsItsPlace) {
    // Has to exist before open(), since the message is logged while the screen sets itself up.
    pf::DebugSinkCapture log;
    // The record is null while the header mode stays as the sample project has it, so a band is
    // still wanted but has nothing to show.
    answerProjectWith("37", pf::Value::object({{"Weather", pf::Value()}}));
    learner("37");
    open();
    EXPECT_FALSE(bandShown());
    // The object is made but not placed in the scroll view. Header mode zero differs: there the
    // pointer itself is null.
    ASSERT_NE(band(), nullptr);
    EXPECT_EQ(barTop(), 168 + 35 + 60);
    EXPECT_NE(log.text().find("天气数据传入为空"), std::string::npos);

    setScreen(320, 480);
    open();
    // 140 + 25 + 43 = 208, each part being lower than on the tall screen, where the sum is 263.
    EXPECT_EQ(barTop(), 140 + 25 + 43) << "the short band's place";
}

TEST_F(HomeLayout, HeaderModeZeroHasNoBandAndTheGridFollowsTheDots) {
    answerProjectWith("37", pf::Value::object({{"ShowWeather", 0}}));
    learner("37");
    open();
    tc::test::shot(*window, "main-learner-tall");
    EXPECT_EQ(band(), nullptr);
    // The tall header is 234 and the dots 35, so with no band between them the grid starts at 269.
    EXPECT_EQ(barTop(), 234 + 35);
}

TEST_F(HomeLayout, SlogansOnAShortScreenAndOneBandAfterEveryLayout) {
    setScreen(320, 480);
    learner("52");
    AppConfig::shareInstance().setProjectId("52");
    open();
    ASSERT_TRUE(bandShown());
    EXPECT_EQ(band()->frame().size.height, 43);
    const auto& labels = band()->array;
    // The right column starts at 155 and is 150 wide, so it ends at 305 and leaves a margin of 15.
    EXPECT_EQ(labels[1]->frame(), Rect(320 - 165, 4, 150, 15));
    EXPECT_EQ(labels[3]->frame(), Rect(320 - 165, 25, 150, 15));
    EXPECT_EQ(labels[0]->transform(), AffineTransform::scale(0.74, 1)) << "the long slogan drawn narrower";
    // Scaling about the centre would move the left edge inwards. The narrowed label must still
    // start at the margin of 15.
    EXPECT_DOUBLE_EQ(labels[0]->frame().origin.x, 15);
    EXPECT_EQ(labels[0]->textAlignment, TextAlignment::Left);
    EXPECT_EQ(labels[1]->textAlignment, TextAlignment::Right);

    // Laying out twice more would leave three bands in the scroll view if the previous one were
    // not removed each time.
    main->resetHeadView();
    main->resetHeadView();
    EXPECT_EQ(findViewsByClass(*main->mainScrollView, "MainCenterView").size(), 1u);
}

TEST_F(HomeLayout, AVisitorGetsTheVisitorHeaderAndNeitherBandNorCarousel) {
    visitor("52");
    open();
    tc::test::shot(*window, "main-visitor-header");
    // The strip object still exists for a visitor. It is merely not in the view tree, so a check
    // for null would not tell the two headers apart.
    EXPECT_EQ(main->headScrollView->superview(), nullptr) << "no study pages";
    ASSERT_NE(main->visitView, nullptr);
    EXPECT_EQ(main->visitView->superview(), main->mainScrollView.get());
    EXPECT_EQ(main->visitView->frame(), Rect(0, 0, 320, 234));
    const auto& head = *main->visitView;
    EXPECT_EQ(head.bgView->frame(), Rect(22, 15, 276, 215));
    // The card is 215 high, so its middle is 107.5 and the label starts at 71.5. Dividing by 2.0
    // keeps the half that integer division would lose.
    EXPECT_EQ(head.leftLabel->frame(), Rect(28, 215 / 2.0 - 36, 64, 14));
    EXPECT_EQ(head.middleLabel->frame(), Rect(110, 215 / 2.0 - 36, 64, 17));
    EXPECT_EQ(head.rightLabel->frame(), Rect(200, 215 / 2.0 - 36, 64, 14));
    EXPECT_EQ(head.loginBtn->frame(), Rect(43, 215 / 2.0 + 10, 190, 40));
    EXPECT_EQ(main->centerConfig->centerView, nullptr) << "visitors get no band in any mode";
    EXPECT_TRUE(carousel()->hidden()) << "nor the carousel the project asks for";
    EXPECT_EQ(main->scrollView->bottomView->btns.size(), 3u);
    EXPECT_TRUE(main->scrollView->isVisit);

    setScreen(320, 480);
    open();
    // Taken after the second open(), which replaced main. The card is now 165 high, its middle
    // 82.5, hence 82.5 - 36 = 46.5 for the label and 82.5 + 10 = 92.5 for the button.
    const auto& shortHead = *main->visitView;
    EXPECT_EQ(shortHead.bgView->frame().size.height, 165);
    EXPECT_EQ(shortHead.leftLabel->frame().origin.y, 46.5);
    EXPECT_EQ(shortHead.loginBtn->frame().origin.y, 92.5);
}

TEST_F(HomeLayout, TheVisitorsSignInButtonRevealsTheEntryScreenBelow) {
    visitor("52");
    // The button goes back to the screen beneath, so the stack is built by hand. With open() the
    // main screen would be the root and have nothing under it.
    auto entry = pf::fw::makeBoard<BaseViewController>();
    nav = show(entry);
    main = pf::fw::makeBoard<MainViewController>();
    nav->pushViewController(main, false);
    pass(1.0);
    tap(*main->visitView->loginBtn);
    pass(0.1);
    EXPECT_EQ(nav->topViewController(), entry);
    // The transition is looked up in the recorder by its key, which lets its type, direction and
    // length be checked without watching frames.
    auto record = AnimationRecorder::shared().lastWithKey("pop");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->layer.type, "reveal");
    EXPECT_EQ(record->layer.subtype, "fromBottom");
    EXPECT_DOUBLE_EQ(record->duration, 0.3);
}

}  // namespace
