/*
 * Keeps a drawn pixel buffer alive through its owner and, when asked, unpacks it once into a
 * separate opaque RGBA copy.
 */
#include "platform/ui/OpaqueRaster.h"

#include <cstring>

namespace pf::ui {

OpaqueRaster::OpaqueRaster(std::shared_ptr<const void> owner, const std::uint8_t* data, int width, int height,
                           int stride)
    : owner_(std::move(owner)), data_(data), width_(width), height_(height), stride_(stride) {}

const std::vector<std::uint8_t>& OpaqueRaster::rgba() const {
    // Concurrent first callers wait here for a single unpacking; pixels changed afterwards do not
    // reach the copy.
    std::call_once(unpacked_, [this] {
        rgba_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
        std::uint8_t* out = rgba_.data();
        for (int y = 0; y < height_; ++y) {
            const std::uint8_t* row = data_ + static_cast<std::ptrdiff_t>(y) * stride_;
            for (int x = 0; x < width_; ++x, out += 4) {
                std::uint32_t word;
                std::memcpy(&word, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof word);
                // Shifting the whole word gives the same bytes on either endianness: 0x00336699
                // becomes 0x33, 0x66, 0x99, 255.
                out[0] = static_cast<std::uint8_t>(word >> 16);
                out[1] = static_cast<std::uint8_t>(word >> 8);
                out[2] = static_cast<std::uint8_t>(word);
                out[3] = 255;
            }
        }
    });
    return rgba_;
}

}  // namespace pf::ui
