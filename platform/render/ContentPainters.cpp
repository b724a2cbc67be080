// What each view kind draws of itself: text of labels, fields, text views and web views, images,
// button backgrounds, cell selection and accessories, date wheels; controls in ControlPainters.
#include <algorithm>
#include <cmath>
#include <ctime>
#include <utility>

#include "platform/render/HtmlPainter.h"
#include "platform/render/Paint.h"
#include "platform/render/Painter.h"
#include "platform/render/Polyline.h"
#include "platform/render/TextPainter.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/OutlinedLabel.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/WebView.h"

namespace pf::render {

using namespace pf::ui;

namespace {

// Also colours the search bar's magnifier, so a change here shows there too.
const Color kPlaceholder = Color::rgb255(199, 199, 205);
const Color kSelection = Color::rgb255(217, 217, 217);
const Color kChevron = Color::rgb255(199, 199, 204);
// Also taken off the text's position in a field being edited, so that the caret after the last
// glyph still fits inside the clip.
constexpr double kCaretWidth = 2;

// The label's text with its own font under the ranges that name none, as the label measures it.
AttributedString mergedText(const Label& label) {
    // Needs a label that has attributed text, which the caller checks. The label's own font goes
    // on over the whole length first and the spans follow, because in the other order it would
    // cover the fonts the spans name.
    AttributedString text(label.attributedText()->text());
    TextAttributes base;
    base.font = label.font();
    text.addAttributes(base, 0, text.length());
    for (const auto& s : label.attributedText()->spans()) text.addAttributes(s.attributes, s.location, s.length);
    return text;
}

// The label supplies both the text's rectangle and its finished layout; the options repeat the
// label's width, breaking and alignment so that drawing agrees with that layout.
void paintLabel(cairo_t* cr, const Label& label) {
    Rect b = label.bounds();
    Rect r = label.textRectForBounds(b, label.numberOfLines);
    const TextLayout& layout = label.textLayout(b);
    TextLayoutOptions o;
    o.width = b.width();
    o.lineBreakMode = label.lineBreakMode;
    o.alignment = label.textAlignment;
    Color color = label.currentTextColor();
    if (!label.enabled) color = color.withAlpha(color.a * 0.5);
    // As on the phone, a line taller than the label stands out above and below it, centred, and
    // glyphs reaching past their line (descenders) keep their ink: only the sides are kept to the bounds.
    const double overhang = std::max(b.height(), r.height());
    cairo_save(cr);
    // cairo_save does not set the current path aside, so a leftover path would otherwise become
    // part of the clip.
    cairo_new_path(cr);
    cairo_rectangle(cr, b.x(), std::min(b.y(), r.y()) - overhang, b.width(), 3 * overhang);
    cairo_clip(cr);
    // Shadow and outline belong to the plain branch only; attributed text is drawn in a single
    // pass.
    if (label.attributedText()) {
        drawTextLayout(cr, layout, mergedText(label), color, o, r.origin);
    } else {
        // Painting runs from back to front: shadow, then outline, then the text itself, which
        // covers the middle of both.
        if (label.shadowColor && !label.shadowColor->isClear())
            drawTextLayout(cr, layout, label.font(), *label.shadowColor, o,
                           Point{r.x() + label.shadowOffset.width, r.y() + label.shadowOffset.height});
        if (auto* outlined = dynamic_cast<const OutlinedLabel*>(&label); outlined && outlined->outlineWidth > 0) {
            // The outline: the text in the outline colour at eight points around each glyph.
            const double w = outlined->outlineWidth;
            // The first entry is written as a std::pair because the element type is deduced from
            // it; the bare braces after it only follow that type. The diagonal copies move by the
            // full width on both axes, so a width of 1 reaches about 1.41 at the corners.
            for (const auto& [dx, dy] : {std::pair{-w, 0.0}, {w, 0.0}, {0.0, -w}, {0.0, w}, {-w, -w}, {w, -w}, {-w, w}, {w, w}})
                drawTextLayout(cr, layout, label.font(), outlined->outlineColor, o, Point{r.x() + dx, r.y() + dy});
        }
        drawTextLayout(cr, layout, label.font(), color, o, r.origin);
    }
    cairo_restore(cr);
}

// x is the caret's left edge; it grows to the right from there.
void fillCaret(cairo_t* cr, const View& view, double x, double y, double height) {
    fillRect(cr, Rect(x, y, kCaretWidth, height), tintOf(view));
}

// Only the rounded style fills its inside with white; Line and Bezel leave what lies behind the
// field visible and differ from each other in colour alone.
void paintFieldBorder(cairo_t* cr, const TextField& field, double pixel) {
    Rect b = field.bounds();
    switch (field.borderStyle) {
    case TextBorderStyle::None: return;
    case TextBorderStyle::RoundedRect:
        fillRect(cr, b, Color::whiteColor(), 5);
        cairo_new_path(cr);
        // A stroke straddles its path, so the path is moved in by half the line width: with a
        // pixel of 0.5 the inset is 0.25 and the line covers 0 to 0.5, inside the bounds.
        roundedRect(cr, b.insetBy(pixel / 2, pixel / 2), 5);
        setSource(cr, Color::white(0.8));
        cairo_set_line_width(cr, pixel);
        cairo_stroke(cr);
        return;
    case TextBorderStyle::Line:
    case TextBorderStyle::Bezel:
        cairo_new_path(cr);
        cairo_rectangle(cr, b.x() + 0.5, b.y() + 0.5, b.width() - 1, b.height() - 1);
        setSource(cr, field.borderStyle == TextBorderStyle::Line ? Color::black() : Color::gray());
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        return;
    }
}

// The pressed image counts only while the button is pressed and such an image is set; otherwise
// the normal image is used, and with neither a grey disc with a white cross is drawn.
void paintClearButton(cairo_t* cr, const TextField& field, const Rect& r) {
    auto image = field.isClearButtonPressed() && field.clearButtonPressedImage ? field.clearButtonPressedImage
                                                                               : field.clearButtonImage;
    if (image) {
        drawImage(cr, image, r, ContentMode::Center, tintOf(field));
        return;
    }
    Point c{r.midX(), r.midY()};
    fillCircle(cr, c, r.width() / 2, Color::white(0.7));
    // For a rectangle 20 wide the disc has radius 10 and the cross reaches 4 from the centre each
    // way.
    double d = r.width() / 5;
    strokePolyline(cr, {{c.x - d, c.y - d}, {c.x + d, c.y + d}}, Color::whiteColor(), 1.5);
    strokePolyline(cr, {{c.x - d, c.y + d}, {c.x + d, c.y - d}}, Color::whiteColor(), 1.5);
}

// Gives the left edge for content of the given width. Content wider than the rectangle starts
// outside it: 140 centred in 100 begins at -20, and right-aligned at -40. Width 0 gives the place
// where an empty text would begin.
double alignedX(const Rect& r, double width, TextAlignment alignment) {
    switch (alignment) {
    case TextAlignment::Center: return r.x() + (r.width() - width) / 2;
    case TextAlignment::Right: return r.maxX() - width;
    default: return r.x();
    }
}

// Border and clear button are painted before the clip to the text area is set, since both may lie
// outside that area. One layout then serves to measure, place and draw the text.
void paintTextField(cairo_t* cr, const TextField& field, double pixel) {
    paintFieldBorder(cr, field, pixel);
    Rect r = field.textAreaRect();
    if (field.isClearButtonShown()) paintClearButton(cr, field, field.clearButtonRect());

    std::string shown = field.displayedText();
    // Decided by the displayed text, so a field being edited keeps its placeholder until there is
    // something to show.
    bool placeholder = shown.empty();
    TextLayoutOptions o;
    o.numberOfLines = 1;
    o.lineBreakMode = LineBreakMode::Clip;
    TextLayout layout;
    if (placeholder && field.attributedPlaceholder)
        layout = TextMetrics::layout(*field.attributedPlaceholder, o);
    else
        layout = TextMetrics::layout(placeholder ? field.placeholder : shown, field.font, o);

    // An empty text with no placeholder may lay out to no lines; the font's line height then still
    // gives the caret a height and a position.
    double lineHeight = layout.lines.empty() ? field.font.lineHeight() : layout.lines.front().height;
    double y = r.midY() - lineHeight / 2;
    if (field.contentVerticalAlignment == ContentVerticalAlignment::Top) y = r.minY();
    if (field.contentVerticalAlignment == ContentVerticalAlignment::Bottom) y = r.maxY() - lineHeight;
    double width = layout.lines.empty() ? 0 : layout.lines.front().width;
    // This is the resting position; the next step overrides it for long text being edited. In an
    // area ending at 100, text 140 wide moves to x -42 and ends at 98, leaving 98 to 100 for the
    // caret.
    double x = alignedX(r, width, field.textAlignment);
    // While typing past the right edge the end of the text stays in view.
    if (field.isEditing() && width > r.width()) x = r.maxX() - width - kCaretWidth;

    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, r.x(), r.y(), r.width(), r.height());
    cairo_clip(cr);
    if (placeholder && field.attributedPlaceholder)
        drawTextLayout(cr, layout, *field.attributedPlaceholder, kPlaceholder, o, Point{x, y});
    else
        drawTextLayout(cr, layout, field.font, placeholder ? kPlaceholder : field.textColor, o, Point{x, y});
    // Over a placeholder the caret stands where typed text would begin, not after the
    // placeholder's last glyph.
    if (field.isEditing()) fillCaret(cr, field, placeholder ? alignedX(r, 0, field.textAlignment) : x + width, y, lineHeight);
    cairo_restore(cr);
}

// The bar tint behind everything, then the field's white box with its magnifier; the field draws
// its own text, placeholder and caret over it.
void paintSearchBar(cairo_t* cr, const SearchBar& bar) {
    if (!bar.barTintColor.isClear()) fillRect(cr, bar.bounds(), bar.barTintColor);
    Rect box = bar.fieldBoxRect();
    // A box without area ends the painting here, after the bar's tint has already been laid down.
    if (box.width() <= 0 || box.height() <= 0) return;
    fillRect(cr, box, Color::whiteColor(), 5);
    Point c{box.x() + 11, box.midY() - 1};
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_arc(cr, c.x, c.y, 4.5, 0, 2 * M_PI);
    setSource(cr, kPlaceholder);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_restore(cr);
    // The handle starts about 4.67 from the lens's centre, which lies within the ring's stroke
    // (3.75 to 5.25), so the two join without a gap.
    strokePolyline(cr, {{c.x + 3.3, c.y + 3.3}, {c.x + 6.5, c.y + 6.5}}, kPlaceholder, 1.5);
}

void paintTextView(cairo_t* cr, const TextView& view) {
    constexpr double kSide = 5;
    TextLayoutOptions o;
    o.width = view.bounds().width() - 2 * kSide;
    o.alignment = view.textAlignment;
    Point origin{kSide, TextView::textInset};
    // Drawing returns the layout it used, and the caret below is placed from that same layout, so
    // it follows the wrapping of the text on screen.
    TextLayout layout = drawText(cr, view.text(), view.font(), view.textColor, o, origin);
    if (!view.isEditing()) return;
    double lineHeight = view.font().lineHeight();
    // After a final newline the caret belongs at the start of the next line: if the last line is
    // at y 20 and 20 high, it goes to 40 below the origin. An empty text puts it at the origin
    // itself.
    if (layout.lines.empty() || view.text().ends_with('\n')) {
        double y = layout.lines.empty() ? 0 : layout.lines.back().y + layout.lines.back().height;
        fillCaret(cr, view, origin.x, origin.y + y, lineHeight);
        return;
    }
    const TextLine& last = layout.lines.back();
    fillCaret(cr, view, origin.x + last.x + last.width, origin.y + last.y, last.height);
}

void paintAccessory(cairo_t* cr, const TableViewCell& cell) {
    // A custom accessory view takes the place of the drawn symbol, whatever the accessory type
    // says.
    if (cell.accessoryView()) return;
    Rect b = cell.bounds();
    Point c{b.maxX() - TableViewCell::margin - 4, b.midY()};
    switch (cell.accessoryType) {
    case TableViewCellAccessoryType::None: return;
    case TableViewCellAccessoryType::DisclosureIndicator:
        strokePolyline(cr, {{c.x - 4, c.y - 7}, {c.x + 3, c.y}, {c.x - 4, c.y + 7}}, kChevron, 2);
        return;
    case TableViewCellAccessoryType::Checkmark:
        strokePolyline(cr, {{c.x - 8, c.y}, {c.x - 3, c.y + 5}, {c.x + 6, c.y - 6}}, tintOf(cell), 2);
        return;
    case TableViewCellAccessoryType::DetailDisclosureButton: {
        cairo_new_path(cr);
        cairo_arc(cr, c.x - 4, c.y, 10, 0, 2 * M_PI);
        setSource(cr, tintOf(cell));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        TextLayoutOptions o;
        // The letter is measured first so that it can be centred on the circle, whose centre is 4
        // left of c.
        TextLayout i = TextMetrics::layout("i", Font::boldSystemFont(14), o);
        if (!i.lines.empty())
            drawTextLayout(cr, i, Font::boldSystemFont(14), tintOf(cell), o,
                           Point{c.x - 4 - i.lines[0].width / 2, c.y - i.lines[0].height / 2});
        return;
    }
    }
}

// A highlighted cell looks the same as a selected one. The grey is left out when the cell has its
// own selected background view, and the accessory comes last so that the grey does not cover it.
void paintCell(cairo_t* cr, const TableViewCell& cell) {
    bool marked = cell.isSelected() || cell.isHighlighted();
    if (marked && cell.selectionStyle != TableViewCellSelectionStyle::None && !cell.selectedBackgroundView())
        fillRect(cr, cell.bounds(), kSelection);
    paintAccessory(cr, cell);
}

// The page as laid out, under its scroll offset, clipped to the view.
void paintWebView(cairo_t* cr, const WebView& web) {
    auto drawing = web.pageDrawing();
    if (!drawing) return;
    Rect b = web.bounds();
    Point offset = web.scrollView() ? web.scrollView()->contentOffset() : Point{};
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, b.x(), b.y(), b.width(), b.height());
    cairo_clip(cr);
    cairo_translate(cr, b.x() - offset.x, b.y() - offset.y);
    paintHtml(cr, *drawing, Rect(offset.x, offset.y, b.width(), b.height()));
    cairo_restore(cr);
}

