// The hand-over of decoded pictures to the main loop, driven as libvlc's callbacks and the main
// loop drive it: a format, pictures decoded and shown, the main loop taking the newest.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/media/VideoFrameQueue.h"

using pf::media::VideoFrameQueue;
using pf::ui::Rgba;

namespace {

void decode(VideoFrameQueue& frames, std::size_t bytes, std::uint8_t value) {
    std::memset(frames.lockBuffer(), value, bytes);
    frames.unlockBuffer();
}

TEST(VideoFrameQueueTest, APictureShownBeforeASizeChangeKeepsItsOwnSize) {
    VideoFrameQueue frames;
    frames.setFormat(2, 1);
    decode(frames, 2 * 1 * 4, 40);
    EXPECT_TRUE(frames.queueShown());
    frames.setFormat(640, 360);  // the stream changes size before the main loop runs
    const auto image = frames.takeReady();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixelWidth(), 2);
    EXPECT_EQ(image->pixelHeight(), 1);
    ASSERT_EQ(image->pixels().size(), 2u * 1 * 4);
    EXPECT_EQ(image->pixelAtIndex(1, 0), (Rgba{40, 40, 40, 255}));  // opaque
}

TEST(VideoFrameQueueTest, TheMainLoopIsToldOnceAndTakesTheNewestPicture) {
    VideoFrameQueue frames;
    EXPECT_FALSE(frames.takeReady()) << "nothing decoded yet";
    frames.setFormat(1, 1);
    decode(frames, 4, 10);
    EXPECT_TRUE(frames.queueShown());
    decode(frames, 4, 20);
    EXPECT_FALSE(frames.queueShown()) << "a copy already waits";
    const auto image = frames.takeReady();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixelAtIndex(0, 0), (Rgba{20, 20, 20, 255}));
    EXPECT_FALSE(frames.takeReady());

    decode(frames, 4, 30);
    EXPECT_TRUE(frames.queueShown());
    frames.dropReady();  // another item was opened meanwhile
    EXPECT_FALSE(frames.takeReady());
    EXPECT_TRUE(frames.queueShown());
}

}  // namespace
