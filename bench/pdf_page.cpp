// One page of the sample course document drawn at 144 dpi (2 pixels a point): the reader's
// drawing against poppler's own render of the same page, in paired rounds. "reader/poppler" is the
// ratio; the reader shows poppler's buffer as it stands, so it adds no pass over the pixels.
// A third side, poppler's render kept as the reader keeps it, rounds out the rotation: with two
// sides the orders A B | B A run one side twice in a row across rounds, which gave either side an
// edge of some 8 % from one process to the next ("held/poppler" shows what is left of such noise).
// The second benchmark paints the drawing once onto a surface of its size, as the page view's
// frame does, on every side.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <poppler-document.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "bench/PairedRounds.h"
#include "platform/pdf/PdfDocument.h"
#include "platform/render/Paint.h"

namespace {

const std::filesystem::path kSample = std::filesystem::path(TC_SAMPLE_MEDIA_DIR) / "document" / "sample.pdf";
constexpr int kPage = 3;
constexpr double kScale = 2;  // 144 dpi
constexpr double kDpi = 72 * kScale;

// The page as poppler alone draws it, from a document opened as the reader opens it (every page made).
struct Poppler {
    std::unique_ptr<poppler::document> document{poppler::document::load_from_file(kSample.string())};
    std::vector<std::unique_ptr<poppler::page>> pages = all();
    poppler::page* page = pages.size() >= kPage ? pages[kPage - 1].get() : nullptr;

    std::vector<std::unique_ptr<poppler::page>> all() const {
        std::vector<std::unique_ptr<poppler::page>> out;
        for (int i = 0; document && i < document->pages(); ++i) out.emplace_back(document->create_page(i));
        return out;
    }

    poppler::image render() const {
        poppler::page_renderer renderer;
        renderer.set_render_hints(poppler::page_renderer::antialiasing | poppler::page_renderer::text_antialiasing);
        renderer.set_image_format(poppler::image::format_argb32);
        return renderer.render_page(page, kDpi, kDpi);
    }
};

std::shared_ptr<const pf::ui::OpaqueRaster> rasterOf(const std::shared_ptr<const poppler::image>& drawn) {
    return std::make_shared<const pf::ui::OpaqueRaster>(drawn, reinterpret_cast<const std::uint8_t*>(drawn->const_data()),
                                                        drawn->width(), drawn->height(), drawn->bytes_per_row());
}

// Paints a surface of the drawing's size onto a frame of that size.
void paint(cairo_surface_t* frame, cairo_surface_t* drawing) {
    cairo_t* cr = cairo_create(frame);
    cairo_set_source_surface(cr, drawing, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
}

void pageAgainstPoppler(benchmark::State& state, bool painted) {
    auto reader = pf::pdf::PdfDocument::open(kSample);
    Poppler reference;
    if (!reader || !reference.page) return state.SkipWithError("the sample document is missing");
    const auto size = reader->pageSize(kPage);
    pf::render::SurfacePtr frame(cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(size.width * kScale),
                                                            static_cast<int>(size.height * kScale)));
    bench::Side ours{"reader", [&] {
                         auto image = reader->renderPage(kPage, kScale);
                         if (painted) paint(frame.get(), pf::render::surfaceOf(*image).get());
                         benchmark::DoNotOptimize(image);
                     }};
    bench::Side theirs{"poppler", [&] {
                           poppler::image drawn = reference.render();
                           if (painted) {
                               pf::render::SurfacePtr s(cairo_image_surface_create_for_data(
                                   reinterpret_cast<unsigned char*>(drawn.data()), CAIRO_FORMAT_RGB24, drawn.width(),
                                   drawn.height(), drawn.bytes_per_row()));
                               paint(frame.get(), s.get());
                           }
                           benchmark::DoNotOptimize(drawn);
                       }};
    bench::Side held{"held", [&] {
                         auto drawn = std::make_shared<const poppler::image>(reference.render());
                         if (painted) paint(frame.get(), pf::render::surfaceOf(*pf::ui::Image::drawnBy(
                                                             rasterOf(drawn), kScale)).get());
                         benchmark::DoNotOptimize(drawn);
                     }};
    bench::pairedRounds(state, {ours, theirs, held}, {{0, 1}, {2, 1}});
}

void pageAt144Dpi(benchmark::State& state) { pageAgainstPoppler(state, false); }
void pageAt144DpiPainted(benchmark::State& state) { pageAgainstPoppler(state, true); }

BENCHMARK(pageAt144Dpi)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(pageAt144DpiPainted)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace

BENCHMARK_MAIN();
