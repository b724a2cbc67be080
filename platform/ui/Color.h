/*
 * A colour is a plain value made by the factories and compared exactly. rgb255() and hex() scale
 * byte channels down to 0..1, and rgbHex() scales them back, leaving out alpha and pattern.
 */
#pragma once
// RGBA colours in 0..1, or a pattern colour that tiles an image.
#include <cstdint>
#include <memory>

namespace pf::ui {

class Image;

struct Color {
    double r = 0, g = 0, b = 0, a = 0;  // default: clear
    std::shared_ptr<const Image> pattern;  // set for pattern colours

    static Color rgba(double r, double g, double b, double a = 1) { return {r, g, b, a, nullptr}; }
    static Color rgb255(int r, int g, int b, double a = 1) { return {r / 255.0, g / 255.0, b / 255.0, a, nullptr}; }
    static Color hex(std::uint32_t rgb, double a = 1) {
        // 0xFF8000 splits into 255, 128 and 0, so g becomes about 0.502; bits above the low 24 are
        // ignored.
        return rgb255((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, a);
    }
    static Color white(double w, double a = 1) { return {w, w, w, a, nullptr}; }
    static Color patternImage(std::shared_ptr<const Image> image) { return {0, 0, 0, 1, std::move(image)}; }
    static Color clear() { return {}; }
    static Color black() { return rgba(0, 0, 0); }
    static Color whiteColor() { return rgba(1, 1, 1); }
    static Color red() { return rgba(1, 0, 0); }
    static Color green() { return rgba(0, 1, 0); }
    static Color blue() { return rgba(0, 0, 1); }
    static Color gray() { return white(0.5); }
    static Color lightGray() { return white(2.0 / 3); }
    static Color darkGray() { return white(1.0 / 3); }

    Color withAlpha(double alpha) const { Color c = *this; c.a = alpha; return c; }
    // A pattern colour does not count as clear, even with alpha 0.
    bool isClear() const { return !pattern && a == 0; }
    // Channels as 0..255 integers, rounded.
    std::uint32_t rgbHex() const;

    // Patterns compare by pointer, so two separately loaded copies of one image make unequal
    // colours.
    friend bool operator==(const Color& x, const Color& y) {
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a && x.pattern == y.pattern;
    }
};

inline std::uint32_t Color::rgbHex() const {
    // Adding a half before truncating rounds to the nearest: 0.5 gives 128. The mask cuts bits and
    // does not clamp, so channels must lie in 0..1.
    auto ch = [](double v) { return static_cast<std::uint32_t>(v * 255 + 0.5) & 0xFF; };
    return ch(r) << 16 | ch(g) << 8 | ch(b);
}

}  // namespace pf::ui