// Reads the date in the local time zone. The default format serves the modes that are neither Time
// nor CountDownTimer; Date does not come here, as it has its wheels.
std::string formatDate(const DatePicker& picker) {
    std::time_t seconds = static_cast<std::time_t>(picker.date().seconds);
    std::tm parts{};
    localtime_r(&seconds, &parts);
    const char* format = "%m月%d日 %H:%M";
    if (picker.datePickerMode == DatePickerMode::Time) format = "%H:%M";
    if (picker.datePickerMode == DatePickerMode::CountDownTimer) format = "%H : %M";
    // The longest format gives 16 bytes in UTF-8 plus the terminator, as in 12月31日 23:59. A longer
    // format must still fit, since strftime's result is not checked.
    char buffer[64];
    std::strftime(buffer, sizeof buffer, format, &parts);
    return buffer;
}

// One row of a wheel, centred on x at the row's middle y.
void drawWheelRow(cairo_t* cr, const std::string& text, const Font& font, const Color& colour, double x, double y) {
    TextLayoutOptions o;
    TextLayout layout = TextMetrics::layout(text, font, o);
    if (layout.lines.empty()) return;
    const TextLine& line = layout.lines.front();
    drawTextLayout(cr, layout, font, colour, o, Point{x - line.width / 2, y - line.height / 2});
}

