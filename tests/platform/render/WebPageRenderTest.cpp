// A web view draws its page as laid out: headings bold and larger, links in their colour, table
// cells with their backgrounds and borders, pictures from the page's folder, under the scroll.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/foundation/RunLoop.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Font.h"
#include "platform/ui/WebView.h"
#include "tests/support/Pixels.h"

using namespace pf::ui;
using pf::render::Renderer;
using tc::test::inkBox;

namespace {

// A fully transparent pixel can hold zeros in its colour too, so without the alpha check it would
// count as black ink. The bound of 110 also takes in softened glyph edges.
bool dark(Rgba p) { return p.a > 0 && p.r < 110 && p.g < 110 && p.b < 110; }
bool linkBlue(Rgba p) { return p.b > 180 && p.r < 90 && p.g < 90; }
bool red(Rgba p) { return p.r > 230 && p.g < 40 && p.b < 40; }
bool green(Rgba p) { return p.g > 230 && p.r < 40 && p.b < 40; }
bool magenta(Rgba p) { return p.r > 230 && p.b > 230 && p.g < 40; }

// Takes the region in points and turns it into pixels: at scale 2, Rect(0, 10, 5, 5) covers
// columns 0 to 9 and rows 20 to 29. Pixels are read as four bytes each with no padding between
// rows, and the region must lie inside the image.
int inkCount(const Image& image, bool (*counts)(Rgba), const Rect& region) {
    int n = 0;
    const double s = image.scale();
    for (int y = static_cast<int>(region.minY() * s); y < static_cast<int>(region.maxY() * s); ++y)
        for (int x = static_cast<int>(region.minX() * s); x < static_cast<int>(region.maxX() * s); ++x) {
            const std::uint8_t* p = &image.pixels()[(static_cast<std::size_t>(y) * image.pixelWidth() + x) * 4];
            if (counts(Rgba{p[0], p[1], p[2], p[3]})) ++n;
        }
    return n;
}

class WebPageRender : public ::testing::Test {
protected:
    void SetUp() override {
        // The main loop is shared by the whole process, and show() runs it until idle, so work
        // left by an earlier test would run here too.
        pf::RunLoop::main().resetForTests();
        web->setBackgroundColor(Color::whiteColor());
    }
    // Removing a folder that was not created does nothing, so tests without files need no case of
    // their own.
    void TearDown() override { std::filesystem::remove_all(folder); }

    // The loop runs between loading and drawing so that work queued by the load is done before the
    // picture is taken. The body has no margin, which lets the tests reckon positions from the
    // view's corner, and the picture has two pixels to a point.
    std::shared_ptr<Image> show(const std::string& body, const std::string& base = {}) {
        web->loadHTMLString("<html><body style='margin:0'>" + body + "</body></html>", base);
        pf::RunLoop::main().runUntilIdle();
        return Renderer::renderView(*web, 2);
    }

