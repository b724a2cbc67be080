// The player's hand-in, its files by quality, the address forms and the fallback through them.
#include <gtest/gtest.h>

#include "tests/app/player/screen/PlayerScreenSupport.h"

using namespace player_test;

namespace {

// Some tests call the screen's methods on a bare VLCMovieViewCtrl::create(), where no engine is
// needed. Those that watch the engine go through open() and then use player.
class PlayerFilesTest : public PlayerFixture {};

TEST_F(PlayerFilesTest, TheHandInFillsEveryFieldAndStartsAtTheFirstAddress) {
    auto screen = VLCMovieViewCtrl::create();
    // The switch count is reached through the class and not through one screen. It is seeded with
    // 3, as curUrlIndex_ is with 1 below, because a value already at 0 would pass even if
    // setPlayInfo left it alone.
    VLCMovieViewCtrl::addressSwitchCount() = 3;
    Value info = playInfo(Value::list({file(2, "lesson.mp4", {"http://a/x", "http://b/y"})}));
    info.set("imgFileDir", Value("http://img/1.jpg"));
    info.set("synFileArr", Value::list({Value::object({{"Duration", 2}, {"PageNumber", 1}})}));
    info.set("questionInfoArr", Value::list({Value::object({{"QuestionInTime", 1}, {"QuestionIds", Value::list({Value(9)})}})}));
    info.set("answerArr", Value::list({Value::object({{"QuestionId", 9}})}));
    info.set("catalogTitle", Value("第一章"));
    screen->curUrlIndex_ = 1;
    screen->setPlayInfo(info);
    EXPECT_EQ(screen->videoId, "5001");
    EXPECT_EQ(screen->fileTitle, "第一课");
    EXPECT_EQ(screen->courseId, 7);
    EXPECT_EQ(screen->catalogId, 11);
    EXPECT_EQ(screen->unitId, 3);
    EXPECT_EQ(screen->serialId, "S1");
    EXPECT_EQ(screen->imgFileDir, "http://img/1.jpg");
    EXPECT_EQ(screen->synFileArr.size(), 1u);
    EXPECT_EQ(screen->questionInfoArr.size(), 1u);
    EXPECT_EQ(screen->answerArr.size(), 1u);
    EXPECT_EQ(screen->catalogTitle, "第一章");
    EXPECT_EQ(screen->urlArr, (std::vector<std::string>{"http://a/x", "http://b/y"}));
    EXPECT_EQ(screen->fileName, "lesson.mp4");
    EXPECT_EQ(screen->curUrlIndex(), 0u);
    EXPECT_EQ(VLCMovieViewCtrl::addressSwitchCount(), 0);
}

// One row of the quality table. preferred is the configured quality, labels are the options
// expected in their order, and chosen is the quality the screen ends on, which can differ from
// preferred.
struct FileCase {
    const char* name;
    std::vector<Value> files;
    std::int64_t preferred;
    std::vector<std::string> labels;
    std::int64_t chosen;
};

class FileListTest : public PlayerFixture, public ::testing::WithParamInterface<FileCase> {};

TEST_P(FileListTest, LabelsAndChoosesTheQuality) {
    AppConfig::shareInstance().configuredVideoQuality = Value(GetParam().preferred);
    auto screen = VLCMovieViewCtrl::create();
    screen->setMovieFileArray(GetParam().files);
    EXPECT_EQ(screen->qualityArr(), GetParam().labels);
    EXPECT_EQ(screen->curMovieQuality(), GetParam().chosen);
}

// The labels follow the quality number and not the order of the files: 4, 3, 1, 0 gives the labels
// of 0, 1, 3, 4. Five known qualities yield four labels, the one for 4 being left out. A preferred
// 3 is kept when a file has it, a preferred 2 without a file ends on 0, and a file of quality 7
// gives no label and the choice 4.
INSTANTIATE_TEST_SUITE_P(
    Files, FileListTest,
    ::testing::Values(
        FileCase{"PreferredMissing", {file(4, "a.mp4", {"h"}), file(3, "b.mp4", {"h"}), file(1, "c.mp4", {"h"}), file(0, "d.mp4", {"h"})},
                 2, {"超清", "高清", "流畅", "极速"}, 0},
        FileCase{"FiveOnlyFourListed", {file(0, "e.mp4", {"h"}), file(1, "d.mp4", {"h"}), file(2, "c.mp4", {"h"}), file(3, "b.mp4", {"h"}), file(4, "a.mp4", {"h"})},
                 0, {"超清", "高清", "标清", "流畅"}, 1},
        FileCase{"PreferredFound", {file(1, "c.mp4", {"h"}), file(3, "b.mp4", {"h"})}, 3, {"高清", "流畅"}, 3},
        FileCase{"NoKnownQuality", {file(7, "x.mp4", {"h"})}, 2, {}, 4}),
    [](const auto& info) { return std::string(info.param.name); });

// b.mp4 and c.mp4 share quality 2, so the first name stays and gathers both addresses. At quality
// 0 the mp3 stays when paired with an mp4 but gives way to a flv. With files for 0 and 2 the
// disabled list is 1 and 3; quality 4 has no file either and is still not listed.
TEST_F(PlayerFilesTest, AudioAndVideoOfOneQualityAreFilteredAndEqualQualitiesMerged) {
    auto screen = VLCMovieViewCtrl::create();
    screen->setMovieFileArray({file(0, "a.mp3", {"h1"}), file(0, "a.mp4", {"h2"}), file(2, "b.mp4", {"h3"}),
                               file(2, "c.mp4", {"h4"})});
    ASSERT_EQ(screen->fileArray.size(), 2u);
    EXPECT_EQ(screen->fileArray[0].get("FileName")->toText(), "b.mp4");
    EXPECT_EQ(screen->fileArray[0].get("Urls")->listValue()->size(), 2u);
    EXPECT_EQ(screen->fileArray[1].get("FileName")->toText(), "a.mp3");

    auto other = VLCMovieViewCtrl::create();
    other->setMovieFileArray({file(0, "a.mp3", {"h1"}), file(0, "a.flv", {"h2"})});
    ASSERT_EQ(other->fileArray.size(), 1u);
    EXPECT_EQ(other->fileArray[0].get("FileName")->toText(), "a.flv");
    // Every listed option has a file: the unavailable qualities are the ones no file has.
    EXPECT_EQ(screen->getQualityDisableArray(), (std::vector<std::int64_t>{1, 3}));
}

TEST_F(PlayerFilesTest, TheAddressIsBuiltFromHostAndNameOrUsedWhole) {
    auto screen = VLCMovieViewCtrl::create();
    screen->fileName = "lesson.mp4";
    // The first two entries differ by the closing slash, and both must join to the file name with
    // a single one. The last two already end in a file, so fileName is not appended. The local
    // path keeps its space here; the escaping is checked on formatAvailableLocalPath below.
    screen->urlArr = {"http://h/media", "http://h/media/", "http://h/other/full.mp4", "/data/My Download/v.mp4"};
    const std::vector<std::string> expected{"http://h/media/lesson.mp4", "http://h/media/lesson.mp4",
                                            "http://h/other/full.mp4", "/data/My Download/v.mp4"};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        screen->curUrlIndex_ = i;
        EXPECT_EQ(screen->getVideoUrl(), expected[i]);
    }
    // Index 4 is one past the last of the four addresses and yields no value instead of a read
    // beyond the list.
    screen->curUrlIndex_ = 4;
    EXPECT_EQ(screen->getVideoUrl(), std::nullopt);
    EXPECT_EQ(VLCMovieViewCtrl::formatAvailableLocalPath("/data/v.mp4"), "file://localhost/data/v.mp4");
    EXPECT_EQ(VLCMovieViewCtrl::formatAvailableLocalPath("/data/My Download/v.mp4"),
              "file://localhost/data/My%20Download/v.mp4");
}

