// Pixel tests on rendered images: what the tree says is what the picture shows.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/foundation/RunLoop.h"
#include "platform/render/FrameSurface.h"
#include "platform/render/Renderer.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScriptRunner.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "tests/support/Pixels.h"
#include "tests/support/Shots.h"
#include "tests/support/TestEnv.h"

using namespace pf::ui;
using pf::render::Renderer;
using tc::test::inkBox;

namespace {

// A point outside the image gives {1, 2, 3, 4}, which matches none of the colours tested here.
// Even against kClear its alpha is 4 off, one more than the default tolerance of near(), so a
// misplaced sample fails and does not pass as transparent.
Rgba px(const Image& image, double x, double y) { return image.pixelAt(Point{x, y}).value_or(Rgba{1, 2, 3, 4}); }

// Alpha is compared like the colours, so a transparent pixel is told from an opaque black one.
bool near(Rgba p, Rgba q, int tolerance = 3) {
    return std::abs(p.r - q.r) <= tolerance && std::abs(p.g - q.g) <= tolerance && std::abs(p.b - q.b) <= tolerance &&
           std::abs(p.a - q.a) <= tolerance;
}

constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};
constexpr Rgba kClear{0, 0, 0, 0};

// The root gets no background of its own, so whatever inkBox finds was drawn by the views a test
// adds.
std::shared_ptr<View> canvas(double w = 200, double h = 120) { return make<View>(Rect(0, 0, w, h)); }

}  // namespace

class BackgroundAtScale : public ::testing::TestWithParam<double> {};

TEST_P(BackgroundAtScale, FillsTheFrameAndNothingOutside) {
    auto root = canvas();
    auto box = make<View>(Rect(10, 10, 30, 20));
    box->setBackgroundColor(Color::red());
    root->addSubview(box);
    auto image = Renderer::renderView(*root, GetParam());
    // The picture grows with the scale while the samples below stay in points: 200 points are 600
    // pixels at scale 3.
    ASSERT_EQ(image->pixelWidth(), static_cast<int>(200 * GetParam()));
    EXPECT_TRUE(near(px(*image, 25, 20), kRed));
    // These two points fall in the outermost pixels of the box. At scale 2, 10.1 is pixel 20 and
    // 39.9 is pixel 79, the first and last of the 60 pixels the box is wide.
    EXPECT_TRUE(near(px(*image, 10.1, 10.1), kRed));
    EXPECT_TRUE(near(px(*image, 39.9, 29.9), kRed));
    Rect ink = inkBox(*image);
    // Exact equality is meant: the edges lie on whole pixels at each of the three scales, so no
    // blended fringe may widen the box.
    EXPECT_DOUBLE_EQ(ink.x(), 10);
    EXPECT_DOUBLE_EQ(ink.y(), 10);
    EXPECT_DOUBLE_EQ(ink.width(), 30);
    EXPECT_DOUBLE_EQ(ink.height(), 20);
}

INSTANTIATE_TEST_SUITE_P(Scales, BackgroundAtScale, ::testing::Values(1.0, 2.0, 3.0));

