#pragma once
// The pixels a drawing left on an image surface, kept with the pixels it was drawn over (internal
// to platform/render). A drawing of the same look over the same pixels leaves the same pixels, so
// while both stay the same a copy of them takes the place of drawing again, which for cairo's
// path work can cost more than the copy many times over.
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/ui/Geometry.h"

namespace pf::render {

class KeptPixels {
public:
    // Draws with `draw` clipped to the device pixels that `size` (user space, from the origin)
    // reaches, or copies back those it left last time if `sameLook` and the pixels are as they were
    // then. False, with nothing drawn, unless the context draws straight onto an image surface of
    // 32-bit pixels, its user space a scale and a shift by whole pixels, no clip within the pixels.
    bool paint(cairo_t* cr, ui::Size size, bool sameLook, const std::function<void(cairo_t*)>& draw);

private:
    // A box of device pixels of a surface, at a scale.
    struct Box {
        cairo_surface_t* surface = nullptr;
        int x = 0, y = 0, width = 0, height = 0;
        double scaleX = 0, scaleY = 0;

        std::uint32_t* row(int i) const;
        friend bool operator==(const Box&, const Box&) = default;
    };

    Box at_;
    std::vector<std::uint32_t> beneath_, drawn_;

    static std::optional<Box> boxFor(cairo_t* cr, ui::Size size);
    static bool holds(const Box& box, const std::vector<std::uint32_t>& kept);
    static void take(const Box& box, std::vector<std::uint32_t>& into);
    static void put(const Box& box, const std::vector<std::uint32_t>& from);
};

}  // namespace pf::render
