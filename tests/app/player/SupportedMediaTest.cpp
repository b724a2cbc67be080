// The playable file types by name, and the one shared player.
#include <gtest/gtest.h>

#include "app/player/SupportedMedia.h"
#include "app/player/VLCMediaPlayerInstance.h"
#include "platform/media/FakeMediaPlayer.h"

namespace {

// Runs the four format checks over a table of file names and confirms that the shared player is a
// single object. Each row holds a name and the answers expected for video, audio and subtitle. The
// answer expected from the general check is derived from those three, so a row has no column for
// it.
struct NameCase {
    const char* name;
    bool video, audio, subtitle;
};

class SupportedMediaTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(SupportedMediaTest, OnlyTheLastExtensionAfterADotCountsInAnyCase) {
    const auto& c = GetParam();
    EXPECT_EQ(isSupportedMediaFormat(c.name), c.video) << c.name;
    EXPECT_EQ(isSupportedAudioMediaFormat(c.name), c.audio) << c.name;
    EXPECT_EQ(isSupportedSubtitleFormat(c.name), c.subtitle) << c.name;
    EXPECT_EQ(isSupportedFormat(c.name), c.video || c.audio || c.subtitle) << c.name;
}

// Only the text after the last dot is compared: "a.mp4.part" counts as "part", "a.mp4?x=1" as
// "mp4?x=1", and "mp4" has no dot and so no extension. The kinds can overlap, since "song.mp3"
// passes as video and audio while "voice.WAV" is audio only. A ".txt" file counts as a subtitle.
INSTANTIATE_TEST_SUITE_P(Names, SupportedMediaTest,
                         ::testing::Values(NameCase{"course/Intro.MP4", true, false, false},
                                           NameCase{"http://h/v/a.mp4", true, false, false},
                                           NameCase{"a.mp4.part", false, false, false},
                                           NameCase{"a.mp4?x=1", false, false, false},
                                           NameCase{"mp4", false, false, false},
                                           NameCase{"", false, false, false},
                                           NameCase{"song.mp3", true, true, false},
                                           NameCase{"voice.WAV", false, true, false},
                                           NameCase{"zh.srt", false, false, true},
                                           NameCase{"slides.pdf", false, false, false},
                                           NameCase{"clip.ts", true, false, false},
                                           NameCase{"a.mp4/readme.txt", false, false, true}));

TEST(VLCMediaPlayerInstanceTest, TwoCallsGiveOnePlayer) {
    // The factory for fake players is installed before the first shareInstance() call, so that
    // call does not need a real player.
    pf::media::MediaPlayer::resetForTests([] { return std::make_shared<pf::media::FakeMediaPlayer>(); });
    const auto first = VLCMediaPlayerInstance::shareInstance();
    EXPECT_TRUE(first);
    // The handles themselves are compared, so a second player of the same kind would fail here.
    EXPECT_EQ(first, VLCMediaPlayerInstance::shareInstance());
    pf::media::MediaPlayer::resetForTests();
}

}  // namespace
