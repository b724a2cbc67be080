// The framework's helper set: where it differs from PubFunction, what only it offers, and the two
// list checks with their alerts.
#include "app/screen/util/ZTFunction.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/foundation/DateFormat.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/AlertCenter.h"
#include "tests/support/TestEnv.h"

namespace {

using pf::Value;

TEST(ZTFunctionTest, ClockTextsOfBothHelpers) {
    // 3725 seconds are 1 h, 2 min and 5 s. Without the hours flag PubFunction lets the minutes run
    // past 59, giving 62:05, while ZTFunction switches to hours from 3600 on. Fractions are cut,
    // not rounded, so 3599.9 stays at 59:59, and negative times show as zero.
    struct Case {
        double seconds;
        bool hours;
        const char* pub;
        const char* zt;
    } cases[] = {
        {3725, false, "62:05", "01:02:05"},  // an hour or more always shows hours here
        {3725, true, "01:02:05", "01:02:05"},
        {3600, false, "60:00", "01:00:00"},
        {3599.9, false, "59:59", "59:59"},
        {125, false, "02:05", "02:05"},
        {125, true, "00:02:05", "00:02:05"},
        {-4, false, "00:00", "00:00"},
        {-4, true, "00:00:00", "00:00:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PubFunction::formatTimeInterval(c.seconds, c.hours), c.pub) << c.seconds << " " << c.hours;
        EXPECT_EQ(ZTFunction::formatTimeInterval(c.seconds, c.hours), c.zt) << c.seconds << " " << c.hours;
    }
}

TEST(ZTFunctionTest, DayCountsGoNegativeHere) {
    pf::Locale::setTimeZone("Asia/Shanghai");
    pf::Date march1 = *pf::parseDate("2024-03-01 12:00:00", "yyyy-MM-dd HH:mm:ss");
    pf::Date march4 = *pf::parseDate("2024-03-04 12:00:00", "yyyy-MM-dd HH:mm:ss");
    EXPECT_EQ(ZTFunction::getDayFromDate(march1, march4), 3);
    EXPECT_EQ(ZTFunction::getDayFromDate(march4, march1), -3);
    // For the same three days back PubFunction gives -1, so its negative result is not a day count
    // and the two helpers cannot be swapped.
    EXPECT_EQ(PubFunction::getDayFromDate(march4, march1), -1);
    pf::Locale::resetForTests();
}

TEST(ZTFunctionTest, IdentityNumbersAreNeverJudgedHere) {
    // The samples are 15 digits, 18 digits, and 17 digits with a closing X. ZTFunction answers
    // false to these well-formed numbers too, so its false says nothing about the number.
    for (const char* number : {"110101850101123", "110101198501011234", "11010119850101123X"}) {
        EXPECT_TRUE(PubFunction::isIdCardNo(number)) << number;
        EXPECT_FALSE(ZTFunction::isIdCardNo(number)) << number;
    }
}

TEST(ZTFunctionTest, DeleteFileWritesNoDebugLine) {
    tc::test::TempDir dir;
    std::filesystem::path file = dir.path() / "a.txt";
    std::ofstream(file) << "x";
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(ZTFunction::deleteFile(file.string()));
    // The file is already gone after the first call, so a second delete reports false, as does an
    // absent path.
    EXPECT_FALSE(ZTFunction::deleteFile(file.string()));
    EXPECT_FALSE(ZTFunction::deleteFile(std::nullopt));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(ZTFunctionTest, SharedOperationsAreThePubFunctionOnes) {
    // The number is in milliseconds and is cut to whole seconds. The +0800 suffix does not shift
    // the result.
    EXPECT_EQ(ZTFunction::getLongTimeStr("/Date(1418537600500+0800)/").seconds, 1418537600);
    // 978307200 is 2001-01-01 00:00 UTC in Unix time. The short number 999 yields this date rather
    // than 0 seconds.
    EXPECT_EQ(ZTFunction::getLongTimeStr("/Date(999)/").seconds, 978307200);
    EXPECT_EQ(ZTFunction::formatDataSize(1024), "1.00K");
    // The count is by character: the Chinese character takes three bytes in UTF-8 but adds one.
    EXPECT_EQ(ZTFunction::strCountWord("中a"), 2);
    pf::Locale::setTimeZone("UTC");
    // An absent date means the current time, so the clock is fixed for the next check and then
    // handed back to the system.
    pf::WallClock::set(1704114609);  // 2024-01-01 13:10:09 UTC
    EXPECT_EQ(ZTFunction::DateGetstrFromNSDate(std::nullopt, "yyyy-MM-dd HH:mm:ss"), "2024-01-01 13:10:09");
    pf::WallClock::useSystem();
    pf::Locale::resetForTests();
}

TEST(ZTFunctionTest, AddressSlashesCollapseButSchemesKeepTheirs) {
    // Each pass halves a run of slashes, so eight become four, two and then one. The two slashes
    // after http: or https: survive, even for a second address inside the query, and three after a
    // scheme shrink to two.
    struct Case {
        const char* url;
        const char* adjusted;
    } cases[] = {
        {"http://h.example.com//v1///a", "http://h.example.com/v1/a"},
        {"https://h.example.com//v1//a", "https://h.example.com/v1/a"},
        {"https:///h.example.com/a", "https://h.example.com/a"},
        {"a////////b", "a/b"},  // eight slashes, three passes
        {"plain text", "plain text"},
        {"http://a.example.com/?next=https://b.example.com//x", "http://a.example.com/?next=https://b.example.com/x"},
    };
    for (const Case& c : cases) EXPECT_EQ(ZTFunction::urlAdjust(c.url), c.adjusted) << c.url;
    // The base ends with a slash and the path starts with one; joining them makes a double slash
    // that the adjustment reduces to one.
    EXPECT_EQ(ZTFunction::urlConnectAdjustWithBaseUrl("https://h.example.com/", "/v1/app/getappinfo"),
              "https://h.example.com/v1/app/getappinfo");
}

TEST(ZTFunctionTest, DiskTotalAndDeviceTexts) {
    // Only /var gets an answer, so the results also prove which path is asked about. The three
    // figures act as block size, free blocks and total blocks.
    pf::FileManager::setStatsSourceForTests([](const std::filesystem::path& path) {
        return path == "/var" ? std::optional<pf::FileSystemStats>(pf::FileSystemStats{512, 10, 300})
                              : std::optional<pf::FileSystemStats>();
    });
    EXPECT_EQ(ZTFunction::totalDiskSpaceInBytes(), 512 * 300);
    // 314572800 is 300 x 1024 x 1024, a reserve taken off the free space. The result is not held
    // at zero: 5120 bytes free give -314567680.
    EXPECT_EQ(ZTFunction::freeDiskSpaceInBytes(), 512 * 10 - 314572800);
    pf::FileManager::setStatsSourceForTests([](const std::filesystem::path&) { return std::optional<pf::FileSystemStats>(); });
    EXPECT_EQ(ZTFunction::totalDiskSpaceInBytes(), -1);
    // The failure value -1 passes through the same subtraction, so a failed lookup shows up as
    // -314572801 here, while the total reports plain -1.
    EXPECT_EQ(ZTFunction::freeDiskSpaceInBytes(), -314572801);
    pf::FileManager::setStatsSourceForTests(nullptr);

    pf::Device& device = pf::Device::current();
    device.setSystem("iOS", "9.3");
    device.setModel("iPad", "iPad");
    device.setIdentifier("ID-1");
    // This returns the system version, not the system name "iOS".
    EXPECT_EQ(ZTFunction::getDevicePlatform(), "9.3");
    EXPECT_EQ(ZTFunction::getDeviceType(), "iPad");
    EXPECT_EQ(ZTFunction::getDeviceID(), "ID-1");
    device.resetForTests();
}

class ZTFunctionChecks : public ::testing::Test {
protected:
    void SetUp() override { pf::ui::AlertCenter::shared().resetForTests(); }
    void TearDown() override { pf::ui::AlertCenter::shared().resetForTests(); }
    const std::vector<pf::ui::AlertHistoryEntry>& alerts() { return pf::ui::AlertCenter::shared().history(); }
};

TEST_F(ZTFunctionChecks, ListChecksAnswerAndWarnWhenAsked) {
    using List = std::vector<std::optional<Value>>;
    // The list counts only up to its first absent object, and that number is compared with count.
    // Two present objects against a count of 3 are incomplete, while the fifth row passes with a
    // count of 1 because the empty string after the gap is never looked at. A missing first object
    // and an empty string each have their own message. The number 0 and a single space count as
    // filled.
    struct Case {
        List objects;
        int count;
        bool complete;
        const char* message;
    } cases[] = {
        {{Value("a"), Value("b")}, 3, false, "列表中的对象，有一部分未赋值"},
        {{std::nullopt, Value("b")}, 1, false, "列表中的第一个对象不能为空"},
        {{}, 0, false, "列表中的第一个对象不能为空"},
        {{Value("a"), Value(""), Value("c")}, 3, false, "列表中的对象，有一部的值为空字符"},
        {{Value("a"), std::nullopt, Value("")}, 1, true, nullptr},  // the list ends at the first absent one
        {{Value("a"), Value(0), Value(" ")}, 3, true, nullptr},
    };
    for (const Case& c : cases) {
        pf::ui::AlertCenter::shared().resetForTests();
        // Without the warning flag the answer is the same but no alert may appear, so the history
        // must still be empty for the second call.
        EXPECT_EQ(ZTFunction::notNilEmptyWithMsg(false, c.count, c.objects), c.complete);
        EXPECT_TRUE(alerts().empty());

        EXPECT_EQ(ZTFunction::notNilEmptyWithMsg(true, c.count, c.objects), c.complete);
        if (!c.message) {
            EXPECT_TRUE(alerts().empty());
            continue;
        }
        // This must be an ASSERT, because the lines below index the first alert.
        ASSERT_EQ(alerts().size(), 1u);
        EXPECT_EQ(alerts()[0].title, "错误提示");
        EXPECT_EQ(alerts()[0].message, c.message);
        EXPECT_EQ(alerts()[0].buttonTitles, (std::vector<std::string>{"确定"}));
    }
}

TEST_F(ZTFunctionChecks, EmptyObjectsWarnWithTheirMessage) {
    // The number 0 is empty but the text "0" is not, and neither is the null marker or an empty
    // list. An empty message silences the alert without changing the answer, as the fifth row
    // shows.
    struct Case {
        std::optional<Value> object;
        const char* message;
        bool empty;
        bool alert;
    } cases[] = {
        {Value(0), "请填写数量", true, true},
        {Value("0"), "请填写数量", false, false},
        {Value(""), "请填写名称", true, true},
        {std::nullopt, "请填写名称", true, true},
        {std::nullopt, "", true, false},
        {Value(5), "x", false, false},
        {Value(), "x", false, false},  // the null marker is an object
        {Value::list({}), "x", false, false},
    };
    for (const Case& c : cases) {
        pf::ui::AlertCenter::shared().resetForTests();
        EXPECT_EQ(ZTFunction::isEmptyNilWith(c.object, c.message), c.empty) << pf::describe(c.object);
        ASSERT_EQ(alerts().size(), c.alert ? 1u : 0u) << pf::describe(c.object);
        if (c.alert) {
            EXPECT_EQ(alerts()[0].title, "错误提示");
            // The message is shown with a line break in front, which the list checks do not add.
            EXPECT_EQ(alerts()[0].message, std::string("\n") + c.message);
        }
    }
}

}  // namespace
