// Blurred copies: three box blurs in a row approximate a Gaussian whose sigma is half the radius,
// so an edge spreads over about the radius and the boxes reach no further than 1.5 radii.
// Work is done on premultiplied channels, so transparent pixels lend no colour to their
// neighbours, and the edges of the image extend outwards, so a uniform image stays uniform.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/ui/Image.h"

namespace pf::ui {

namespace {

constexpr int kPasses = 3;

// Box widths (odd) whose three passes give a Gaussian of `sigma` pixels.
std::array<int, kPasses> boxWidths(double sigma) {
    const double ideal = std::sqrt(12 * sigma * sigma / kPasses + 1);
    int lower = static_cast<int>(std::floor(ideal));
    if (lower % 2 == 0) --lower;
    const int upper = lower + 2;
    const double m = (12 * sigma * sigma - kPasses * lower * lower - 4.0 * kPasses * lower - 3.0 * kPasses) /
                     (-4.0 * lower - 4);
    const int lowerCount = static_cast<int>(std::lround(m));
    std::array<int, kPasses> out{};
    for (int i = 0; i < kPasses; ++i) out[static_cast<std::size_t>(i)] = i < lowerCount ? lower : upper;
    return out;
}

class Raster {
public:
    Raster(int width, int height) : width_(width), height_(height), values_(static_cast<std::size_t>(width) * height * 4) {}
    double* pixel(int x, int y) { return &values_[(static_cast<std::size_t>(y) * width_ + x) * 4]; }
    std::vector<double>& values() { return values_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // One box pass along rows (horizontal) or columns, with the edge pixels repeated outwards.
    void box(int half, bool horizontal) {
        const int length = horizontal ? width_ : height_, lines = horizontal ? height_ : width_;
        std::vector<double> line(static_cast<std::size_t>(length) * 4);
        const auto at = [&](int i, int j) { return horizontal ? pixel(i, j) : pixel(j, i); };
        for (int j = 0; j < lines; ++j) {
            for (int i = 0; i < length; ++i) std::copy_n(at(i, j), 4, &line[static_cast<std::size_t>(i) * 4]);
            const auto source = [&](int i) { return &line[static_cast<std::size_t>(std::clamp(i, 0, length - 1)) * 4]; };
            std::array<double, 4> sum{};
            for (int k = -half; k <= half; ++k)
                for (int c = 0; c < 4; ++c) sum[c] += source(k)[c];
            const double n = 2.0 * half + 1;
            for (int i = 0; i < length; ++i) {
                double* out = at(i, j);
                for (int c = 0; c < 4; ++c) {
                    out[c] = sum[c] / n;
                    sum[c] += source(i + half + 1)[c] - source(i - half)[c];
                }
            }
        }
    }

private:
    int width_, height_;
    std::vector<double> values_;
};

// Moves each colour away from (or towards) its luminance; greys have nothing to move.
void saturate(double* p, double factor) {
    const double luminance = 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
    for (int c = 0; c < 3; ++c) p[c] = std::clamp(luminance + factor * (p[c] - luminance), 0.0, p[3]);
}

void layOver(double* p, const Color& tint) {
    const double a = std::clamp(tint.a, 0.0, 1.0);
    const double under = 1 - a;
    p[0] = tint.r * 255 * a + p[0] * under;
    p[1] = tint.g * 255 * a + p[1] * under;
    p[2] = tint.b * 255 * a + p[2] * under;
    p[3] = 255 * a + p[3] * under;
}

std::uint8_t channel(double v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

}  // namespace

std::shared_ptr<Image> Image::blurred(const BlurEffect& effect) const {
    auto out = copyWithoutPixels();
    if (!hasPixels()) return out;
    const double sigma = effect.radius * scale_ / 2;
    std::array<int, kPasses> widths{};
    if (sigma > 0) widths = boxWidths(sigma);
    const bool blurs = std::any_of(widths.begin(), widths.end(), [](int w) { return w >= 3; });
    const bool saturates = effect.saturation != 1, tints = effect.tint.a > 0;
    if (!blurs && !saturates && !tints) {
        out->pixels_ = pixels();
        return out;
    }
    Raster raster(pixelWidth_, pixelHeight_);
    std::vector<double>& v = raster.values();
    const std::vector<std::uint8_t>& in = pixels();
    for (std::size_t i = 0; i < in.size(); i += 4) {
        const double alpha = in[i + 3] / 255.0;
        for (std::size_t c = 0; c < 3; ++c) v[i + c] = in[i + c] * alpha;
        v[i + 3] = in[i + 3];
    }
    for (int width : widths) {
        if (width < 3) continue;
        raster.box(width / 2, true);
        raster.box(width / 2, false);
    }
    out->pixels_.resize(in.size());
    for (std::size_t i = 0; i < v.size(); i += 4) {
        double* p = &v[i];
        if (saturates) saturate(p, effect.saturation);
        if (tints) layOver(p, effect.tint);
        const double alpha = p[3];
        for (std::size_t c = 0; c < 3; ++c) out->pixels_[i + c] = alpha > 0 ? channel(p[c] * 255 / alpha) : 0;
        out->pixels_[i + 3] = channel(alpha);
    }
    return out;
}

}  // namespace pf::ui
