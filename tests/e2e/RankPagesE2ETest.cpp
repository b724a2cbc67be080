// End to end on the loopback devserver: the sample learner's six rank pages show places that
// agree with the rows the server ranks; once the server has stopped, new pages show the stored
// state; the account in no organisation sees dashes on the organisation kinds.
#include <gtest/gtest.h>

#include "app/profile/model/UserInfoModel.h"
#include "app/service/config/AppConfig.h"
#include "app/rank/view/RankDetailViewController.h"
#include "app/rank/view/RankStudyDetailViewController.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/app/rank/RankPagesHost.h"
#include "tests/e2e/QAWindowWorld.h"

namespace {

// Compares what six rank pages show with the rows behind them, first with the server running and
// then from storage alone. Signing in also loads the user record, then openSix builds the pages in
// a fixed order and hosts them together, and the tests address them by that index. Place and rows
// arrive through separate requests, so each is waited for before the two are compared. The texts
// seen online are kept as strings and serve as the expected values for new pages opened after the
// server has stopped.
constexpr std::int64_t kPlan = 9001;

// Reads one property through the row's JSON form. A null row, a missing key and a JSON null all
// give an empty string, so a comparison fails with a readable message instead of crashing.
std::string field(const pf::fw::ActiveObjectPtr& row, const char* name) {
    const pf::Value json = row ? row->toJson() : pf::Value();
    const pf::Value* value = json.get(name);
    return value && !value->isNull() ? value->toText() : std::string();
}

// The place a header shows: "第7名" and the organisations' bare "2" both give "7" and "2".
std::string placeIn(const std::string& rank) {
    // Keeps only the ASCII digits. The bytes of a Chinese character in UTF-8 all lie outside that
    // range, so "第7名" leaves "7" and the placeholder "第--名" leaves an empty string.
    std::string digits;
    for (char c : rank)
        if (c >= '0' && c <= '9') digits += c;
    return digits;
}

class RankPagesE2E : public tc::test::QAWindowWorld {
protected:
    // Loads the user record after signing in and checks that a userId has been stored, so the
    // pages are opened only with the learner's identity in place.
    void signInWithRecord(const std::string& user, const std::string& password) {
        signInAs(user, password);
        auto record = pf::fw::Model::modelWithObserver<UserInfoModel>(nullptr);
        record->firstPage();
        ASSERT_TRUE(waitFor([&] { return record->userInfo != nullptr; }));
        ASSERT_TRUE(pf::UserDefaults::standard().object("userId"));
    }
    // The index decides the kind: 0 to 2 are the study-hour pages with tags 100 to 102, 3 to 5 the
    // plan pages with kinds 0 to 2, so 2 and 5 rank organisations. A second call replaces both the
    // pages and their host.
    std::vector<std::shared_ptr<RankPageController>> openSix() {
        pages = {RankStudyDetailViewController::initWithFrame(rank_test::PagesHost::pageFrame(0), 100),
                 RankStudyDetailViewController::initWithFrame(rank_test::PagesHost::pageFrame(1), 101),
                 RankStudyDetailViewController::initWithFrame(rank_test::PagesHost::pageFrame(2), 102),
                 RankDetailViewController::initWithFrame(rank_test::PagesHost::pageFrame(3), kPlan, 0),
                 RankDetailViewController::initWithFrame(rank_test::PagesHost::pageFrame(4), kPlan, 1),
                 RankDetailViewController::initWithFrame(rank_test::PagesHost::pageFrame(5), kPlan, 2)};
        host = pf::fw::makeBoard<rank_test::PagesHost>();
        window->setRootViewController(host);
        host->hold({pages.begin(), pages.end()});
        return pages;
    }
    // Needs a hidden loading view and at least one row on every page, so it suits only an account
    // for which no list stays empty.
    bool allAnswered() {
        return waitFor([&] {
            for (const auto& page : pages)
                if (!page->loadingView()->hidden() || page->rankList.empty()) return false;
            return true;
        });
    }
    std::vector<std::shared_ptr<RankPageController>> pages;
    std::shared_ptr<rank_test::PagesHost> host;
};

TEST_F(RankPagesE2E, PlacesAgreeWithTheRankedRowsAndTheStoreShowsOnceTheServerIsGone) {
    signInWithRecord("learner", "pw");
    openSix();
    ASSERT_TRUE(allAnswered());
    // Each page's header comes from a request of its own, answered in any order.
    ASSERT_TRUE(waitFor([&] {
        for (const auto& page : pages)
            if (placeIn(page->detailView->rankLab->text()).empty()) return false;
        return true;
    }));
    // Kept as plain strings because the pages they come from are replaced later in the test.
    std::vector<std::string> headers, firstRows;
    for (const auto& page : pages) {
        const std::string place = placeIn(page->detailView->rankLab->text());
        ASSERT_FALSE(place.empty()) << page->rankTag;
        // Places count from 1 and the rows from 0: "第7名" gives 7, which is row 6. The check
        // against the size keeps a place beyond the loaded rows from reading past the end.
        const std::size_t index = std::stoul(place);
        ASSERT_LE(index, page->rankList.size()) << page->rankTag;
        const auto& row = page->rankList[index - 1];
        EXPECT_EQ(field(row, "Index"), place) << page->rankTag;
        // Tags 2 and 102 rank organisations, whose rows carry a DepartmentName where the other
        // kinds carry a UserName.
        const bool organisations = page->rankTag == 2 || page->rankTag == 102;
        if (organisations) EXPECT_EQ(field(row, "DepartmentName"), "培训中心") << page->rankTag;
        else EXPECT_EQ(field(row, "UserName"), "李学员") << page->rankTag;
        // The place and the second label are joined so that one comparison per page covers both
        // later.
        headers.push_back(page->detailView->rankLab->text() + " " + page->detailView->moreLab->text());
        firstRows.push_back(field(page->rankList.front(), "Index") + " " + field(page->rankList.front(), "UserHour"));
    }
    EXPECT_EQ(pages[0]->detailView->passLab->text(), "36.456");
    const std::string project = "/v1/" + AppConfig::shareInstance().projectId.value_or("") + "/studyrank/";
    // Twelve actions: three kinds, each with a place and a list, for study hours and for plans.
    // They are written out because the spelling is not uniform: userplanpersonalindepRank has a
    // capital R and its list action has not.
    for (const char* action : {"personalrank", "personalindeprank", "departmentrank", "personalranklist",
                               "personalindepranklist", "departmentranklist", "userplanpersonalrank",
                               "userplanpersonalindepRank", "userplandepartmentrank", "userplanpersonalranklist",
                               "userplanpersonalindepranklist", "userplandepartmentranklist"}) {
        const auto received = server.receivedAt(project + action);
        ASSERT_FALSE(received.empty()) << action;
        const auto& form = received.front().form;
        // "personalranklist" ends in "list" and must send a pageSize; "personalrank" does not and
        // must send none.
        const bool list = std::string(action).ends_with("list");
        EXPECT_EQ(received.front().formValue("pageSize").has_value(), list) << action;
        EXPECT_FALSE(received.front().formValue("topCount")) << action;
        // The form's order matters: accessToken second to last, version last. With fewer than two
        // fields the unsigned subtraction below would wrap around.
        ASSERT_GE(form.size(), 2u) << action;
        EXPECT_EQ(form[form.size() - 2].first, "accessToken") << action;
        EXPECT_EQ(form.back().first, "version") << action;
    }
    // Row 6 is the seventh place. List hours show two decimals, whereas the header text checked
    // above has three.
    EXPECT_EQ(field(pages[0]->rankList[6], "UserHour"), "36.46");

    server.stop();
    // The old host is let go and new controllers are built, so whatever they show cannot come from
    // the earlier pages' memory.
    window->setRootViewController(nullptr);
    openSix();
    // A fixed run and not a wait, so the requests have time to fail and the checks show that a
    // failure does not wipe the stored state.
    pf::RunLoop::main().runFor(0.5);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // Index i names the same kind in both rounds because openSix builds the pages in the same
        // order each time.
        EXPECT_EQ(pages[i]->detailView->rankLab->text() + " " + pages[i]->detailView->moreLab->text(), headers[i]);
        ASSERT_FALSE(pages[i]->rankList.empty());
        EXPECT_EQ(field(pages[i]->rankList.front(), "Index") + " " + field(pages[i]->rankList.front(), "UserHour"), firstRows[i]);
    }
}

