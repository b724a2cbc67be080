// The player interface as screens meet it, on the scripted player: which addresses it takes, the
// calls it records, reports on the main loop and the dropping of reports queued for a delegate
// that was since replaced, and the one shared player.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/media/FakeMediaPlayer.h"
#include "platform/ui/View.h"

using pf::media::FakeMediaPlayer;
using pf::media::MediaPlayer;
using pf::media::MediaSource;
using pf::media::PlayerState;

namespace {

// Keeps the reports in the order they arrive, so a test can compare the whole sequence and notice
// one too many.
struct Heard : pf::media::MediaPlayerDelegate {
    void mediaPlayerStateChanged(PlayerState state) override { states.push_back(state); }
    void mediaPlayerTimeChanged(std::int64_t ms) override { times.push_back(ms); }
    std::vector<PlayerState> states;
    std::vector<std::int64_t> times;
};

class MediaPlayerTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The shared player and the main loop outlive a test; resetting both keeps a player or a
        // queued report from reaching the next one.
        MediaPlayer::resetForTests();
        pf::RunLoop::main().resetForTests();
    }
    // Reports are queued on the main loop, so nothing reaches a delegate until this has run them.
    static void settle() { pf::RunLoop::main().runUntilIdle(); }

    FakeMediaPlayer player;
    std::shared_ptr<Heard> heard = std::make_shared<Heard>();
};

struct AddressCase {
    const char* address;
    bool taken;
    MediaSource::Kind kind;
    const char* location;
};

class MediaAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(MediaAddressTest, OnlyWebAddressesAndLocalFilesAreTaken) {
    const auto source = pf::media::mediaSourceFor(GetParam().address);
    ASSERT_EQ(source.has_value(), GetParam().taken) << GetParam().address;
    // A refused address has no source to look at, and the kind and location in its case are mere
    // fillers.
    if (!source) return;
    EXPECT_EQ(source->kind, GetParam().kind);
    EXPECT_EQ(source->location, GetParam().location);
}

// A web address is kept as written, even with its scheme in capitals. A file address loses its
// scheme and host and has its percent signs decoded, while a plain absolute path is taken
// literally. An empty host and localhost both mean this machine; another host, another scheme, a
// relative path and an empty text are refused.
INSTANTIATE_TEST_SUITE_P(
    Addresses, MediaAddressTest,
    ::testing::Values(
        AddressCase{"http://127.0.0.1:8080/media/video/a.mp4", true, MediaSource::Kind::Network, "http://127.0.0.1:8080/media/video/a.mp4"},
        AddressCase{"HTTPS://h.example.com/a.mp4", true, MediaSource::Kind::Network, "HTTPS://h.example.com/a.mp4"},
        AddressCase{"file://localhost/data/My%20Video.mp4", true, MediaSource::Kind::File, "/data/My Video.mp4"},
        AddressCase{"file:///data/a.mp4", true, MediaSource::Kind::File, "/data/a.mp4"},
        AddressCase{"/data/a b.mp4", true, MediaSource::Kind::File, "/data/a b.mp4"},
        AddressCase{"file://otherhost/data/a.mp4", false, {}, ""},
        AddressCase{"rtsp://h/a", false, {}, ""},
        AddressCase{"smb://h/a.mp4", false, {}, ""},
        AddressCase{"data/a.mp4", false, {}, ""},
        AddressCase{"", false, {}, ""}));

