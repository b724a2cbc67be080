#pragma once
// Decoded pictures handed from libvlc's decoding thread to the main loop. The decoder writes RGBA
// into one buffer sized by the latest format; each shown picture is copied out together with the
// size it was decoded at, so a format change before the main loop takes the copy cannot make it
// read as a picture of the new size. One copy at most waits; a newer one replaces it.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/ui/Image.h"

namespace pf::media {

class VideoFrameQueue {
public:
    // Decoding thread: a new picture size; the buffer is cleared to that size.
    void setFormat(unsigned width, unsigned height);
    // Decoding thread: the buffer to decode into, held by the decoder until unlockBuffer.
    std::uint8_t* lockBuffer();
    void unlockBuffer();
    // Decoding thread: the decoded picture is to be shown. True when no copy was waiting, so the
    // main loop has to be told.
    bool queueShown();

    // Main loop: the waiting picture as an opaque image at its own size, or none.
    std::shared_ptr<pf::ui::Image> takeReady();
    // Forgets a waiting copy (one of an earlier item must not be shown).
    void dropReady();

private:
    struct Picture {
        std::vector<std::uint8_t> pixels;
        unsigned width = 0, height = 0;
    };

    std::mutex mutex_;
    Picture decoding_;
    Picture ready_;
    bool queued_ = false;
};

}  // namespace pf::media
