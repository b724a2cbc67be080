// What a laid-out page records to draw: its readable text in runs on their lines, and the
// pictures of its package at the size the layout gives them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

#include "platform/ui/HtmlLayout.h"
#include "platform/ui/Image.h"

using namespace pf::ui;

namespace {

// Copies the text runs in drawing order, so the result does not depend on the drawing's lifetime.
std::vector<HtmlText> runsOf(const HtmlDrawing& drawing) {
    std::vector<HtmlText> runs;
    for (const auto& item : drawing.items)
        if (auto* run = std::get_if<HtmlText>(&item)) runs.push_back(*run);
    return runs;
}

// The runs' texts, a line break wherever the baseline moves, spaces at a line's ends dropped.
std::string drawnText(const std::string& html) {
    auto page = HtmlLayout::layout(html, 320);
    std::string out, line;
    double baseline = 0;
    // Trims ordinary spaces only, so a no-break space survives, and drops a line with nothing
    // left. On a line of spaces the first erase takes everything; the second search then returns
    // npos, and npos + 1 wraps to 0, which stays in range.
    auto endLine = [&] {
        line.erase(0, line.find_first_not_of(' '));
        line.erase(line.find_last_not_of(' ') + 1);
        if (!line.empty()) out += (out.empty() ? "" : "\n") + line;
        line.clear();
    };
    for (const HtmlText& run : runsOf(*page.drawing)) {
        // Runs on one line share exactly the same baseline. A first run that differs from the
        // starting 0 ends an empty line, which adds nothing.
        if (run.origin.y != baseline) endLine();
        baseline = run.origin.y;
        line += run.text;
    }
    endLine();
    return out;
}

}  // namespace

TEST(HtmlLayout, DrawsTheReadableTextOfAPageAsABrowserReadsIt) {
    // The less obvious cases: amp is decoded without its semicolon but apos is not, an unknown
    // entity stays as written, a '<' with no tag name after it is text, and character number 0
    // becomes U+FFFD.
    struct Case {
        const char* html;
        const char* text;
    } cases[] = {
        {"<p>第一段</p><p>第二段</p>", "第一段\n第二段"},
        {"<div>a<br>b<br/>c</div>", "a\nb\nc"},
        {"<b>粗体</b>  和\n\t<i>斜体</i>", "粗体 和 斜体"},
        {"<html><head><title>标题</title><style>p{color:red}</style></head><body>正文</body></html>", "正文"},
        {"<script>document.write('x')</script>内容<!-- a > b -->完", "内容完"},
        {"&lt;a&gt; &amp; &quot;q&quot; &#20013;&#x6587;&nbsp;!", "<a> & \"q\" 中文\u00A0!"},
        {"AT&T &unknown; rest", "AT&T &unknown; rest"},
        {"正确答案: B &nbsp&nbsp您答对了", "正确答案: B \u00A0\u00A0您答对了"},
        {"&ampx &lt;&gt &apos", "&x <> &apos"},
        {"1 < 2 and 3 > 2", "1 < 2 and 3 > 2"},
        {"a < b", "a < b"},
        {"x <3 <b>y</b> <", "x <3 y <"},
        {"a&#0;b&#x0;c", "a\uFFFDb\uFFFDc"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(drawnText(c.html), c.text) << c.html;
}

// Nineteen 16-point characters fill the 304 points inside the body's margins.
TEST(HtmlLayout, ClosingMarksNeverStartALineNorOpeningMarksEndOne) {
    const std::string eighteen = [] {
        std::string s;
        for (int i = 0; i < 18; ++i) s += "字";
        return s;
    }();
    // In the first case the nineteenth character would fit but the full stop after it would not,
    // so both move down. An opening bracket that would end the line moves down with what follows
    // it.
    struct Case {
        std::string html, text;
    } cases[] = {
        {eighteen + "灭。", eighteen + "\n灭。"},
        {eighteen + "灭，再说", eighteen + "\n灭，再说"},
        {eighteen + "（注）", eighteen + "\n（注）"},
        {eighteen + "“好”", eighteen + "\n“好”"},
        {"read the manual, then act", "read the manual, then act"},
        {eighteen + "A B", eighteen + "A\nB"},
    };
    for (const auto& c : cases) EXPECT_EQ(drawnText("<p>" + c.html + "</p>"), c.text) << c.html;
}

TEST(HtmlLayout, ALineInOneStyleIsOneRunAndAChangeOfStyleStartsAnother) {
    auto page = HtmlLayout::layout("<body style='margin:0'><p>一二三四五<b>六七</b>八九<br>十</p></body>", 320);
    auto runs = runsOf(*page.drawing);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].text, "一二三四五");
    EXPECT_EQ(runs[0].width, 80) << "16 pt characters, one em each";
    EXPECT_TRUE(runs[1].font.isBold());
    // Five characters of 16 points end at 80, and the two bold ones at 112; the zero margin makes
    // x start at 0.
    EXPECT_EQ(runs[1].origin.x, 80);
    EXPECT_EQ(runs[2].text, "八九");
    EXPECT_EQ(runs[2].origin.x, 112);
    EXPECT_GT(runs[3].origin.y, runs[2].origin.y) << "a line break starts a line";
    // Every run lies within the height the page reports.
    for (const auto& run : runs) EXPECT_LE(run.origin.y + run.descent, page.height);
}

TEST(HtmlLayout, APictureBesideAPageOnDiskIsSizedAndDrawnFromItsFile) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at once out of each other's folder.
    fs::path folder = fs::temp_directory_path() / ("html-layout-" + std::to_string(::getpid()));
    fs::create_directories(folder / "img");
    auto png = Image::solid(Color::rgb255(255, 0, 255), {40, 30})->pngData();
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // layout reads it.
    std::ofstream(folder / "img" / "logo.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                                        static_cast<std::streamsize>(png.size()));
    // Names a page inside the folder that is never written: the base just serves to resolve the
    // relative picture path.
    const std::string base = "file://" + (folder / "index.html").string();
    // The last 10 characters of the base are "index.html"; cutting them leaves the folder's
    // address, from which the second case builds a full picture path.
    struct Case {
        std::string html, base;
        bool drawn;
    } cases[] = {
        {"<body style='margin:0'><img src='img/logo.png'></body>", base, true},
        {"<body style='margin:0'><img src='" + base.substr(0, base.size() - 10) + "img/logo.png'></body>", "", true},
        {"<body style='margin:0'><img src='img/missing.png'></body>", base, false},
    };
    for (const auto& c : cases) {
        auto page = HtmlLayout::layout(c.html, 320, c.base);
        std::vector<HtmlPicture> pictures;
        for (const auto& item : page.drawing->items)
            if (auto* p = std::get_if<HtmlPicture>(&item)) pictures.push_back(*p);
        // A picture that cannot be read leaves no item at all, so the missing file expects 0.
        ASSERT_EQ(pictures.size(), c.drawn ? 1u : 0u) << c.html;
        if (!c.drawn) continue;
        EXPECT_EQ(pictures[0].tile, Rect(0, 0, 40, 30)) << c.html;
        EXPECT_GE(page.height, 30) << c.html;
    }
    fs::remove_all(folder);
}