    // The process id keeps test programs that run at the same time out of each other's folder.
    std::filesystem::path folder = std::filesystem::temp_directory_path() / ("web-render-" + std::to_string(::getpid()));
    std::shared_ptr<WebView> web = make<WebView>(Rect(0, 0, 320, 400));
};

TEST_F(WebPageRender, AHeadingIsLargerAndBolderThanTheTextUnderIt) {
    auto image = show("<h1 style='margin:0'>安全</h1><p style='margin:0'>安全</p><h4 style='margin:0'>安全</h4>");
    // h1 is 32 pt on a line of its own; the paragraph and the h4 are both 16 pt, a line each below it.
    const double h1 = Font::boldSystemFont(32).lineHeight(), line = Font::systemFont(16).lineHeight();
    const Rect heading = inkBox(*image, dark, Rect(0, 0, 320, h1));
    const Rect text = inkBox(*image, dark, Rect(0, h1, 320, line));
    ASSERT_FALSE(heading.isEmpty());
    ASSERT_FALSE(text.isEmpty());
    // The sizes 32 and 16 make a ratio of 2; 1.7 leaves room for how the glyph edges fall on
    // pixels.
    EXPECT_GT(heading.height(), 1.7 * text.height());
    EXPECT_GT(heading.width(), 1.7 * text.width());
    const Rect bold = inkBox(*image, dark, Rect(0, h1 + line, 320, line));
    ASSERT_FALSE(bold.isEmpty());
    // Size and characters are equal here, so a higher count of dark pixels can come only from
    // heavier strokes.
    EXPECT_GT(inkCount(*image, dark, bold), 1.2 * inkCount(*image, dark, text)) << "the same characters, thicker";
}

TEST_F(WebPageRender, ALinkIsDrawnInItsColourAndUnderlinedAndPlainTextIsNot) {
    auto image = show("<p style='margin:0'>请看<a href='http://a.cn/x'>说明</a>全文</p>");
    const Rect link = inkBox(*image, linkBlue);
    ASSERT_FALSE(link.isEmpty());
    // Two 16 pt characters after two others: from 32 to 64.
    EXPECT_GE(link.minX(), 31);
    EXPECT_LE(link.maxX(), 65);
    EXPECT_GT(link.width(), 28) << "the underline runs under both characters";
    // The region stops at 31, one point before the link starts, so a softened edge of its first
    // glyph is not taken for blue in the plain text.
    EXPECT_TRUE(inkBox(*image, linkBlue, Rect(0, 0, 31, 30)).isEmpty());
    EXPECT_FALSE(inkBox(*image, dark, Rect(64, 0, 40, 30)).isEmpty());
}

TEST_F(WebPageRender, TableCellsFillTheirBackgroundsInsideTheirBorders) {
    auto image = show("<table style='border-collapse:collapse;border-spacing:0'><tr>"
                      "<td style='background:#ff0000;width:60px;height:30px;border:2px solid #000'>甲</td>"
                      "<td style='background:#00ff00;width:60px;height:30px;border:2px solid #000'>乙</td></tr></table>");
    const Rect r = inkBox(*image, red), g = inkBox(*image, green);
    ASSERT_FALSE(r.isEmpty());
    ASSERT_FALSE(g.isEmpty());
    EXPECT_LT(r.maxX(), g.minX()) << "the cells side by side, in order";
    EXPECT_NEAR(r.minY(), g.minY(), 1);
    EXPECT_GE(r.width(), 55);
    // The border line between the cells and around them is dark.
    EXPECT_FALSE(inkBox(*image, dark, Rect(r.maxX(), r.midY(), g.minX() - r.maxX(), 1)).isEmpty());
    EXPECT_FALSE(inkBox(*image, dark, Rect(r.minX(), r.minY() - 3, r.width(), 3)).isEmpty());
}

TEST_F(WebPageRender, APictureOfThePagesFolderIsDrawnWhereThePageLaysItAndScrollsWithIt) {
    std::filesystem::create_directories(folder);
    auto png = Image::solid(Color::rgb255(255, 0, 255), {40, 30})->pngData();
    // The stream is a temporary and closes at the end of this statement, so the picture is fully
    // written before the page asks for it.
    std::ofstream(folder / "logo.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                               static_cast<std::streamsize>(png.size()));
    const std::string page = "<div style='height:100px'></div><img src='logo.png'>";
    // The base names an index.html that is never written: it serves only to resolve logo.png
    // against the folder.
    auto image = show(page, "file://" + (folder / "index.html").string());
    // The empty block above is 100 high, so the picture starts there and ends at 130. Scrolling by
    // 60 then brings its top to 100 - 60 = 40.
    EXPECT_EQ(inkBox(*image, magenta), Rect(0, 100, 40, 30));
    EXPECT_GE(web->contentHeight(), 130);
    web->scrollView()->setContentOffset({0, 60});
    EXPECT_EQ(inkBox(*Renderer::renderView(*web, 2), magenta), Rect(0, 40, 40, 30));
}

}  // namespace