TEST_F(RankPagesE2E, AnAccountInNoOrganisationSeesDashesOnTheOrganisationKinds) {
    signInWithRecord("newcomer", "pw");
    openSix();
    // "第--名" is the header before a place is known, so a different text means that the personal
    // place has arrived.
    ASSERT_TRUE(waitFor([&] { return !pages[0]->rankList.empty() && pages[0]->detailView->rankLab->text() != "第--名"; }));
    // The plan page's place and the organisation page's empty list come with their own answers,
    // which a loaded machine can deliver after the others'.
    ASSERT_TRUE(waitFor([&] {
        return !pages[5]->rankList.empty() && !pages[1]->emptyView()->hidden() &&
               !placeIn(pages[3]->detailView->rankLab->text()).empty();
    }));
    // Gives late answers the chance to overwrite the dashes, which are expected to be still there
    // afterwards.
    pf::RunLoop::main().runFor(0.3);
    // Pages 0 and 3 are left out: they hold the personal ranks, which do not depend on an
    // organisation. In the others a header such as "第--名" has no digits and so gives an empty
    // place.
    for (std::size_t i : {1u, 2u, 4u, 5u}) {
        const auto& header = *pages[i]->detailView;
        EXPECT_EQ(placeIn(header.rankLab->text()), "") << pages[i]->rankTag;
        EXPECT_TRUE(header.moreLab->text() == "--%") << pages[i]->rankTag;
    }
    EXPECT_TRUE(pages[1]->rankList.empty()) << "no learners of an organisation it is not in";
    EXPECT_FALSE(pages[1]->emptyView()->hidden());
    EXPECT_NE(placeIn(pages[3]->detailView->rankLab->text()), "") << "the personal plan rank still has a place";
}

}  // namespace
