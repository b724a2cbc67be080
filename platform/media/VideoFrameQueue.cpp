/*
 * Passes pictures between two threads under one mutex: the decoder fills one buffer, a shown
 * picture is copied to a second, and the main loop moves that copy out into an image. A flag keeps
 * the main loop from being told again before it has taken the last one.
 */
#include "platform/media/VideoFrameQueue.h"

namespace pf::media {

void VideoFrameQueue::setFormat(unsigned width, unsigned height) {
    std::lock_guard lock(mutex_);
    decoding_.width = width;
    decoding_.height = height;
    decoding_.pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
}

std::uint8_t* VideoFrameQueue::lockBuffer() {
    mutex_.lock();
    return decoding_.pixels.data();
}

void VideoFrameQueue::unlockBuffer() { mutex_.unlock(); }

bool VideoFrameQueue::queueShown() {
    std::lock_guard lock(mutex_);
    // Copied, not moved, because the decoder goes on writing into its own buffer.
    ready_ = decoding_;
    const bool tell = !queued_;
    queued_ = true;
    return tell;
}

std::shared_ptr<pf::ui::Image> VideoFrameQueue::takeReady() {
    Picture picture;
    {
        std::lock_guard lock(mutex_);
        queued_ = false;
        picture = std::move(ready_);
        ready_ = {};
    }
    if (picture.pixels.empty() || picture.width == 0 || picture.height == 0) return nullptr;
    auto image = std::make_shared<pf::ui::Image>(static_cast<int>(picture.width), static_cast<int>(picture.height), 1);
    image->mutablePixels() = std::move(picture.pixels);
    // The decoder leaves alpha unset: video is opaque.
    for (std::size_t i = 3; i < image->mutablePixels().size(); i += 4) image->mutablePixels()[i] = 255;
    return image;
}

// Leaves queued_ set: the main loop was already told and will still call takeReady, which clears
// the flag.
void VideoFrameQueue::dropReady() {
    std::lock_guard lock(mutex_);
    ready_ = {};
}

}  // namespace pf::media