// The first error moves the index from 0 to 1 and opens the second host with the same file name.
// The second error finds no address left, so the play button takes the replay form and the switch
// count is back at 0.
TEST_F(PlayerFilesTest, AFailingAddressFallsBackToTheNextAndTheLastFailureIsShown) {
    open(playInfo(Value::list({file(2, "lesson.mp4", {"http://one/a", "http://two/a"})})));
    EXPECT_EQ(engine().media()->location, "http://one/a/lesson.mp4");
    engine().tellState(PlayerState::Error);
    settle();
    EXPECT_EQ(player->curUrlIndex(), 1u);
    EXPECT_EQ(engine().media()->location, "http://two/a/lesson.mp4");
    engine().tellState(PlayerState::Error);
    settle();
    EXPECT_EQ(player->playBtn->tag, VLCMovieViewCtrl::kReplayTag);
    EXPECT_EQ(VLCMovieViewCtrl::addressSwitchCount(), 0);
}

TEST_F(PlayerFilesTest, AnAddressOutsideHttpOrTheDataFolderIsNeverOpened) {
    open(playInfo(Value::list({file(2, "x.mp4", {"ftp://one/a", "/etc/videos/", "http://two/a"})})));
    settle(0.3);
    EXPECT_EQ(engine().media()->location, "http://two/a/x.mp4");
    // The final location alone would not show whether the ftp address was handed to the engine on
    // the way, so each recorded call is searched.
    for (const auto& call : engine().calls()) EXPECT_EQ(call.find("ftp"), std::string::npos) << call;
}

