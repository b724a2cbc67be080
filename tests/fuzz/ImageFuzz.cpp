// Image bytes as a server sends them (head images, covers, slides): PNG and JPEG decode into a
// raster whose pixels fill its size exactly, or into nothing.
#include "platform/ui/Image.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const pf::Bytes bytes(data, data + size);
    auto image = pf::ui::Image::fromData(bytes, 2);
    if (!image || !image->hasPixels()) return 0;
    fuzz::check(image->pixelWidth() > 0 && image->pixelHeight() > 0, "a decoded image has a size");
    fuzz::check(image->pixels().size() ==
                    static_cast<std::size_t>(image->pixelWidth()) * static_cast<std::size_t>(image->pixelHeight()) * 4,
                "the pixels fill the size");
    return 0;
}