TEST_F(MediaPlayerTest, TheScriptedPlayerRecordsCallsAndReportsOnTheMainLoop) {
    player.setDelegate(heard);
    // A refused address leaves no media behind and no entry in the calls, whose first line below
    // is the accepted file.
    EXPECT_FALSE(player.setMedia("ftp://h/a.mp4"));
    EXPECT_FALSE(player.media());
    ASSERT_TRUE(player.setMedia("file://localhost/v/a.mp4"));
    player.setLength(10000);
    player.play();
    // The position is a share of the length: 0.5 of 10000 ms makes the time 5000 ms.
    player.setPosition(0.5);
    player.setRate(1.5);
    // A rate of zero is recorded as a call but not taken, so the rate stays 1.5. The ratio 21:9
    // below fares the same, leaving 16:9.
    player.setRate(0);
    player.setVideoAspectRatio(std::string("16:9"));
    player.setVideoAspectRatio(std::string("21:9"));
    player.setVideoCropGeometry(std::nullopt);
    // Recorded as 140 but held at the upper limit of 100.
    player.setAudioVolume(140);
    player.pause();
    EXPECT_TRUE(heard->states.empty());  // nothing before the loop turns
    settle();
    EXPECT_EQ(player.calls(), (std::vector<std::string>{"setMedia /v/a.mp4", "play", "setPosition 0.5", "setRate 1.5",
                                                        "setRate 0", "setVideoAspectRatio 16:9", "setVideoAspectRatio 21:9",
                                                        "setVideoCropGeometry (none)", "setAudioVolume 140", "pause"}));
    // Of all the calls above, just play and pause bring a state report.
    EXPECT_EQ(heard->states, (std::vector<PlayerState>{PlayerState::Playing, PlayerState::Paused}));
    EXPECT_EQ(player.time(), 5000);
    EXPECT_EQ(player.rate(), 1.5);
    EXPECT_EQ(player.videoAspectRatio(), "16:9");
    EXPECT_EQ(player.audioVolume(), 100);

    // Turns the next play into an error report in place of a playing one.
    player.failNextPlay();
    player.play();
    player.tellTime(1200);
    settle();
    EXPECT_EQ(heard->states.back(), PlayerState::Error);
    EXPECT_EQ(heard->times, (std::vector<std::int64_t>{1200}));
}

TEST_F(MediaPlayerTest, ReportsQueuedForAReplacedDelegateAreDropped) {
    auto next = std::make_shared<Heard>();
    player.setDelegate(heard);
    player.setPosition(1.0);
    player.stop();  // queued for the old screen
    player.setDelegate(next);
    // The new delegate hears this play but not the stop before it, so old reports are dropped and
    // not passed on to whoever is the delegate when the loop runs.
    player.play();
    settle();
    EXPECT_TRUE(heard->states.empty());
    EXPECT_EQ(next->states, (std::vector<PlayerState>{PlayerState::Playing}));

    player.stop();
    player.setDelegate(nullptr);
    settle();
    // The one state is the Playing from before; the stop was queued for a delegate that was
    // removed before the loop ran.
    EXPECT_EQ(next->states.size(), 1u);

    player.setDelegate(next);
    next.reset();  // held weakly: a delegate that went away hears nothing and keeps nothing alive
    player.play();
    settle();
    EXPECT_FALSE(player.delegate());
}

TEST_F(MediaPlayerTest, ReportsQueuedForAnEarlierMediaItemAreDropped) {
    player.setDelegate(heard);
    ASSERT_TRUE(player.setMedia("/v/a.mp4"));
    player.play();
    player.stop();  // both told for a.mp4
    ASSERT_TRUE(player.setMedia("/v/b.mp4"));
    settle();
    EXPECT_TRUE(heard->states.empty());
    EXPECT_FALSE(player.setMedia("rtsp://h/c"));  // a refused address changes nothing queued
    player.play();
    settle();
    // One Playing and no more: the play and stop of a.mp4 are gone for good, and the refused
    // address left b.mp4 open to be played.
    EXPECT_EQ(heard->states, (std::vector<PlayerState>{PlayerState::Playing}));
}

TEST_F(MediaPlayerTest, TheDrawingViewIsHeldWeakly) {
    auto view = std::make_shared<pf::ui::View>();
    // The player does not keep the view alive, so once the screen lets go of it, drawable() gives
    // null and no dangling pointer.
    player.setDrawable(view);
    EXPECT_EQ(player.drawable(), view);
    view.reset();
    EXPECT_FALSE(player.drawable());
}

TEST_F(MediaPlayerTest, TheSharedPlayerIsOneUntilReset) {
    // The function given here makes the player the next time shared() is asked for one.
    MediaPlayer::resetForTests([] { return std::make_shared<FakeMediaPlayer>(); });
    auto first = MediaPlayer::shared();
    EXPECT_EQ(first, MediaPlayer::shared());
    EXPECT_TRUE(std::dynamic_pointer_cast<FakeMediaPlayer>(first));
    MediaPlayer::resetForTests([] { return std::make_shared<FakeMediaPlayer>(); });
    // The first player is still held here, so a new one cannot be given the same address, and the
    // comparison really tells two objects apart.
    EXPECT_NE(first, MediaPlayer::shared());
}

}  // namespace
