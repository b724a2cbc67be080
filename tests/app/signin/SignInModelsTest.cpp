// The date record and the two single-page sign-in requests: the day and month comparisons across
// month and year ends, the requests' paths and parameters, one outstanding request, the stamp kept
// with the stored copy, the stored status counting on its day and the stored dates in their
// month, stores apart per account (and for the status per project), an answer without "Data",
// a failed request leaving record and store, and debug lines without the token.
#include <gtest/gtest.h>

#include "app/signin/model/MyDate.h"
#include "platform/foundation/Log.h"
#include "platform/framework/Model.h"
#include "tests/app/signin/SignInTestSupport.h"

using namespace signin_test;

namespace {

// Two moments as local() gives them, with the answers wanted from ymdEqual() and ymEqual(). The
// name is free text with spaces because it is printed on a failure and not used as a test name.
struct DatePair {
    const char* name;
    double a, b;
    bool sameDay, sameMonth;
};

class MyDateComparisons : public ::testing::TestWithParam<DatePair> {};

TEST_P(MyDateComparisons, CompareByTheirDayAndMonth) {
    const auto& pair = GetParam();
    const auto a = MyDate::initWithDate(pf::Date{pair.a});
    const auto b = MyDate::initWithDate(pf::Date{pair.b});
    EXPECT_EQ(a.ymdEqual(b), pair.sameDay) << pair.name;
    EXPECT_EQ(a.ymEqual(b), pair.sameMonth) << pair.name;
}

// The pairs lie where a shortcut would go wrong. Two minutes across New Year change day, month and
// year; 1 and 30 April share the month but not the day; and 20 May of two years shows that the
// year must be compared as well.
INSTANTIATE_TEST_SUITE_P(
    Pairs, MyDateComparisons,
    ::testing::Values(DatePair{"one day, morning and night", local(2026, 5, 20, 0, 0, 1), local(2026, 5, 20, 23, 59, 59), true, true},
                      DatePair{"31 January and 1 February", local(2026, 1, 31), local(2026, 2, 1), false, false},
                      DatePair{"1 and 30 April", local(2026, 4, 1), local(2026, 4, 30), false, true},
                      DatePair{"31 December and 1 January", local(2025, 12, 31, 23, 59), local(2026, 1, 1, 0, 1), false, false},
                      DatePair{"the same day of two years", local(2025, 5, 20), local(2026, 5, 20), false, false}));

// A default record stands for no date at all. The weekday counts from Sunday as 1, which makes a
// Wednesday 4.
TEST(MyDate, APlainRecordIsAllZeroAndEqualsNoRealDate) {
    const MyDate empty;
    EXPECT_EQ(empty.year + empty.month + empty.day + empty.week, 0);
    const auto real = MyDate::initWithDate(pf::Date{local(2026, 5, 20)});
    EXPECT_EQ(real.week, 4) << "a Wednesday";
    EXPECT_FALSE(empty.ymdEqual(real));
    EXPECT_FALSE(empty.ymEqual(real));
}

// isLastDayInMonth() holds the record's day against the length of the wall clock's month. With the
// clock in February 2026, which has 28 days, 28 January passes and day 31 does not.
TEST(MyDate, TheLastDayIsThatOfTheMonthOfTheCall) {
    pf::WallClock::set(local(2026, 2, 10));
    MyDate record = MyDate::initWithDate(pf::Date{local(2026, 1, 28)});
    EXPECT_TRUE(record.isLastDayInMonth()) << "28 is February's last day, whatever the record's own month";
    record.setDay(31);
    EXPECT_FALSE(record.isLastDayInMonth());
    // This is a plain TEST with no fixture behind it, so it hands the clock back itself; otherwise
    // later tests that set no time would run in February 2026.
    pf::WallClock::useSystem();
}

class SignInModels : public SignInFixture {
protected:
    // The model gets no observer, so nobody is told of an answer: the tests let time run with
    // settle() and then read the model's fields.
    template <class M>
    std::shared_ptr<M> model() {
        return pf::fw::Model::modelWithObserver<M>(nullptr);
    }
};

// For the dates the test also waits until nothing is in flight. For the status it looks at the
// sent token alone, whatever the answer.
TEST_F(SignInModels, TheCheckDatesGoWithTheTokenAndTerminalType) {
    stub->on("POST", kDates, StubAnswer::envelope(checkDates({3})));
    auto dates = model<GetcheckdatesModel>();
    dates->firstPage();
    settle(2);
    ASSERT_EQ(stub->count(kDates), 1u);
    EXPECT_EQ(stub->last(kDates).formValue("accessToken"), "tok");
    EXPECT_EQ(stub->last(kDates).formValue("terminalType"), "2");
    EXPECT_EQ(stub->inFlightCount(), 0u);
    auto status = model<IsSignInModel>();
    status->firstPage();
    settle(2);
    EXPECT_EQ(stub->last(kStatus).formValue("accessToken"), "tok");
}

// The stub never answers, so the first request would stay in flight for good if the second did not
// cancel it. count() has both sends, inFlightCount() just the one still open.
TEST_F(SignInModels, TwoSendsLeaveOneRequestOutstanding) {
    stub->on("POST", kDates, StubAnswer::silence());
    auto dates = model<GetcheckdatesModel>();
    dates->firstPage();
    settle();
    dates->firstPage();
    settle();
    EXPECT_EQ(stub->count(kDates), 2u);
    EXPECT_EQ(stub->inFlightCount(), 1u) << "the first was cancelled";
}

// The stamp is the time of the answer, and loading must bring it back unchanged instead of
// stamping the record anew. The month is compared, not the age: 30 days later on 31 May the record
// still counts, one second into June it does not.
TEST_F(SignInModels, TheStoredDatesKeepTheirStampAndCountOnlyInTheirMonth) {
    stub->on("POST", kDates, StubAnswer::envelope(checkDates({1, "2"})));
    setNow(local(2026, 5, 1, 8));
    auto dates = model<GetcheckdatesModel>();
    dates->firstPage();
    settle();
    ASSERT_TRUE(dates->checkdatesInfo);
    EXPECT_DOUBLE_EQ(dates->checkdatesInfo->date.value_or(0), local(2026, 5, 1, 8));
    setNow(local(2026, 5, 31, 23));
    auto later = model<GetcheckdatesModel>();
    later->loadCache();
    ASSERT_TRUE(later->checkdatesInfo) << "the 1st's record still counts on the 31st";
    EXPECT_DOUBLE_EQ(later->checkdatesInfo->date.value_or(0), local(2026, 5, 1, 8));
    EXPECT_EQ(later->checkdatesInfo->CheckDate->size(), 2u);
    setNow(local(2026, 6, 1, 0, 0, 1));
    // The model still holds May's record from the load before, so loadCache() has to empty it and
    // not just skip the outdated copy.
    later->loadCache();
    EXPECT_FALSE(later->checkdatesInfo) << "last month's record is dropped";
}

TEST_F(SignInModels, AStoredSignedInStatusCountsOnlyOnItsDay) {
    stub->on("POST", kStatus, StubAnswer::envelope(Value::object({{"HasChecked", 1}})));
    setNow(local(2026, 5, 20, 0, 5));
    auto status = model<IsSignInModel>();
    status->firstPage();
    settle();
    setNow(local(2026, 5, 20, 23, 55));
    status->loadCache();
    ASSERT_TRUE(status->signInInfo);
    EXPECT_TRUE(status->signInInfo->hasChecked());
    // Six minutes after the last check the calendar day has changed, and that alone decides.
    // Unlike the outdated dates, the record itself stays, and hasChecked() turns false.
    setNow(local(2026, 5, 21, 0, 1));
    status->loadCache();
    EXPECT_FALSE(status->signInInfo->hasChecked()) << "yesterday's sign-in";
}

// Both records are stored under the first account. The dates are then found again under project
// 52, so when they are missing after the second signIn(), the account alone accounts for it.
TEST_F(SignInModels, StoresStayApartPerAccountAndTheStatusPerProject) {
    stub->on("POST", kDates, StubAnswer::envelope(checkDates({4})));
    stub->on("POST", kStatus, StubAnswer::envelope(Value::object({{"HasChecked", true}})));
    auto sentDates = model<GetcheckdatesModel>();
    auto sentStatus = model<IsSignInModel>();
    sentDates->firstPage();
    sentStatus->firstPage();
    settle();
    AppConfig::shareInstance().setProjectId("52");
    auto dates = model<GetcheckdatesModel>();
    dates->loadCache();
    EXPECT_TRUE(dates->checkdatesInfo) << "one record per account for every project";
    auto status = model<IsSignInModel>();
    status->loadCache();
    EXPECT_FALSE(status->signInInfo) << "the status is the project's own";
    AppConfig::shareInstance().setProjectId("37");
    signIn("wang", "tok2");
    dates->loadCache();
    status->loadCache();
    EXPECT_FALSE(dates->checkdatesInfo);
    EXPECT_FALSE(status->signInInfo);
}

// The second answer succeeds but has no "Data". It clears the record in memory and must not be
// saved over the stored copy, which is why loadCache() brings the 7 back.
TEST_F(SignInModels, AnAnswerWithoutDataEmptiesTheRecordAndLeavesTheStore) {
    stub->onSequence("POST", kDates, {StubAnswer::envelope(checkDates({7})), StubAnswer::json(Value::object({{"Code", 0}, {"Message", ""}}))});
    auto dates = model<GetcheckdatesModel>();
    dates->firstPage();
    settle();
    dates->firstPage();
    settle();
    EXPECT_FALSE(dates->checkdatesInfo);
    dates->loadCache();
    ASSERT_TRUE(dates->checkdatesInfo);
    EXPECT_EQ((*dates->checkdatesInfo->CheckDate)[0].value()->toInt(), 7);
}

// The first answer fills record and store, the second request fails. The record is compared with
// the one held before the failure, and loadCache() then shows that the store still has the first
// answer.
TEST_F(SignInModels, AFailedRequestLeavesRecordAndStoreAsTheyWere) {
    stub->onSequence("POST", kStatus, {StubAnswer::envelope(Value::object({{"HasChecked", 1}})), StubAnswer::failure()});
    auto status = model<IsSignInModel>();
    status->firstPage();
    settle();
    const auto before = status->signInInfo;
    status->firstPage();
    settle();
    EXPECT_EQ(status->signInInfo, before);
    status->loadCache();
    ASSERT_TRUE(status->signInInfo);
    EXPECT_TRUE(status->signInInfo->hasChecked());
}

TEST_F(SignInModels, TheDebugLinesNameTheModelAndNeverCarryTheToken) {
    ZAVIRO::setAccessToken(std::string("secret-token-4711"), std::string("r"), std::string("0"), std::string("7200"),
                           std::string("1"));
    stub->on("POST", kDates, StubAnswer::failure());
    // The capture has to exist before the request is sent, or the lines written on sending would
    // be missed.
    pf::DebugSinkCapture capture;
    auto dates = model<GetcheckdatesModel>();
    dates->firstPage();
    settle();
    std::string all;
    // Joining the lines lets one search cover the whole output and prints it in full on a failure.
    for (const auto& line : capture.lines()) all += line + "\n";
    EXPECT_NE(all.find("[model/Sigin/GetcheckdatesModel"), std::string::npos) << all;
    EXPECT_NE(all.find("GetcheckdatesModel.ApiRoutine.failed  >  GetcheckdatesInfoData"), std::string::npos) << all;
    // The parameter's name must be there, so the missing token in the next check cannot come from
    // a request that was never written.
    EXPECT_NE(all.find("accessToken"), std::string::npos) << "the request is written";
    EXPECT_EQ(all.find("secret-token-4711"), std::string::npos) << all;
}

}  // namespace