TEST(Renderer, HiddenAndTransparentViewsDrawNothingNorTheirSubviews) {
    struct Case {
        const char* name;
        std::function<void(View&)> apply;
    } cases[] = {
        {"hidden", [](View& v) { v.setHidden(true); }},
        {"alpha 0", [](View& v) { v.setAlpha(0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto root = canvas();
        auto box = make<View>(Rect(10, 10, 50, 50));
        box->setBackgroundColor(Color::red());
        auto inner = make<View>(Rect(5, 5, 10, 10));
        // The subview has an opaque colour of its own, so it would leave ink if only its parent
        // were skipped.
        inner->setBackgroundColor(Color::blue());
        box->addSubview(inner);
        root->addSubview(box);
        c.apply(*box);
        EXPECT_TRUE(inkBox(*Renderer::renderView(*root, 2)).isEmpty());
    }
}

TEST(Renderer, AlphaBlendsTheViewAndItsSubviewsAsOneLayer) {
    auto root = canvas();
    auto box = make<View>(Rect(10, 10, 50, 50));
    box->setBackgroundColor(Color::red());
    auto inner = make<View>(Rect(0, 0, 20, 20));
    inner->setBackgroundColor(Color::blue());
    box->addSubview(inner);
    box->setAlpha(0.5);
    root->addSubview(box);
    auto image = Renderer::renderView(*root, 2);
    // Drawn as a group, the blue over red is blue at half coverage, not a mix of both.
    EXPECT_TRUE(near(px(*image, 15, 15), Rgba{0, 0, 255, 128}));
    // The colour reads as full red with alpha 128, about half of 255, so the pixels compared here
    // are not premultiplied.
    EXPECT_TRUE(near(px(*image, 40, 40), Rgba{255, 0, 0, 128}));
}

TEST(Renderer, CornerRadiusLeavesTheCornersTransparentAndMasksSubviewsWhenAsked) {
    for (bool masks : {false, true}) {
        SCOPED_TRACE(masks ? "masks to bounds" : "no mask");
        auto root = canvas();
        auto box = make<View>(Rect(20, 20, 40, 40));
        box->setBackgroundColor(Color::blue());
        // The box spans 20 to 60, so the arc of the bottom-right corner is centred on (48, 48).
        // The point (59, 59) is about 15.6 from there, more than 12, and lies outside the rounded
        // shape.
        box->layer().cornerRadius = 12;
        box->layer().masksToBounds = masks;
        // The subview fills the square corner at the top left, so it shows whether the rounding
        // cuts subviews too or just the background.
        auto fill = make<View>(Rect(0, 0, 12, 12));
        fill->setBackgroundColor(Color::green());
        box->addSubview(fill);
        root->addSubview(box);
        auto image = Renderer::renderView(*root, 2);
        EXPECT_TRUE(near(px(*image, 59, 59), kClear)) << "bottom-right corner";
        EXPECT_TRUE(near(px(*image, 40, 40), kBlue));
        EXPECT_TRUE(near(px(*image, 59, 40), kBlue)) << "middle of the right edge";
        // (20.5, 20.5) is about 16.3 from the arc centre (32, 32), so the box leaves it clear.
        // Without masking the green subview still paints there.
        EXPECT_TRUE(near(px(*image, 20.5, 20.5), masks ? kClear : kGreen)) << "top-left corner under the subview";
    }
}

TEST(Renderer, BorderIsDrawnInsideTheBoundsOverTheSubviews) {
    auto root = canvas();
    auto box = make<View>(Rect(10, 10, 40, 40));
    box->setBackgroundColor(Color::whiteColor());
    box->layer().borderWidth = 3;
    box->layer().borderColor = Color::red();
    // The child covers the whole box, so a border drawn before the subviews would be hidden and
    // the sample at x 11 would be blue.
    auto child = make<View>(Rect(0, 0, 40, 40));
    child->setBackgroundColor(Color::blue());
    box->addSubview(child);
    root->addSubview(box);
    auto image = Renderer::renderView(*root, 2);
    // The border takes x from 10 to 13. The samples at 11, 14 and 9.5 lie in it, just inside it
    // and just outside the box.
    EXPECT_TRUE(near(px(*image, 11, 30), kRed));
    EXPECT_TRUE(near(px(*image, 14, 30), kBlue));
    EXPECT_TRUE(near(px(*image, 9.5, 30), kClear));
}

TEST(Renderer, TransformTurnsTheViewAboutItsCentre) {
    auto root = canvas();
    auto bar = make<View>(Rect(50, 45, 60, 10));
    bar->setBackgroundColor(Color::red());
    // The bar is 60 by 10 about the centre (80, 50). Turned a quarter about that point it spans x
    // 75 to 85 and y 20 to 80; turned about its origin it would land elsewhere.
    bar->setTransform(AffineTransform::rotation(M_PI / 2));
    root->addSubview(bar);
    // A floating-point quarter turn is not quite exact and can leave faint edge pixels, so just
    // those over half opaque are counted.
    Rect ink = inkBox(*Renderer::renderView(*root, 2), [](Rgba p) { return p.a > 128; });
    EXPECT_NEAR(ink.x(), 75, 0.6);
    EXPECT_NEAR(ink.y(), 20, 0.6);
    EXPECT_NEAR(ink.width(), 10, 1);
    EXPECT_NEAR(ink.height(), 60, 1);
}

// Such a view covers no area; drawing it must not keep its siblings, the windows above or the
// status bar off the screen, nor keep the window's own background from being painted under it.
TEST(Renderer, AViewPlacedNowhereDrawsNothingAndLeavesTheRestOfTheScreen) {
    // The first two transforms have no inverse: {1, 1, 1, 1, 0, 0} has determinant 1 * 1 - 1 * 1 =
    // 0. Cairo puts a context given such a matrix into a lasting error state in which later
    // drawing does nothing, so one such view could blank what is drawn after it.
    struct Case {
        const char* name;
        std::function<void(View&)> apply;
    } cases[] = {
        {"scaled to nothing", [](View& v) { v.setTransform(AffineTransform::scale(0, 0)); }},
        {"flattened to a line", [](View& v) { v.setTransform({1, 1, 1, 1, 0, 0}); }},
        {"transform not a number", [](View& v) { v.setTransform({NAN, 0, 0, 1, 0, 0}); }},
        {"centre not a number", [](View& v) { v.setCenter({NAN, 100}); }},
        {"infinite bounds", [](View& v) { v.setBounds(Rect(0, 0, INFINITY, 568)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto window = make<Window>(Rect(0, 0, 320, 568));
        window->setBackgroundColor(Color::whiteColor());
        // The bad view has the size of the window and a strong colour, so if it were drawn with
        // its old geometry the white background would be covered.
        auto bad = make<View>(Rect(0, 0, 320, 568));
        bad->setBackgroundColor(Color::red());
        // With a subview of its own it is drawn even where its frame misses the clip.
        bad->addSubview(make<View>(Rect(0, 0, 10, 10)));
        c.apply(*bad);
        auto sibling = make<View>(Rect(20, 100, 100, 100));
        sibling->setBackgroundColor(Color::green());
        // The bad view is added before the sibling, so the sibling is drawn after it and depends
        // on the drawing state the bad view leaves behind.
        window->addSubview(bad);
        window->addSubview(sibling);
        window->makeKeyAndVisible();
        auto screen = Renderer::renderScreen(*window, 1);
        // (70, 150) is the middle of the sibling. (200, 400) lies outside the sibling but within
        // the frame the bad view started with, so it tells whether the window's background
        // survived.
        EXPECT_TRUE(near(px(*screen, 70, 150), kGreen));
        EXPECT_TRUE(near(px(*screen, 200, 400), kWhite));
        EXPECT_FALSE(inkBox(*screen, [](Rgba p) { return p.r < 100 && p.g < 100; }, {0, 0, 320, 20}).isEmpty())
            << "status bar text";
    }
}

TEST(Renderer, ImageViewHonoursItsContentMode) {
    // The image is 20 by 20 in a view of 80 by 40. Aspect fit takes the smaller of the ratios 4
    // and 2, giving 40 by 40 with (80 - 40) / 2 = 20 at the left. Centring keeps the size and
    // leaves 30 at the left and 10 at the top.
    struct Case {
        ContentMode mode;
        Rect expected;
    } cases[] = {
        {ContentMode::ScaleToFill, Rect(0, 0, 80, 40)},
        {ContentMode::ScaleAspectFit, Rect(20, 0, 40, 40)},
        {ContentMode::Center, Rect(30, 10, 20, 20)},
        {ContentMode::TopLeft, Rect(0, 0, 20, 20)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        auto root = canvas(80, 40);
        auto view = make<ImageView>(Rect(0, 0, 80, 40));
        view->setImage(Image::solid(Color::green(), {20, 20}));
        view->contentMode = c.mode;
        root->addSubview(view);
        // The rectangles are compared exactly, which works because their edges fall on whole
        // pixels at scale 2.
        EXPECT_EQ(inkBox(*Renderer::renderView(*root, 2)), c.expected);
    }
}

class LabelAlignment : public ::testing::TestWithParam<TextAlignment> {};

TEST_P(LabelAlignment, GlyphsLieInsideTheFrameInTheTextColourWhereTheyWereMeasured) {
    auto root = canvas(240, 100);
    auto label = make<Label>(Rect(20, 30, 200, 40));
    label->setText("汉字测试");
    label->textColor = Color::red();
    label->textAlignment = GetParam();
    root->addSubview(label);
    auto image = Renderer::renderView(*root, 2);
    Rect ink = inkBox(*image);
    // An empty box has to stop the test here, since its edges would say nothing about where the
    // text lies.
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.minX(), 20);
    EXPECT_LE(ink.maxX(), 220);
    EXPECT_GE(ink.minY(), 30);
    EXPECT_LE(ink.maxY(), 70);
    // Four CJK characters measure 68 points; the ink sits where that width was aligned.
    double measured = TextMetrics::widthOf("汉字测试", label->font());
    // The frame runs from 20 to 220 with its centre at 120. For a width of 68 the text starts at
    // 20, at 120 - 34 = 86 or at 220 - 68 = 152.
    double left = GetParam() == TextAlignment::Left ? 20 : GetParam() == TextAlignment::Center ? 120 - measured / 2
                                                                                              : 220 - measured;
    // The ink of a glyph does not fill its advance width, so both ends are allowed 3 points.
    EXPECT_NEAR(ink.minX(), left, 3);
    EXPECT_NEAR(ink.maxX(), left + measured, 3);
    // The solid strokes are the text colour.
    Rect solid = inkBox(*image, [](Rgba p) { return p.a == 255; });
    // Without some fully opaque pixels the colour check below could pass simply because it had
    // nothing to look at.
    ASSERT_FALSE(solid.isEmpty());
    // Weakly covered edge pixels are left out by the alpha limit, so just the body of the strokes
    // is held to the text colour.
    Rect notRed = inkBox(*image, [](Rgba p) { return p.a > 200 && (p.g > 40 || p.b > 40 || p.r < 215); });
    EXPECT_TRUE(notRed.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Alignments, LabelAlignment,
                         ::testing::Values(TextAlignment::Left, TextAlignment::Center, TextAlignment::Right));

TEST(Renderer, TruncatedLabelStaysInsideItsFrame) {
    auto root = canvas(200, 60);
    auto label = make<Label>(Rect(10, 10, 100, 30));
    // Twenty characters of 17 points need 340 points and the label has 100, so the line has to be
    // cut.
    label->setText("一二三四五六七八九十一二三四五六七八九十");
    root->addSubview(label);
    // The root is 200 wide, so text running past the label's right edge at 110 would still be in
    // the picture and be found.
    Rect ink = inkBox(*Renderer::renderView(*root, 2));
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_LE(ink.maxX(), 110);
    EXPECT_GT(ink.maxX(), 90);  // the line is full up to its ellipsis
}

TEST(Renderer, ButtonDrawsItsHighlightedImageWhilePressed) {
    auto root = canvas(100, 100);
    auto button = make<Button>(Rect(20, 20, 40, 40));
    button->setImage(Image::solid(Color::red(), {20, 20}));
    // This image is for the highlighted state alone; the call above sets the one shown while the
    // button is not pressed.
    button->setImage(Image::solid(Color::green(), {20, 20}), ControlStateHighlighted);
    root->addSubview(button);
    EXPECT_TRUE(near(px(*Renderer::renderView(*root, 2), 40, 40), kRed));

    // The touch goes through the root, so the press reaches the button by hit testing and the
    // highlight is not set by hand.
    TouchSimulator finger(*root);
    finger.down(Point{40, 40});
    // This separates a touch that never reached the button from a renderer that ignores the state.
    ASSERT_TRUE(button->highlighted());
    EXPECT_TRUE(near(px(*Renderer::renderView(*root, 2), 40, 40), kGreen));
    // Lifting the finger has to bring the first image back, so the highlighted one may not stick
    // after the press.
    finger.up();
    EXPECT_TRUE(near(px(*Renderer::renderView(*root, 2), 40, 40), kRed));
}

TEST(Renderer, ButtonStretchesItsBackgroundImageKeepingTheCaps) {
    auto root = canvas(100, 40);
    auto art = Image::blank({12, 12}, 1);
    art->fill(Rect(0, 0, 12, 12), Color::blue());
    // The red square leaves a blue rim 4 wide, the same as the caps set below. Stretched to 100 by
    // 40 with the caps kept, red covers x 4 to 96 and y 4 to 36, so the samples at x 2 and 98 fall
    // in the caps.
    art->fill(Rect(4, 4, 4, 4), Color::red());
    auto button = make<Button>(Rect(0, 0, 100, 40));
    button->setBackgroundImage(art->resizable(EdgeInsets{4, 4, 4, 4}, ImageResizingMode::Stretch));
    root->addSubview(button);
    auto image = Renderer::renderView(*root, 2);
    EXPECT_TRUE(near(px(*image, 2, 2), kBlue));
    EXPECT_TRUE(near(px(*image, 50, 20), kRed));
    EXPECT_TRUE(near(px(*image, 98, 20), kBlue));
}

namespace {

// Rows of a colour of their own, so a pixel tells which row is drawn there.
class ColourRows : public TableViewDataSource, public TableViewDelegate {
public:
    // With 20 rows the red channel ends at 190 and the green at 65, so both stay in range.
    // Neighbouring rows differ by 10 in each, well over the tolerance of 3 in near(), so one row
    // is not taken for the next.
    static Color colourOf(int row) { return Color::rgb255(row * 10, 255 - row * 10, 128); }
    int tableView_numberOfRowsInSection(TableView*, int) override { return 20; }
    std::shared_ptr<TableViewCell> tableView_cellForRowAtIndexPath(TableView* table, const IndexPath& p) override {
        auto cell = table->dequeueReusableCellWithIdentifier("row");
        // A new cell is made just when there is none to reuse, and it carries the same identifier
        // so that it can be dequeued later.
        if (!cell) cell = make<TableViewCell>(TableViewCellStyle::Default, "row");
        // The colour is set on reused cells too: one that was last row 0 would otherwise show that
        // row's colour in its new place.
        cell->setBackgroundColor(colourOf(p.row));
        return cell;
    }
};

Rgba rgbaOf(const Color& c) {
    // Rounding to the nearest value undoes the division by 255. A plain cast would drop a channel
    // by one whenever the product came out just under a whole number.
    auto ch = [](double v) { return static_cast<std::uint8_t>(std::lround(v * 255)); };
    return {ch(c.r), ch(c.g), ch(c.b), 255};
}

}  // namespace

TEST(Renderer, TableDrawsOnlyTheRowsInItsVisibleArea) {
    auto root = canvas(320, 400);
    root->setBackgroundColor(Color::whiteColor());
    // One object serves as data source and delegate, and this variable keeps it alive through the
    // renders however the table holds it.
    auto rows = std::make_shared<ColourRows>();
    auto table = make<TableView>(Rect(0, 50, 320, 220));
    // Without separators a sample near the edge of a row can show nothing but the row's own
    // colour.
    table->separatorStyle = TableViewCellSeparatorStyle::None;
    table->setDataSource(rows);
    table->setDelegate(rows);
    root->addSubview(table);
    // The table is laid out at offset 0, where rows 0 to 4 fill its 220 points, and scrolled
    // afterwards. The picture therefore has to show the rows for the new offset and not those
    // first laid out.
    table->layoutIfNeeded();
    table->setContentOffset({0, 100});
    auto image = Renderer::renderView(*root, 2);
    // Content y 101 is row 2 (88..132), content y 140 row 3, the last visible pixel row 7.
    EXPECT_TRUE(near(px(*image, 100, 51), rgbaOf(ColourRows::colourOf(2))));
    EXPECT_TRUE(near(px(*image, 100, 90), rgbaOf(ColourRows::colourOf(3))));
    // The table ends at y 270, pixel 540 at scale 2. This sample falls in pixel row 539, its last,
    // and the one at 270.4 falls in row 540, the first below it.
    EXPECT_TRUE(near(px(*image, 100, 269.6), rgbaOf(ColourRows::colourOf(7))));
    // 49.6 is pixel row 99, directly above the table's first row of pixels. Row 2 starts 12 points
    // above the table's top edge, so it would show here if the table did not clip.
    EXPECT_TRUE(near(px(*image, 100, 49.6), kWhite)) << "nothing above the table";
    EXPECT_TRUE(near(px(*image, 100, 270.4), kWhite)) << "nothing below the table";
    tc::test::shot(*root, "table_visible_rows");
}

TEST(Renderer, TableSeparatorsRunUnderEachVisibleRowFromTheInset) {
    auto root = canvas(320, 200);
    auto rows = std::make_shared<ColourRows>();
    auto table = make<TableView>(Rect(0, 0, 320, 200));
    table->separatorColor = Color::black();
    table->setDataSource(rows);
    table->setDelegate(rows);
    root->addSubview(table);
    auto image = Renderer::renderView(*root, 2);
    // Row 0 is 44 points high and ends at pixel 88. At scale 2, y 43.75 falls in pixel row 87, its
    // last, so even a line one pixel thick is hit.
    EXPECT_TRUE(near(px(*image, 100, 43.75), Rgba{0, 0, 0, 255}));
    // The same pixel row at x 10 lies left of the inset, so the cell's colour has to show there.
    EXPECT_TRUE(near(px(*image, 10, 43.75), rgbaOf(ColourRows::colourOf(0))));
}

TEST(Renderer, ScrollViewShowsItsContentAtTheOffsetAndClipsTheRest) {
    auto root = canvas(100, 200);
    auto scroll = make<ScrollView>(Rect(0, 0, 100, 100));
    scroll->setContentSize({100, 600});
    auto marker = make<View>(Rect(0, 300, 100, 20));
    marker->setBackgroundColor(Color::red());
    scroll->addSubview(marker);
    root->addSubview(scroll);
    // At offset 0 the scroll view shows content from 0 to 100, and the marker starts at 300.
    EXPECT_TRUE(inkBox(*Renderer::renderView(*root, 2)).isEmpty());
    scroll->setContentOffset({0, 250});
    // The marker's place in the picture is its content position less the offset: 300 - 250 = 50,
    // and at offset 290 it is 10.
    EXPECT_EQ(inkBox(*Renderer::renderView(*root, 2)), Rect(0, 50, 100, 20));
    scroll->setContentOffset({0, 290});
    EXPECT_EQ(inkBox(*Renderer::renderView(*root, 2)), Rect(0, 10, 100, 20));
}

TEST(Renderer, SecureFieldDrawsOneDotPerCharacterAndThePlaceholderWhenEmpty) {
    // Each call renders a field of its own, so no text, focus or secure flag carries over between
    // the three pictures.
    auto draw = [](const std::function<void(TextField&)>& set) {
        auto root = canvas(200, 40);
        auto field = make<TextField>(Rect(0, 0, 200, 40));
        set(*field);
        root->addSubview(field);
        return Renderer::renderView(*root, 2);
    };
    auto secure = draw([](TextField& f) { f.setSecureTextEntry(true); f.setText("abc"); });
    auto dots = draw([](TextField& f) { f.setText("\u2022\u2022\u2022"); });
    // A plain field holding three bullets has to give the very same pixels, which ties the secure
    // drawing to the number of characters and to none of the letters.
    EXPECT_EQ(secure->pixels(), dots->pixels());
    // Two blank pictures would be equal as well, so the dots must also leave ink.
    EXPECT_FALSE(inkBox(*secure).isEmpty());

    auto placeholder = draw([](TextField& f) { f.placeholder = "请输入手机号"; });
    Rect ink = inkBox(*placeholder);
    // The placeholder has six characters of 17 points, 102 in all, less the small margins inside
    // the outer glyphs.
    EXPECT_NEAR(ink.width(), 6 * 17, 4);
    EXPECT_TRUE(inkBox(*placeholder, [](Rgba p) { return p.a > 200 && p.r < 150; }).isEmpty())
        << "the placeholder is light grey, not the text colour";
}

TEST(Renderer, EditingFieldShowsTheCaretAfterTheText) {
    auto window = make<Window>(Rect(0, 0, 200, 60));
    auto field = make<TextField>(Rect(0, 10, 200, 40));
    // The caret is the only red thing here, so its colour tells it from the text.
    field->tintColor = Color::red();
    field->setText("ab");
    window->addSubview(field);
    auto redInk = [](Rgba p) { return p.a > 200 && p.r > 200 && p.g < 60; };
    // The field is rendered before it has focus, to show that the red found later comes from
    // editing and was not there already.
    EXPECT_TRUE(inkBox(*Renderer::renderView(*window, 2), redInk).isEmpty());
    ASSERT_TRUE(field->becomeFirstResponder());
    Rect caret = inkBox(*Renderer::renderView(*window, 2), redInk);
    // The text starts at the left edge of the field, so the caret's x equals the width of "ab"
    // measured in the field's own font.
    EXPECT_NEAR(caret.x(), TextMetrics::layout("ab", field->font, {}).lines[0].width, 1);
    EXPECT_NEAR(caret.width(), 2, 0.6);
    // The keyboard is shared by the whole process, so it is reset to keep this field's focus out
    // of later tests.
    Keyboard::shared().resetForTests();
}

TEST(Renderer, ScreenShowsAnAlertWindowOverTheMainWindow) {
    auto window = make<Window>(Rect(0, 0, 320, 568));
    window->setBackgroundColor(Color::whiteColor());
    window->makeKeyAndVisible();
    // This picture is the baseline: the background is pure white before the alert, so a darker
    // value afterwards comes from the alert.
    auto plain = Renderer::renderScreen(*window, 1);
    EXPECT_TRUE(near(px(*plain, 160, 300), kWhite));
    EXPECT_FALSE(inkBox(*plain, [](Rgba p) { return p.r < 100; }).isEmpty()) << "status bar text";

    auto alert = std::make_shared<AlertView>("标题", "内容", std::weak_ptr<AlertViewDelegate>{}, "确定");
    alert->show();
    // The call still names the main window, so the alert's window has to be found and drawn by the
    // screen renderer itself.
    auto shown = Renderer::renderScreen(*window, 1);
    // (10, 300) is close to the left edge, where the main window was white in the baseline, so the
    // reading is of dimmed background and not of the alert's text.
    Rgba dimmed = px(*shown, 10, 300);
    EXPECT_LT(dimmed.r, 200) << "the alert window's backing darkens the screen";
    tc::test::shot(*window, "alert_over_screen");
    // The alert centre is shared too, and an alert left showing would appear in the screens of
    // later tests.
    AlertCenter::shared().resetForTests();
}

TEST(Renderer, HooksDrawScriptShotsAndViewSnapshots) {
    // The script runner and Image::snapshot draw through hooks that the renderer supplies, so they
    // have to be in place before either is used below.
    Renderer::installHooks();
    auto window = make<Window>(Rect(0, 0, 100, 80));
    window->setBackgroundColor(Color::green());
    tc::test::TempDir dir;
    auto file = dir.path() / "screen.png";
    ScriptRunner runner(window.get());
    // The shot is written to a file and read back, so the whole path from command to readable
    // picture is covered.
    ASSERT_TRUE(runner.run("shot " + file.string()).ok);
    auto png = Image::fromFile(file);
    ASSERT_TRUE(png);
    // The command names no scale, so the width is compared with what the renderer itself resolves
    // for 0 and the test does not depend on one fixed value.
    EXPECT_EQ(png->pixelWidth(), static_cast<int>(100 * Renderer::resolveScale(0)));

    auto box = make<View>(Rect(0, 0, 10, 10));
    box->setBackgroundColor(Color::blue());
    auto snap = Image::snapshot(*box, 2);
    EXPECT_TRUE(near(*snap->pixelAt({5, 5}), kBlue));
    // Both hooks belong to the process and not to this test, so they are cleared again at the end.
    pf::ui::ScriptRunner::setShotHook(nullptr);
    Image::setSnapshotRenderer({});
}

TEST(Renderer, SwitchShowsItsStateInTheTrack) {
    for (bool on : {false, true}) {
        SCOPED_TRACE(on ? "on" : "off");
        auto root = canvas(80, 40);
        auto toggle = make<Switch>(Rect(10, 5, 61, 29));
        toggle->onTintColor = Color::green();
        toggle->setOn(on);
        root->addSubview(toggle);
        auto image = Renderer::renderView(*root, 2);
        // The thumb sits at the end the state names; the other end shows the track.
        Rgba track = px(*image, on ? 20 : 60, 19.5);
        // The track spans x 10 to 71 with its middle line at y 19.5. The samples lie about 10
        // points in from the end without the thumb, clear of the rounded edge, and are allowed a
        // wider tolerance of 8.
        EXPECT_TRUE(near(track, on ? kGreen : kWhite, 8));
    }
}

TEST(Renderer, WebViewDrawsTheTextOfItsPageAtItsScrollOffset) {
    auto root = canvas(200, 200);
    auto web = make<WebView>(Rect(0, 0, 200, 200));
    root->addSubview(web);
    web->loadHTMLString("<html><head><title>不显示</title></head><body><p>网页正文</p></body></html>");
    // The load finishes on the run loop, so the loop has to run before there is a page to draw.
    pf::RunLoop::main().runUntilIdle();
    ASSERT_FALSE(web->loadedHTML().empty());
    Rect ink = inkBox(*Renderer::renderView(*root, 2));
    // Four characters of 16 points are 64 wide. A title drawn on the same page would be a second
    // piece of text and could stretch the box or move it.
    EXPECT_NEAR(ink.width(), 4 * 16, 4) << "the body's four characters, not the title";
    EXPECT_LT(ink.minY(), 30);
    // The text starts less than 30 points from the top, so scrolling by 100 moves it out above the
    // frame.
    web->scrollView()->setContentOffset({0, 100});
    EXPECT_TRUE(inkBox(*Renderer::renderView(*root, 2)).isEmpty());
}

// Frame surfaces past a huge page are made from memory of their own: they must start clear and
// take a screen exactly as cairo's own surfaces do, at every size either side of that page.
TEST(Renderer, FrameSurfaceStartsClearAndTakesTheScreenAsCairosOwnDoes) {
    pf::WallClock::set(1.8e9);  // both frames show the same minute
    // At scale 2 and four bytes a pixel the frames take 128,000, 2,908,160 and 4,480,000 bytes. A
    // huge page is commonly 2 MiB, or 2,097,152 bytes, so the first size lies below it and the
    // other two above.
    for (Size points : {Size(100, 80), Size(320, 568), Size(350, 800)}) {
        SCOPED_TRACE(std::to_string(points.width) + " x " + std::to_string(points.height));
        auto window = make<Window>(Rect(Point(), points));
        window->setBackgroundColor(Color::whiteColor());
        auto label = make<Label>(Rect(10, 30, 200, 20));
        label->setText("安全生产培训");
        window->addSubview(label);
        const int w = static_cast<int>(points.width * 2), h = static_cast<int>(points.height * 2);
        pf::render::SurfacePtr frame = pf::render::frameSurface(w, h);
        ASSERT_EQ(cairo_surface_status(frame.get()), CAIRO_STATUS_SUCCESS);
        ASSERT_EQ(cairo_image_surface_get_width(frame.get()), w);
        ASSERT_EQ(cairo_image_surface_get_height(frame.get()), h);
        const int stride = cairo_image_surface_get_stride(frame.get());
        // The pointer is kept and read again after the screen is drawn, which works because an
        // image surface keeps one buffer for its lifetime.
        const unsigned char* data = cairo_image_surface_get_data(frame.get());
        // This has to come before the first render, as the frame is no longer clear after it.
        // Stride times height takes in each whole row, with any padding.
        EXPECT_TRUE(std::all_of(data, data + stride * h, [](unsigned char b) { return b == 0; }));

        pf::render::SurfacePtr own(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
        Renderer::renderScreenIntoSurface(*window, 2, frame.get());
        Renderer::renderScreenIntoSurface(*window, 2, own.get());
        // The buffers are compared byte for byte, which means something only if their rows start
        // at the same offsets.
        ASSERT_EQ(stride, cairo_image_surface_get_stride(own.get()));
        EXPECT_TRUE(std::equal(data, data + stride * h, cairo_image_surface_get_data(own.get())));
    }
    // The clock is shared by the process, so the fixed time must not outlast this test.
    pf::WallClock::useSystem();
}
