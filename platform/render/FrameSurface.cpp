#include "platform/render/FrameSurface.h"

#include <sys/mman.h>

#include <cstdlib>
#include <cstring>

namespace pf::render {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

cairo_user_data_key_t kMemoryKey;

}  // namespace

SurfacePtr frameSurface(int width, int height) {
    auto cairosOwn = [&] { return SurfacePtr(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)); };
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
    const std::size_t bytes = stride > 0 && height > 0 ? static_cast<std::size_t>(stride) * static_cast<std::size_t>(height) : 0;
    if (bytes < kHugePage) return cairosOwn();
    // Whole huge pages: the system maps one only where the range holds it all.
    const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* memory = std::aligned_alloc(kHugePage, rounded);
    if (!memory) return cairosOwn();
    ::madvise(memory, rounded, MADV_HUGEPAGE);
    std::memset(memory, 0, bytes);
    SurfacePtr surface(cairo_image_surface_create_for_data(static_cast<unsigned char*>(memory), CAIRO_FORMAT_ARGB32,
                                                           width, height, stride));
    // The surface frees the memory when it goes; one that cannot take that duty must not outlive it.
    if (cairo_surface_set_user_data(surface.get(), &kMemoryKey, memory, std::free) == CAIRO_STATUS_SUCCESS) return surface;
    surface.reset();
    std::free(memory);
    return cairosOwn();
}

}  // namespace pf::render
