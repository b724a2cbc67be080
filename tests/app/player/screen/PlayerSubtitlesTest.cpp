// The video's subtitles on the player screen: the list asked for when the screen appears online,
// its default file under the video, another file picked in the settings, an unreadable one giving
// no line, and a video without subtitles after one with them.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/foundation/SerialQueue.h"
#include "tests/app/player/screen/PlayerScreenSupport.h"

using namespace player_test;

namespace {

// The same string registers the stubbed answer and filters the recorded requests, so a mismatch
// with the player's own path would leave the count at zero.
const char* const kListPath = "/v1/37/course/getvideosubtitle";

// IsDefault goes out as the number 1 or 0, not as a boolean. The order of the records matters too,
// since pick() chooses a file by its position in the list.
Value record(const char* title, bool isDefault, const char* address) {
    return Value::object({{"Title", title}, {"IsDefault", isDefault ? 1 : 0}, {"Url", address}, {"Size", 100},
                          {"StoreObjecctId", 1}});
}

// One item from second 1 to second 4. The end is not part of it, so seconds 2 and 3 show the text
// and second 4 shows nothing.
std::string srt(const char* text) { return std::string("1\n00:00:01,000 --> 00:00:04,000\n") + text + "\n"; }

class PlayerSubtitlesTest : public PlayerFixture {
protected:
    // Serial queues run their work inline here, so no background thread races the checks of the
    // label.
    void SetUp() override {
        PlayerFixture::SetUp();
        pf::SerialQueue::setExecutor(pf::SerialQueue::Executor::Inline);
    }
    // The executor is static state shared by the whole process, so the thread executor has to be
    // put back or later tests would run inline as well.
    void TearDown() override {
        pf::SerialQueue::setExecutor(pf::SerialQueue::Executor::Thread);
        PlayerFixture::TearDown();
    }
    // The server's answers, the video's subtitle list as given.
    void list(pf::ValueList records = {record("中文", false, "http://media/subs/zh.srt"),
                                       record("English", true, "http://media/subs/en.srt")}) {
        answerReports(StubAnswer::envelope(Value::object({{"Result", 1}, {"Multiterminal", 0}})), userVideo(600, 0));
        stub->on("GET", "/subs/zh.srt", StubAnswer::text(srt("中文字幕")));
        stub->on("GET", "/subs/en.srt", StubAnswer::text(srt("English line")));
        // This request succeeds and only its content is unusable, so the case tests the parsing
        // and not a network failure.
        stub->on("GET", "/subs/bad.srt", StubAnswer::text("no subtitles here"));
        // Calling list() again replaces the answer for the same path. Tests rely on this to change
        // the records before the next video opens.
        stub->on("POST", kListPath, StubAnswer::envelope(Value::object({{"Subtitle", Value(std::move(records))}})));
    }
    // Counts over the whole test and is never reset, so an unchanged total after a step means that
    // the step asked for nothing.
    std::size_t listRequests() const {
        return static_cast<std::size_t>(std::count_if(stub->requests().begin(), stub->requests().end(),
                                                      [](const auto& request) { return request.path == kListPath; }));
    }
    // Moves playback first and then reads the label, so a check covers the way from the time
    // change to the screen and not just the store's look-up.
    std::string lineAt(double second) {
        playTo(second);
        return player->subTitleLabel_->text();
    }
    // Calls the picker's delegate method directly instead of tapping a choice, which lets a test
    // pass a row the list does not have. Section 3 is the subtitle row, and `row` is the index of
    // the record. The ASSERT leaves only this helper, so the test goes on after it fails.
    void pick(int row) {
        player->receiveMsc(*player->settingBtn);
        ASSERT_TRUE(player->settingView);
        player->VMOptionSelectView_selectIndexPath(*player->settingView, pf::ui::IndexPath{3, row});
        settle();
    }
};

TEST_F(PlayerSubtitlesTest, TheListArrivesOnAppearanceAndItsDefaultFileShowsUnderTheVideo) {
    list();
    open();
    startPlaying();
    EXPECT_EQ(listRequests(), 1u);
    EXPECT_EQ(stub->last(kListPath).formValue("videoId"), "5001");
    EXPECT_EQ(player->subtitleArr_, (std::vector<std::string>{"中文", "English"}));
    // English is the second record, so its line shows that the default mark decides and not the
    // position.
    EXPECT_EQ(lineAt(2), "English line");
    EXPECT_EQ(lineAt(4), "");
    // Going back from the end of the item to second 3 has to bring the line back.
    EXPECT_EQ(lineAt(3), "English line");
    // Another appearance of the same video asks no more.
    player->loadData();
    settle();
    EXPECT_EQ(listRequests(), 1u);
}

TEST_F(PlayerSubtitlesTest, AnotherFileIsPickedInTheSettingsAndAnUnreadableOneShowsNoLine) {
    // The first record is the default here, so picking rows 1 and 2 changes the file each time.
    list({record("中文", true, "http://media/subs/zh.srt"), record("English", false, "http://media/subs/en.srt"),
          record("坏的", false, "http://media/subs/bad.srt")});
    open();
    startPlaying();
    EXPECT_EQ(lineAt(2), "中文字幕");
    pick(1);
    EXPECT_EQ(player->curSubTitle_, 1);
    EXPECT_EQ(lineAt(2), "English line");
    pick(2);
    EXPECT_EQ(lineAt(2), "");
    pick(5);  // beyond the records: no address at all
    // Second 3 lies inside the item of both readable files, so an empty label means no file is in
    // use and not a gap between lines.
    EXPECT_EQ(lineAt(3), "");
}

TEST_F(PlayerSubtitlesTest, AVideoWithoutSubtitlesAfterOneWithThemShowsNone) {
    list();
    open();
    startPlaying();
    EXPECT_EQ(lineAt(2), "English line");
    // The braces pass an empty list. A plain list() would fall back to the two default records.
    list({});
    openNextVideo();
    EXPECT_EQ(stub->last(kListPath).formValue("videoId"), "5002");
    EXPECT_TRUE(player->subtitleArr_.empty());
    // The file of the video before has a line at second 2, so this would fail if that file were
    // still loaded.
    EXPECT_EQ(lineAt(2), "");
}

TEST_F(PlayerSubtitlesTest, OfflineNoListIsAskedForAndNoFileStaysInUse) {
    list();
    open();
    startPlaying();
    EXPECT_EQ(lineAt(2), "English line");
    network(0);
    player->videoId = "5002";
    // Called directly, because only the request made while offline matters here. The total stays
    // at the one request from opening.
    player->requestSubtitles();
    EXPECT_EQ(listRequests(), 1u);
    // Asks for the line by time instead of reading the label, since the new video is not played.
    EXPECT_EQ(player->loadSubtitleByTime(2), "");
}

TEST_F(PlayerSubtitlesTest, ThePlayerReturnedToShowsItsOwnFileAgainAfterAnotherPlayerUsedTheStore) {
    list({record("甲文", true, "http://media/subs/a.srt")});
    stub->on("GET", "/subs/a.srt", StubAnswer::text(srt("甲")));
    open();
    startPlaying();
    EXPECT_EQ(lineAt(2), "甲");
    // These copies keep the first player and its host alive while the fixture's own members move
    // on to the second player.
    auto first = player;
    auto firstHost = host;
    first->view()->removeFromSuperview();
    settle();

    // The learner opens another video's player, which puts its own file in the store, and leaves it.
    list({record("乙文", true, "http://media/subs/b.srt")});
    stub->on("GET", "/subs/a.srt", StubAnswer::text(srt("甲")));
    stub->on("GET", "/subs/b.srt", StubAnswer::text(srt("乙")));
    open(nextVideoInfo());
    startPlaying();
    EXPECT_EQ(lineAt(2), "乙");
    player->view()->removeFromSuperview();
    settle();

    player = first;
    host = firstHost;
    window->setRootViewController(host);
    // Putting the view back into the window is the return to the first player. Nothing in the test
    // loads its file by hand.
    host->view()->addSubview(player->view());
    settle(0.3);
    EXPECT_EQ(lineAt(2), "甲");
    // One request for each player. The first one gets its file back without asking for its list
    // again.
    EXPECT_EQ(listRequests(), 2u);
}

TEST_F(PlayerSubtitlesTest, AListThatFailedIsAskedForAgainAtTheNextAppearance) {
    answerReports(StubAnswer::envelope(Value::object({{"Result", 1}, {"Multiterminal", 0}})), userVideo(600, 0));
    stub->on("GET", "/subs/en.srt", StubAnswer::text(srt("English line")));
    // The answers are used in order: the opening gets the failure, and the repeated loadData()
    // gets the list. After a list that arrived, the same call sends no request.
    stub->onSequence("POST", kListPath,
                     {StubAnswer::failure(), StubAnswer::envelope(Value::object(
                                                 {{"Subtitle", Value::list({record("English", true, "http://media/subs/en.srt")})}}))});
    open();
    startPlaying();
    EXPECT_EQ(listRequests(), 1u);
    EXPECT_EQ(lineAt(2), "");
    player->loadData();
    settle();
    EXPECT_EQ(listRequests(), 2u);
    EXPECT_EQ(lineAt(3), "English line");
}

TEST_F(PlayerSubtitlesTest, TheLastLineOfTheVideoBeforeLeavesWithIt) {
    list();
    open();
    startPlaying();
    EXPECT_EQ(lineAt(2), "English line");
    network(1);  // the next video waits behind the mobile-data alert: no time change comes
    list({});
    openNextVideo();
    // Reads the label without lineAt(), which would move the time and could refresh the label by
    // itself.
    EXPECT_EQ(player->subTitleLabel_->text(), "");
}

}  // namespace
