// The libvlc engine with headless outputs on the devserver's sample video (3 s), on the real
// clock: every wait is bounded.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <filesystem>

#include "devserver/src/DevServer.h"
#include "platform/foundation/RunLoop.h"
#include "platform/media/VlcMediaPlayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"

using pf::media::PlayerState;
using pf::media::VlcMediaPlayer;

namespace {

constexpr double kLimit = 20;  // seconds of real time for any one wait

// Keeps what the player reports in two lists, so the order within states or within times is known,
// but not the order between them.
struct Heard : pf::media::MediaPlayerDelegate {
    void mediaPlayerStateChanged(PlayerState state) override { states.push_back(state); }
    void mediaPlayerTimeChanged(std::int64_t ms) override { times.push_back(ms); }
    // Searches the whole history, so it stays true after the player has moved on; tests that need
    // the latest state use states.back(), once at least one state has been heard.
    bool heard(PlayerState state) const { return std::find(states.begin(), states.end(), state) != states.end(); }
    std::vector<PlayerState> states;
    std::vector<std::int64_t> times;
};

class VlcMediaPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // libvlc plays in real time on its own threads, so the loop has to follow the real clock
        // here.
        pf::RunLoop::main().setManualClock(false);
        // A fatal failure in SetUp keeps the test body from running with an engine that did not
        // start.
        ASSERT_TRUE(player.isReady());
        player.setDelegate(heard);
    }
    void TearDown() override {
        // Stops before the loop is reset, so that what the stop still queues is dropped with the
        // rest. Some tests have stopped the player already, so stop must bear being called twice.
        // The manual clock is put back for the tests that follow.
        player.stop();
        pf::RunLoop::main().resetForTests();
        pf::RunLoop::main().setManualClock(true);
    }
    // Turns the main loop, which lets the player's events arrive, and returns as soon as the
    // predicate holds. False means that the limit ran out.
    static bool waitFor(const std::function<bool()>& predicate) {
        return pf::RunLoop::main().runUntil(predicate, kLimit);
    }
    static std::string sample(const char* name) { return (std::filesystem::path(TC_SAMPLE_MEDIA_DIR) / name).string(); }

    VlcMediaPlayer player;
    std::shared_ptr<Heard> heard = std::make_shared<Heard>();
};

