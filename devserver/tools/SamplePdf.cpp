// Writes the devserver's sample course document with cairo's PDF surface: a dozen numbered pages,
// on page 1 a link written without a scheme that begins with "www", on page 2 a link to the named destination on page 5;
// and the slide images of the sample video's linked document ("<n>.jpg", drawn by cairo and
// written with libjpeg). Run at build time:
//   sample_pdf <output folder>   → document/sample.pdf, document/slides/1.jpg .. 3.jpg
#include <cairo-pdf.h>
#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
// libjpeg's header needs size_t and FILE declared before it.
#include <jpeglib.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr double kPageWidth = 420;
constexpr double kPageHeight = 595;
constexpr int kPages = 12;

// The link area in the page's own drawing coordinates (top left origin); the tests check links there.
constexpr double kLinkX = 60, kLinkY = 470, kLinkWidth = 300, kLinkHeight = 40;

void text(cairo_t* cr, double x, double y, double size, const std::string& line) {
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, line.c_str());
}

void drawPage(cairo_t* cr, int page) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    const double hue = page / static_cast<double>(kPages);
    cairo_set_source_rgb(cr, 0.2 + 0.6 * hue, 0.45, 0.9 - 0.6 * hue);
    cairo_rectangle(cr, 0, 0, kPageWidth, 90);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    text(cr, 30, 60, 26, "Sample course document");
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    text(cr, 130, 300, 120, std::to_string(page));
    cairo_set_source_rgb(cr, 0.55, 0.55, 0.55);
    for (int line = 0; line < 6; ++line) {
        cairo_rectangle(cr, 60, 340 + line * 18, line % 2 ? 260 : 300, 6);
        cairo_fill(cr);
    }
    text(cr, 170, 570, 16, "page " + std::to_string(page) + " of " + std::to_string(kPages));
}

void drawLink(cairo_t* cr, const std::string& attributes, const std::string& caption) {
    const std::string rect = " rect=[" + std::to_string(kLinkX) + " " + std::to_string(kLinkY) + " " +
                             std::to_string(kLinkWidth) + " " + std::to_string(kLinkHeight) + "]";
    cairo_tag_begin(cr, CAIRO_TAG_LINK, (attributes + rect).c_str());
    cairo_set_source_rgb(cr, 0.1, 0.3, 0.85);
    cairo_rectangle(cr, kLinkX, kLinkY, kLinkWidth, kLinkHeight);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    text(cr, kLinkX + 12, kLinkY + 27, 18, caption);
    cairo_tag_end(cr, CAIRO_TAG_LINK);
}

bool writePdf(const std::filesystem::path& path) {
    cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), kPageWidth, kPageHeight);
    cairo_t* cr = cairo_create(surface);
    for (int page = 1; page <= kPages; ++page) {
        drawPage(cr, page);
        if (page == 1) drawLink(cr, "uri='www.example.com/course'", "www.example.com/course");
        if (page == 2) drawLink(cr, "dest='page5'", "Go to page 5");
        if (page == 5) {
            cairo_tag_begin(cr, CAIRO_TAG_DEST, "name='page5'");
            cairo_tag_end(cr, CAIRO_TAG_DEST);
        }
        cairo_show_page(cr);
    }
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

// A slide as large as a phone screen in landscape shows it at twice its points, so it stays sharp
// there, its caption whole and centred.
bool writeSlide(const std::filesystem::path& path, int number) {
    constexpr int kWidth = 1136, kHeight = 640;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.15 * number, 0.5, 0.8);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    const std::string caption = "Slide " + std::to_string(number);
    constexpr double kCaptionSize = 200;
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, kCaptionSize);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, caption.c_str(), &extents);
    text(cr, (kWidth - extents.width) / 2 - extents.x_bearing, (kHeight - extents.height) / 2 - extents.y_bearing,
         kCaptionSize, caption);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = kWidth;
    info.image_height = kHeight;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<JSAMPLE> row(kWidth * 3);
    for (int y = 0; y < kHeight; ++y) {
        const auto* pixel = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < kWidth; ++x) {
            row[x * 3] = static_cast<JSAMPLE>((pixel[x] >> 16) & 0xFF);
            row[x * 3 + 1] = static_cast<JSAMPLE>((pixel[x] >> 8) & 0xFF);
            row[x * 3 + 2] = static_cast<JSAMPLE>(pixel[x] & 0xFF);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    cairo_surface_destroy(surface);
    return std::fclose(file) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sample_pdf <output folder>\n");
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "document";
    std::filesystem::create_directories(folder / "slides");
    if (!writePdf(folder / "sample.pdf")) return 1;
    for (int slide = 1; slide <= 3; ++slide)
        if (!writeSlide(folder / "slides" / (std::to_string(slide) + ".jpg"), slide)) return 1;
    return 0;
}