TEST_F(PlayerFilesTest, NoAddressLeftLeavesTheScreenWithBothNotifications) {
    open(playInfo(Value::list({})));
    EXPECT_EQ(commands(), (std::vector<std::string>{"popResourceCtrl"}));
    // Other notifications may be recorded as well, so the list is scanned for this one name
    // instead of being compared whole.
    bool progress = false;
    for (const auto& posted : pf::NotificationCenter::defaultCenter().recorded())
        progress = progress || posted.name == VLCMovieViewCtrl::kCourseProcessChange;
    EXPECT_TRUE(progress);
}

TEST_F(PlayerFilesTest, AnAudioFileShowsTheBackgroundPicture) {
    open(playInfo(Value::list({file(0, "talk.mp3", {"http://h/a"})})));
    auto pictures = player->movieView->subviews();
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures.front()->frame(), player->movieView->bounds());
}

// On a reused screen the next video's first address cannot be opened: the error is taken once,
// and its second address plays.
TEST_F(PlayerFilesTest, TheNextVideoSkipsAnUnopenableAddressOnce) {
    open();
    Value next = nextVideoInfo();
    next.set("Files", Value::list({file(2, "other.mp4", {"ftp://one/b", "http://two/b"})}));
    openNextVideo(next);
    // Index 1 shows that the error was taken once: a second count would run past the two addresses
    // and end in the replay form, which the last check rules out.
    EXPECT_EQ(player->curUrlIndex(), 1u);
    EXPECT_EQ(engine().media()->location, "http://two/b/other.mp4");
    EXPECT_EQ(engine().state(), PlayerState::Playing);
    EXPECT_NE(player->playBtn->tag, VLCMovieViewCtrl::kReplayTag);
}

TEST_F(PlayerFilesTest, AHandInWithoutFilesKeepsNoAddressOfTheVideoBefore) {
    open();
    Value next = nextVideoInfo();
    next.set("Files", Value::list({}));
    // The hand-in is called directly, without opening the video, so what remains in urlArr is its
    // work alone. An old address left there would let getVideoUrl return a file of the previous
    // video.
    player->setPlayInfo(next);
    EXPECT_TRUE(player->urlArr.empty());
    EXPECT_EQ(player->getVideoUrl(), std::nullopt);
}

}  // namespace