// Takes the month as 1 to 12 and lets mktime normalise the date: February 2024 becomes day 0 of
// March, which turns into 29 February. December gives month index 12, which mktime carries into
// the next January, and the result is 31.
int daysInMonth(int year, int month) {
    std::tm next{};
    next.tm_year = year - 1900;
    next.tm_mon = month;  // the month after, whose day 0 is this month's last
    next.tm_mday = 0;
    // Lets the library work out daylight saving; a wrong fixed value could move midnight by an
    // hour into the neighbouring day.
    next.tm_isdst = -1;
    std::mktime(&next);
    return next.tm_mday;
}

// A date is chosen on three wheels, year, month and day, as the phone shows them: the chosen row
// in the band across the middle, the rows around it in grey, fainter further out.
void paintDateWheels(cairo_t* cr, const DatePicker& picker, const Rect& b, double row) {
    std::time_t seconds = static_cast<std::time_t>(picker.date().seconds);
    std::tm parts{};
    localtime_r(&seconds, &parts);
    const int year = parts.tm_year + 1900, month = parts.tm_mon + 1, day = parts.tm_mday;
    const int days = daysInMonth(year, month);
    const Font font = Font::systemFont(21);
    // Counts the whole rows that fit on each side of the middle one: a height of 216 with rows of
    // 34 gives 2.67, cut to 2, so five rows are drawn. A picker lower than one row still gets 0
    // and shows the chosen row.
    const int reach = static_cast<int>((b.height() / 2 - row / 2) / row);
    const double columns[3] = {b.x() + b.width() * 0.30, b.x() + b.width() * 0.56, b.x() + b.width() * 0.76};
    // Keeps months and days in 1 to count. The count is added because % keeps the sign of a
    // negative value: two rows above January is -1, which becomes 11, and 13 becomes 1. Years run
    // on without wrapping.
    auto wrap = [](int value, int count) { return ((value - 1) % count + count) % count + 1; };
    for (int k = -reach; k <= reach; ++k) {
        const double y = b.midY() + k * row;
        // The grey lightens by 0.15 a row: 0.55 next to the band, then 0.70 and 0.85, reaching
        // white at the fourth row out.
        const Color colour = k == 0 ? Color::black() : Color::white(0.55 + 0.15 * (std::abs(k) - 1));
        drawWheelRow(cr, std::to_string(year + k) + "年", font, colour, columns[0], y);
        drawWheelRow(cr, std::to_string(wrap(month + k, 12)) + "月", font, colour, columns[1], y);
        drawWheelRow(cr, std::to_string(wrap(day + k, days)) + "日", font, colour, columns[2], y);
    }
}

