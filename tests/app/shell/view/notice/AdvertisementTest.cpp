// The launch picture on the manual clock: nothing cached hands over to the main screen at once
// (and fetches what is missing), a cached picture counts down and hands over on the fourth tick,
// the skip button hands over exactly once, the picture is the first stored record at or above
// level 0, and a tap opens only the shown record's http or https link, once an answer came.
#include <gtest/gtest.h>

#include "app/plan/view/MyStudyViewController.h"
#include "app/shell/model/ProjectAdvertisementPageModel.h"
#include "app/shell/view/MainViewController.h"
#include "app/shell/view/advert/ProjectAdvertisementPageViewController.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/framework/ImageCache.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/TouchSimulator.h"
#include "tests/app/shell/view/notice/NoticeFixture.h"
#include "tests/support/Shots.h"

using pf::net::StubAnswer;

namespace {

// The list request of project 37, the id that the records below carry too.
constexpr const char* kList = "/v1/37/projecttemplatesplash/getlist";

// The picture name becomes part of the address. cachePicture builds the same address from the same
// name, so a record finds its cached picture when both are given one name.
pf::Value record(std::int64_t id, std::int64_t level, const std::string& link, const std::string& picture) {
    return pf::Value::object({{"Id", id}, {"ProjectId", 37}, {"Level", level}, {"Url", link},
                              {"PicUrl", "http://pics.example/" + picture + ".png"}});
}

class Advertisement : public notice_test::NoticeFixture {
protected:
    // The base set-up runs first; the main screen's project and learner answers are ready before a
    // test opens the page, since some tests hand over at once.
    void SetUp() override {
        NoticeFixture::SetUp();
        pf::UserDefaults::standard().set("userProtocolReaded", pf::Value(true));
        answerProject("37");
        answerLearner("learner");
    }
    // Writes the records through a model of their own, so the page finds them as a list left by an
    // earlier launch.
    static void store(const pf::ValueList& records) {
        auto model = ZTDataModel::modelWithObserver<ProjectAdvertisementPageModel>(nullptr);
        for (const auto& entry : records) model->resultArray.push_back(pf::fw::fromJson<ProjectAdvertisementPageEntity>(entry));
        model->saveCache();
    }
    // A bundled image stands in for the picture; what matters is that something is cached under
    // the record's address.
    static void cachePicture(const std::string& picture) {
        pf::fw::ImageCache::shared().storeImage(pf::ui::Image::named("nav_back"), "http://pics.example/" + picture + ".png");
    }
    // The study screen lies at the bottom of the stack and the page is pushed without animation.
    // Running the loop until idle means that an immediate hand-over has already happened when this
    // returns.
    std::shared_ptr<ProjectAdvertisementPageViewController> open() {
        nav = show(pf::fw::makeBoard<MyStudyViewController>());
        page = pf::fw::makeBoard<ProjectAdvertisementPageViewController>();
        nav->pushViewController(page, false);
        pf::RunLoop::main().runUntilIdle();
        return page;
    }
    // Each successful cast adds 1, so a second main screen pushed by mistake shows up as 2.
    std::size_t mainScreens() const {
        std::size_t count = 0;
        for (const auto& screen : nav->viewControllers()) count += std::dynamic_pointer_cast<MainViewController>(screen) != nullptr;
        return count;
    }
    void tapPicture() {
        pf::ui::tap(*page->picButton);
        pf::RunLoop::main().runUntilIdle();
    }
    std::shared_ptr<pf::ui::NavigationController> nav;
    std::shared_ptr<ProjectAdvertisementPageViewController> page;
};

TEST_F(Advertisement, NothingCachedHandsOverAtOnceAndStoresTheList) {
    http->on("POST", kList, StubAnswer::envelope(pf::Value::list({record(1, 2, "https://a.example/", "spring")})));
    open();
    EXPECT_EQ(mainScreens(), 1u);
    EXPECT_EQ(page->timer, nullptr);
    pass(1.0);
    // A new model reads the list back from the cache, which shows that it was stored even though
    // the page had already handed over.
    auto stored = ZTDataModel::modelWithObserver<ProjectAdvertisementPageModel>(nullptr);
    stored->loadCache();
    EXPECT_EQ(stored->resultArray.size(), 1u);
}

TEST_F(Advertisement, AStoredListWithoutItsPictureFetchesItForLater) {
    // The list request gets no answer, so the picture's address can come only from the stored
    // record.
    http->on("POST", kList, StubAnswer::silence());
    // The body is not an image, which does not matter here: the test counts the request and needs
    // no picture.
    http->on("GET", "/spring.png", StubAnswer::text("not a picture"));
    store({record(1, 2, "https://a.example/", "spring")});
    open();
    EXPECT_EQ(mainScreens(), 1u);
    EXPECT_EQ(page->picImageView->address(), "http://pics.example/spring.png");
    pass(0.2);
    EXPECT_EQ(http->count("/spring.png", "GET"), 1u);
}

TEST_F(Advertisement, ACachedPictureCountsDownAndHandsOverOnTheFourthTick) {
    http->on("POST", kList, StubAnswer::silence());
    store({record(1, 2, "https://a.example/", "spring")});
    cachePicture("spring");
    open();
    EXPECT_TRUE(pf::ui::Application::shared().statusBar().hidden);
    EXPECT_TRUE(page->navigationView()->hidden());
    // The count starts at 3 and the ticks show 2, 1 and 0, each with the page still in place. The
    // fourth tick hands over, so the picture stays for four seconds and not three.
    EXPECT_EQ(page->secText->text(), "3");
    EXPECT_EQ(page->secButton->currentTitle(), "   跳过");
    EXPECT_DOUBLE_EQ(page->secButton->frame().maxX(), page->view()->bounds().size.width - 10);
    tc::test::shot(*window, "advertisement");
    for (const char* digit : {"2", "1", "0"}) {
        pass(1.0);
        EXPECT_EQ(page->secText->text(), digit);
        EXPECT_EQ(mainScreens(), 0u);
    }
    pass(1.0);
    EXPECT_EQ(mainScreens(), 1u);
    // Three more ticks' worth of time must not push another main screen.
    pass(3.0);
    EXPECT_EQ(mainScreens(), 1u);
}

TEST_F(Advertisement, SkippingHandsOverExactlyOnce) {
    http->on("POST", kList, StubAnswer::silence());
    store({record(1, 2, "https://a.example/", "spring")});
    cachePicture("spring");
    open();
    // One tick passes first, so the button is pressed in the middle of a running countdown.
    pass(1.0);
    pf::ui::tap(*page->secButton);
    pass(0.5);
    EXPECT_EQ(mainScreens(), 1u);
    // Three ticks were left when the button was pressed; five seconds is longer than they would
    // take.
    pass(5.0);
    EXPECT_EQ(mainScreens(), 1u) << "the countdown cannot push a second one";
}

TEST_F(Advertisement, ThePictureIsTheFirstStoredRecordAtOrAboveLevelZero) {
    struct Case {
        pf::ValueList records;
        std::string shown;
    };
    // In the first case the leading record has level -1 and is passed over. In the second both
    // levels qualify and the earlier record wins, although the later one has the higher level.
    const std::vector<Case> cases{{{record(1, -1, "", "never"), record(2, 2, "", "two")}, "two"},
                                  {{record(1, 2, "", "two"), record(2, 5, "", "five")}, "two"}};
    for (const auto& c : cases) {
        http->on("POST", kList, StubAnswer::silence());
        store(c.records);
        // All three pictures are cached in both cases, so the choice rests on the records and not
        // on which picture happens to be available.
        for (const char* picture : {"never", "two", "five"}) cachePicture(picture);
        open();
        EXPECT_EQ(page->shownRecordAddress(), "http://pics.example/" + c.shown + ".png");
        // Takes the page off the window before the next case opens its own.
        window->setRootViewController(nullptr);
        pass();
    }
}

TEST_F(Advertisement, ATapOpensTheShownRecordsLinkOnlyAfterAnAnswer) {
    // The shown record is neither the first nor the highest in the answer, so picking by position
    // or level would open a wrong link. The delay of 1.5 seconds leaves room for a tap before the
    // answer.
    http->on("POST", kList,
             StubAnswer::envelope(pf::Value::list({record(3, 1, "https://one.example/", "one"), record(1, 2, "https://a.example/", "spring"),
                                                   record(2, 5, "https://other.example/", "autumn")}))
                 .after(1.5));
    store({record(1, 2, "https://a.example/", "spring")});
    cachePicture("spring");
    open();
    tapPicture();
    EXPECT_TRUE(pf::ui::Application::shared().openedURLs().empty()) << "no link before an answer";
    // Past the answer at 1.5 seconds but well before the hand-over at the fourth tick, so the
    // picture can still be tapped.
    pass(1.7);
    tapPicture();
    EXPECT_EQ(pf::ui::Application::shared().openedURLs(), (std::vector<std::string>{"https://a.example/"}))
        << "the shown picture's link, not the higher record's";
}

TEST_F(Advertisement, OnlyWebLinksOpen) {
    // Stored list and answer carry the same link, and the answer has time to arrive before the
    // tap. The link is therefore refused for its scheme, not for want of an answer.
    http->on("POST", kList, StubAnswer::envelope(pf::Value::list({record(1, 2, "javascript:alert(1)", "spring")})));
    store({record(1, 2, "javascript:alert(1)", "spring")});
    cachePicture("spring");
    open();
    pass(0.5);
    tapPicture();
    EXPECT_TRUE(pf::ui::Application::shared().openedURLs().empty());
}

}  // namespace