TEST_F(VlcMediaPlayerTest, TheSampleVideoOpensPlaysWithTheTimeAdvancingAndStopsAtTheEnd) {
    ASSERT_TRUE(player.setMedia("file://localhost" + sample("sample.mp4")));
    player.setAudioVolume(40);
    player.play();
    ASSERT_TRUE(waitFor([&] { return heard->heard(PlayerState::Playing); }));
    EXPECT_TRUE(player.isPlaying());
    // One report cannot show progress, so two are needed; the size is tested first because front
    // and back need entries.
    ASSERT_TRUE(waitFor([&] { return heard->times.size() >= 2 && heard->times.back() > heard->times.front(); }));
    // In milliseconds, with room below the 3 s of the sample.
    EXPECT_GT(player.length(), 2000);
    ASSERT_TRUE(waitFor([&] { return heard->states.back() == PlayerState::Stopped; }));
    EXPECT_EQ(heard->states.front(), PlayerState::Opening);
    EXPECT_FALSE(heard->heard(PlayerState::Error));
    // Reaching the end is told to the delegate as Stopped, never as Ended.
    EXPECT_FALSE(heard->heard(PlayerState::Ended));
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(VlcMediaPlayerTest, PauseSeekAndPictureSettingsReachTheEngine) {
    ASSERT_TRUE(player.setMedia(sample("sample_hd.mp4")));
    player.play();
    ASSERT_TRUE(waitFor([&] { return heard->heard(PlayerState::Playing); }));
    player.pause();
    ASSERT_TRUE(waitFor([&] { return heard->states.back() == PlayerState::Paused; }));
    // The engine keeps filling its cache while paused: the state stays Paused.
    pf::RunLoop::main().runUntil([] { return false; }, 0.5);
    EXPECT_EQ(heard->states.back(), PlayerState::Paused);
    player.setTime(1500);
    player.setRate(1.5);
    player.setVideoAspectRatio(std::string("16:9"));
    player.setVideoCropGeometry(std::string("4:3"));
    // libvlc handles the rate as a float, so it is compared at that precision.
    EXPECT_FLOAT_EQ(static_cast<float>(player.rate()), 1.5f);
    EXPECT_EQ(player.videoAspectRatio(), "16:9");
    EXPECT_EQ(player.videoCropGeometry(), "4:3");
    player.play();
    ASSERT_TRUE(waitFor([&] { return !heard->times.empty() && heard->times.back() >= 1500; }));
}

TEST_F(VlcMediaPlayerTest, AnAddressThatCannotBePlayedGivesError) {
    // setMedia accepts a file that does not exist; the error appears as a state after play.
    ASSERT_TRUE(player.setMedia(sample("missing.mp4")));
    player.play();
    EXPECT_TRUE(waitFor([&] { return heard->heard(PlayerState::Error); }));
}

TEST_F(VlcMediaPlayerTest, EventsForADelegateThatWasReplacedAreNotDelivered) {
    ASSERT_TRUE(player.setMedia(sample("sample.mp4")));
    player.play();
    // Two time reports show that the engine is running and sending events when the delegate is
    // swapped.
    ASSERT_TRUE(waitFor([&] { return heard->times.size() >= 2; }));
    auto next = std::make_shared<Heard>();
    // Counted right before the swap with no turn of the loop between, so anything added later was
    // delivered to the wrong delegate. heard is still alive, held by the fixture, so its silence
    // is not due to its being gone.
    const auto before = heard->states.size() + heard->times.size();
    player.setDelegate(next);
    // The seek and the stop cause new events, and next must hear them.
    player.setPosition(1.0);
    player.stop();
    ASSERT_TRUE(waitFor([&] { return next->heard(PlayerState::Stopped); }));
    // Delivers what is still queued before the final count.
    pf::RunLoop::main().runUntilIdle();
    EXPECT_EQ(heard->states.size() + heard->times.size(), before);
}

TEST_F(VlcMediaPlayerTest, OptionsTheEngineDoesNotKnowFallBackToTheHeadlessOnes) {
    // With its one option refused, the player must still become ready.
    VlcMediaPlayer styled({"--no-such-option-here=1"});
    EXPECT_TRUE(styled.isReady());
}

TEST_F(VlcMediaPlayerTest, TheDevserverServesTheVideoOverHttp) {
    devserver::DevServer server;
    server.start();
    ASSERT_TRUE(player.setMedia(server.baseUrl() + "/media/mirror/sample.mp4"));
    player.play();
    ASSERT_TRUE(waitFor([&] { return !heard->times.empty() && heard->times.back() > 0; }));
    // The player stops before the server, so that a connection cut during playback cannot show up
    // as an error.
    player.stop();
    EXPECT_FALSE(heard->heard(PlayerState::Error));
    server.stop();
}

// The main loop is kept from running while the clip plays, so a picture waits for it; another
// item set before the loop runs again must not let that picture reach the view.
TEST_F(VlcMediaPlayerTest, APictureOfTheEarlierItemNeverReachesTheView) {
    auto view = std::make_shared<pf::ui::View>(pf::ui::Rect{0, 0, 160, 90});
    player.setDrawable(view);
    ASSERT_TRUE(player.setMedia(sample("clip.mp4")));
    player.play();
    const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(kLimit);
    // Spins without waitFor, because that would turn the loop and deliver the waiting picture. It
    // needs a deadline of its own, and the assertion below tells whether playback got far enough.
    while (player.time() < 500 && std::chrono::steady_clock::now() < limit) {
    }
    ASSERT_GE(player.time(), 500);
    ASSERT_TRUE(player.setMedia(sample("sample.mp4")));
    for (int turn = 0; turn < 10; ++turn) pf::RunLoop::main().runOnce(0);  // what is waiting, no more
    // The new item has not been played, so a picture here could come from the earlier one alone.
    EXPECT_EQ(view->layer().contents, nullptr);
}

// The course lessons over HTTP: playback starts at second 0 and goes at the clock's pace, also
// after a seek while playing (a lesson whose first key frame the file does not mark jumped to its
// next marked one, 25 s in, and read so at once).
TEST_F(VlcMediaPlayerTest, ALessonPlaysFromItsStartAndFromASeekAtTheClocksPace) {
    using Clock = std::chrono::steady_clock;
    // Milliseconds, the unit of the player's times, so the two can be compared directly.
    auto since = [](Clock::time_point start) {
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    devserver::DevServer server;
    server.start();
    for (const char* lesson : {"lesson.mp4", "lesson_hd.mp4"}) {
        SCOPED_TRACE(lesson);
        // The previous lesson's times reach 13000 and would satisfy the waits below at once.
        heard->times.clear();
        const auto started = Clock::now();
        ASSERT_TRUE(player.setMedia(server.baseUrl() + "/media/video/" + lesson));
        player.play();
        ASSERT_TRUE(waitFor([&] { return !heard->times.empty(); }));
        // Media time may lead the real time since the start by at most 1 s. A slow start passes,
        // while a jump to second 25 right after play does not.
        EXPECT_LE(static_cast<double>(heard->times.front()), since(started) + 1000);

        const auto seeked = Clock::now();
        player.setTime(12000);
        ASSERT_TRUE(waitFor([&] { return heard->times.back() >= 12000; }));
        ASSERT_TRUE(waitFor([&] { return heard->times.back() >= 13000; }));
        // If 13000 is heard 1.2 s after the seek, the limit is 12000 + 1200 + 1000 = 14200, so a
        // leap to 25000 would fail.
        EXPECT_LE(static_cast<double>(heard->times.back()), 12000 + since(seeked) + 1000);
        player.stop();
    }
    server.stop();
}

TEST_F(VlcMediaPlayerTest, TheDrawingViewReceivesTheClipsFrames) {
    auto view = std::make_shared<pf::ui::View>(pf::ui::Rect{0, 0, 160, 90});
    player.setDrawable(view);
    ASSERT_TRUE(player.setMedia(sample("clip.mp4")));
    player.play();
    ASSERT_TRUE(waitFor([&] { return view->layer().contents != nullptr; }));
    const auto first = view->layer().contents;
    EXPECT_EQ(first->pixelWidth(), 96);
    EXPECT_GE(first->pixelHeight(), 64);  // the decoder's lines, padding included
    EXPECT_LE(first->pixelHeight(), 80);
    // The pixels are read below, so the test must end here if the picture has none.
    ASSERT_TRUE(first->hasPixels());
    // The bars: dark and light columns, opaque.
    const auto dark = first->pixelAtIndex(2, 30), light = first->pixelAtIndex(10, 30);
    ASSERT_TRUE(dark && light);
    // Wide limits, because lossy video coding shifts the colours of the bars.
    EXPECT_LT(dark->r, 100);
    EXPECT_GT(light->r, 150);
    EXPECT_EQ(dark->a, 255);
    EXPECT_TRUE(waitFor([&] { return view->layer().contents != first; }));  // the picture moves on
}

TEST_F(VlcMediaPlayerTest, ACopyWhosePathHoldsASpacePlaysToItsEndReportedAsStopped) {
    // The process id keeps test runs going on at the same time out of each other's folder; the
    // spaces in the name are part of the test.
    const auto folder = std::filesystem::temp_directory_path() / ("tc vlc " + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // Replaces a copy left under the same name, where copy_file would otherwise throw.
    std::filesystem::copy_file(sample("clip.mp4"), folder / "my clip.mp4", std::filesystem::copy_options::overwrite_existing);
    // The folder's spaces stand as they are and the file's is written as %20, so both forms must
    // lead to the right path within one address.
    ASSERT_TRUE(player.setMedia("file://localhost" + (folder / "my%20clip.mp4").string()));
    player.play();
    ASSERT_TRUE(waitFor([&] { return heard->heard(PlayerState::Playing); }));
    ASSERT_TRUE(waitFor([&] { return heard->states.back() == PlayerState::Stopped; }));
    EXPECT_FALSE(heard->heard(PlayerState::Error));
    std::filesystem::remove_all(folder);
}

TEST_F(VlcMediaPlayerTest, AnAddressAnswering404ReportsAnErrorAndKeepsIt) {
    devserver::DevServer server;
    server.start();
    ASSERT_TRUE(player.setMedia(server.baseUrl() + "/media/video/no-such-lesson.mp4"));
    player.play();
    ASSERT_TRUE(waitFor([&] { return heard->heard(PlayerState::Error); }));
    // The predicate never holds, so the loop turns for the full half second and a later state has
    // time to arrive.
    pf::RunLoop::main().runUntil([] { return false; }, 0.5);
    EXPECT_EQ(player.state(), PlayerState::Error);  // libvlc itself reads Ended by now
    EXPECT_EQ(heard->states.back(), PlayerState::Error);
    server.stop();
}

TEST_F(VlcMediaPlayerTest, TheVolumeIsKeptForAClipWithoutAudio) {
    ASSERT_TRUE(player.setMedia(sample("clip.mp4")));
    player.setAudioVolume(40);
    player.play();
    ASSERT_TRUE(waitFor([&] { return heard->heard(PlayerState::Playing); }));
    EXPECT_EQ(player.audioVolume(), 40);
    // Values above 100 are cut to 100.
    player.setAudioVolume(140);
    EXPECT_EQ(player.audioVolume(), 100);
}

TEST_F(VlcMediaPlayerTest, TheAudioLessonPlays) {
    ASSERT_TRUE(player.setMedia(sample("lesson_audio.mp3")));
    player.play();
    ASSERT_TRUE(waitFor([&] { return !heard->times.empty() && heard->times.back() > 0; }));
    // Read once the time has moved, when the file has been opened; more than 9 s are expected.
    EXPECT_GT(player.length(), 9000);
    EXPECT_FALSE(heard->heard(PlayerState::Error));
}

TEST_F(VlcMediaPlayerTest, RefusedOptionsAreDroppedOneByOneAndTheOthersKept) {
    // A known option stands between two unknown ones, so the dropping has to go on past the first
    // refusal.
    VlcMediaPlayer styled({"--no-such-option-here=1", "--avcodec-threads=1", "--neither-this=2"});
    ASSERT_TRUE(styled.isReady());
    auto heardHere = std::make_shared<Heard>();
    styled.setDelegate(heardHere);
    ASSERT_TRUE(styled.setMedia(sample("clip.mp4")));
    styled.play();
    EXPECT_TRUE(waitFor([&] { return heardHere->heard(PlayerState::Playing); }));
    // The fixture's TearDown stops its own player, not this one.
    styled.stop();
}

TEST_F(VlcMediaPlayerTest, NothingOfAnEarlierMediaItemIsHeard) {
    ASSERT_TRUE(player.setMedia(sample("sample.mp4")));
    player.play();
    ASSERT_TRUE(waitFor([&] { return heard->times.size() >= 2; }));
    ASSERT_TRUE(player.setMedia(sample("clip.mp4")));
    // Counted after the new item is set but before the loop turns, so a queued stop of the old
    // item would raise the number.
    const auto before = heard->states.size();
    pf::RunLoop::main().runUntil([] { return false; }, 0.5);
    EXPECT_EQ(heard->states.size(), before);  // the replaced item's stop is not told
    player.play();
    // The first item's Playing is still in the history, so heard() would be true at once; a new
    // entry that ends in Playing is needed.
    EXPECT_TRUE(waitFor([&] { return heard->states.size() > before && heard->states.back() == PlayerState::Playing; }));
}

}  // namespace