void paintDatePicker(cairo_t* cr, const DatePicker& picker, double pixel) {
    Rect b = picker.bounds();
    constexpr double kRow = 34;
    // The two hairlines stand one row height apart, so they frame exactly the row drawn at the
    // middle.
    for (double y : {b.midY() - kRow / 2, b.midY() + kRow / 2}) fillRect(cr, Rect(b.x(), y, b.width(), pixel), Color::white(0.8));
    if (picker.datePickerMode == DatePickerMode::Date) return paintDateWheels(cr, picker, b, kRow);
    Font font = Font::systemFont(21);
    drawWheelRow(cr, formatDate(picker), font, Color::black(), b.midX(), b.midY());
}

}  // namespace

// Classes derived from ScrollView match as well, PdfPageView among them.
bool clipsContent(const View& view) { return dynamic_cast<const ScrollView*>(&view) != nullptr; }

// The first matching kind wins and the casts also accept derived classes, so a new kind that
// derives from one listed here must be tested before it. Views that match nothing go on to
// paintControl.
void paintContent(cairo_t* cr, const View& view, double pixel) {
    if (auto* label = dynamic_cast<const Label*>(&view)) return paintLabel(cr, *label);
    if (auto* rich = dynamic_cast<const RichTextLabel*>(&view)) return paintRichTextLabel(cr, *rich);
    if (auto* image = dynamic_cast<const ImageView*>(&view))
        return drawImage(cr, image->displayedImage(), image->bounds(), image->contentMode, tintOf(*image));
    if (auto* button = dynamic_cast<const Button*>(&view)) {
        // A button stops here with or without a background image, so it does not reach
        // paintControl.
        if (auto background = button->currentBackgroundImage()) drawImageInRect(cr, *background, button->bounds());
        return;
    }
    if (auto* field = dynamic_cast<const TextField*>(&view)) return paintTextField(cr, *field, pixel);
    if (auto* text = dynamic_cast<const TextView*>(&view)) return paintTextView(cr, *text);
    if (auto* bar = dynamic_cast<const SearchBar*>(&view)) return paintSearchBar(cr, *bar);
    if (auto* cell = dynamic_cast<const TableViewCell*>(&view)) return paintCell(cr, *cell);
    if (auto* picker = dynamic_cast<const DatePicker*>(&view)) return paintDatePicker(cr, *picker, pixel);
    paintControl(cr, view, pixel);
}

// Handles two kinds only: a web view's page, and the separators of a table whose style asks for
// them.
void paintOverlay(cairo_t* cr, const View& view, double pixel) {
    if (auto* web = dynamic_cast<const WebView*>(&view)) return paintWebView(cr, *web);
    auto* table = dynamic_cast<const TableView*>(&view);
    if (!table || table->separatorStyle == TableViewCellSeparatorStyle::None) return;
    const EdgeInsets& inset = table->separatorInset;
    for (const auto& cell : table->visibleCells()) {
        if (cell->hidden()) continue;
        Rect f = cell->frame();
        // The line lies inside the cell, on its last pixel row: a cell from 44 to 88 with a pixel
        // of 0.5 gets it at 87.5. The insets shorten it at both ends.
        fillRect(cr, Rect(f.x() + inset.left, f.maxY() - pixel, f.width() - inset.left - inset.right, pixel),
                 table->separatorColor);
    }
}

}  // namespace pf::render
