#pragma once
// Pixels another library drew in cairo's opaque 32-bit layout (native-endian words 0x??RRGGBB,
// the top byte unused, rows `stride` bytes apart), kept where they were drawn. Painting wraps them
// as they stand; the straight RGBA form that inspection and the image operations read is made
// from them once, on first asking.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace pf::ui {

class OpaqueRaster {
public:
    // `owner` keeps `data` alive for as long as the raster is.
    OpaqueRaster(std::shared_ptr<const void> owner, const std::uint8_t* data, int width, int height, int stride);

    const std::uint8_t* data() const { return data_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int stride() const { return stride_; }
    const std::shared_ptr<const void>& owner() const { return owner_; }

    // The pixels as straight RGBA rows, opaque, made on first use (safe from any thread).
    const std::vector<std::uint8_t>& rgba() const;

private:
    std::shared_ptr<const void> owner_;
    const std::uint8_t* data_;
    int width_, height_, stride_;
    mutable std::once_flag unpacked_;
    mutable std::vector<std::uint8_t> rgba_;
};

}  // namespace pf::ui
