// The two views of a video record: the download address list by quality and host, and the play
// information map.
#include <gtest/gtest.h>

#include "app/player/model/CVideoData.h"
#include "platform/net/Reachability.h"
#include "tests/app/player/VideoTestSupport.h"

using namespace video_test;
using Addresses = std::vector<std::string>;

namespace {

// Builds video records by hand and checks the address list and the play map derived from them. The
// address list combines every file with every host, ordered by quality around a preferred one that
// the caller passes or the network decides. Asking for it also sorts the record's own file list,
// so a later reader sees the new order. The play map depends only on which fields are present.
pf::fw::Object file(std::int64_t quality, const char* name, Value hosts) {
    return Value::object({{"Quality", quality}, {"FileName", name}, {"Urls", std::move(hosts)}});
}

// The files are listed as 3, 1, 2, so neither the given order nor its reverse can pass for a
// sorted one. All three share the same hosts.
std::shared_ptr<CVideoData> record(Value hosts) {
    auto data = std::make_shared<CVideoData>();
    data->Files = pf::fw::ObjectList{file(3, "v3.mp4", hosts), file(1, "v1.mp4", hosts), file(2, "v2.mp4", hosts)};
    return data;
}

// Reads the qualities in the list's current order, to show what a call has done to it. The record
// must have a file list, as it is dereferenced unchecked.
std::vector<std::int64_t> qualities(const CVideoData& data) {
    std::vector<std::int64_t> out;
    for (const auto& f : *data.Files) out.push_back(f.value()->get("Quality")->toInt());
    return out;
}

struct DownloadCase {
    const char* name;
    Value hosts;
    std::int64_t preferred;
    Addresses expected;
};

class DownloadAddressTest : public VideoFixture, public ::testing::WithParamInterface<DownloadCase> {};

// The second check shows that the sort happens in the record itself, and that it does so even when
// no file has the preferred quality or there are no hosts.
TEST_P(DownloadAddressTest, ThePreferredQualityLeadsThenTheOthersFromTheLowestUp) {
    auto data = record(GetParam().hosts);
    EXPECT_EQ(data->getDownloadUrlArr(GetParam().preferred), GetParam().expected);
    EXPECT_EQ(qualities(*data), (std::vector<std::int64_t>{1, 2, 3}));
}

// With 2 preferred, its file leads with the hosts reversed, h2 before h1, as if each address were
// put in front of the last; qualities 1 and 3 follow with the hosts in order. Preferring the
// absent 4 gives plain ascending order. A host gets one slash before the file name whether or not
// it ends in one. A host that already names a file is used unchanged and so appears three times,
// once per quality, while the dots of a bare host name do not count as a file.
INSTANTIATE_TEST_SUITE_P(
    Qualities, DownloadAddressTest,
    ::testing::Values(
        DownloadCase{"preferredTwo", Value::list({"http://h1/v", "http://h2/v/"}), 2,
                     {"http://h2/v/v2.mp4", "http://h1/v/v2.mp4", "http://h1/v/v1.mp4", "http://h2/v/v1.mp4",
                      "http://h1/v/v3.mp4", "http://h2/v/v3.mp4"}},
        DownloadCase{"noFileOfThePreferredQuality", Value::list({"http://h1/v", "http://h2/v/"}), 4,
                     {"http://h1/v/v1.mp4", "http://h2/v/v1.mp4", "http://h1/v/v2.mp4", "http://h2/v/v2.mp4",
                      "http://h1/v/v3.mp4", "http://h2/v/v3.mp4"}},
        DownloadCase{"aHostNamingAFileIsTakenWhole", Value::list({"http://h1/only.mp4", "http://h2.example.com"}), 1,
                     {"http://h2.example.com/v1.mp4", "http://h1/only.mp4", "http://h1/only.mp4",
                      "http://h2.example.com/v2.mp4", "http://h1/only.mp4", "http://h2.example.com/v3.mp4"}},
        DownloadCase{"noHosts", Value::list({}), 1, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The sort is stable: b.mp4 stays before a.mp4 because it came first, not by name. An empty list
// gives no addresses, yet still counts as present and puts an empty Files entry in the play map.
TEST_F(VideoFixture, EqualQualitiesKeepTheirOrderAndNoFilesGiveNoAddresses) {
    auto data = std::make_shared<CVideoData>();
    const Value hosts = Value::list({"http://h/"});
    data->Files = pf::fw::ObjectList{file(2, "b.mp4", hosts), file(1, "x.mp4", hosts), file(2, "a.mp4", hosts)};
    EXPECT_EQ(data->getDownloadUrlArr(1), (Addresses{"http://h/x.mp4", "http://h/b.mp4", "http://h/a.mp4"}));
    data->Files = pf::fw::ObjectList{};
    EXPECT_TRUE(data->getDownloadUrlArr(1).empty());
    EXPECT_EQ(data->getVideoPlayInfo(), Value::object({{"Files", Value::list({})}}));
}

// Without an argument the quality is chosen at each call. Off WiFi the configured 2 is ignored and
// quality 1 leads; back on WiFi the same record leads with 2.
TEST_F(VideoFixture, OffWiFiThePreferredQualityIsOne) {
    AppConfig::shareInstance().configuredVideoQuality = Value(2);
    pf::net::Reachability::shared().setStatusForTests(pf::net::ReachableViaWWAN);
    auto data = record(Value::list({"http://h/"}));
    EXPECT_EQ(data->getDownloadUrlArr().front(), "http://h/v1.mp4");
    pf::net::Reachability::shared().setStatusForTests(pf::net::ReachableViaWiFi);
    EXPECT_EQ(data->getDownloadUrlArr().front(), "http://h/v2.mp4");
}

// Fields never set leave no key, so a reader must test for a key before using it. Several keys
// differ from their fields: Questions becomes questionInfoArr, LinkDocumentTimeSpan becomes
// synFileArr and videoTitle becomes fileTitle.
TEST_F(VideoFixture, ThePlayMapHoldsOnlyTheKeysOfPresentFields) {
    CVideoData data;
    data.videoId = 5001;
    data.courseId = 101;
    data.SerialId = "VQ-1";
    data.Questions = pf::fw::ObjectList{Value::object({{"QuestionInTime", 1}})};
    data.LinkDocumentTimeSpan = pf::fw::ObjectList{Value::object({{"PageNumber", 1}, {"Duration", 2}})};
    // Compares the whole map, so an extra key for an unset field fails as surely as a missing one.
    EXPECT_EQ(data.getVideoPlayInfo(),
              Value::object({{"videoId", 5001},
                             {"courseId", 101},
                             {"serialId", "VQ-1"},
                             {"questionInfoArr", Value::list({Value::object({{"QuestionInTime", 1}})})},
                             {"synFileArr", Value::list({Value::object({{"PageNumber", 1}, {"Duration", 2}})})}}));
    data.videoTitle = "安全帽";
    data.catalogId = 3;
    data.unitId = 4;
    // An empty list is present, so it must appear as an empty answerArr, while Files, never set
    // here, must stay out.
    data.Answers = pf::fw::ObjectList{};
    const Value info = data.getVideoPlayInfo();
    EXPECT_EQ(info.get("fileTitle")->toText(), "安全帽");
    EXPECT_EQ(info.get("catalogId")->toInt(), 3);
    EXPECT_EQ(info.get("unitId")->toInt(), 4);
    EXPECT_EQ(*info.get("answerArr"), Value::list({}));
    EXPECT_FALSE(info.get("Files"));
}

}  // namespace
