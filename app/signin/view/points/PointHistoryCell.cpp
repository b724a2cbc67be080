/*
 * Measures and builds one row of the points history. The height function and the builder share
 * remarkHeight and the same fixed gaps, so the table can ask for a height before any cell exists
 * and still get the one the views will fill. The builder throws away the old views and makes new
 * ones at each call, and turns the entry's time into relative words against the clock at that
 * moment, so the words do not move on by themselves.
 */
#include "app/signin/view/points/PointHistoryCell.h"

#include <cmath>

#include "app/service/util/PubFunction.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/DateFormat.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Label.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/TextMetrics.h"

using pf::ui::Rect;

namespace {

// Used for measuring and for drawing the remark; if the two differed, the text would no longer fit
// the height worked out for it.
const pf::ui::ParagraphStyle kRemarkStyle{6, 11};

// The row gives its points 48 points; a wide figure ("+300") is set smaller until it fits, as a
// label that fits its font to its width does, rather than cut to "+3…".
pf::ui::Font fittedPointsFont(const std::string& text, double width) {
    // Goes down from 23 in steps of 1 and stops at 12, even if the text is still too wide there.
    constexpr double kSize = 23, kSmallest = 12;
    double size = kSize;
    while (size > kSmallest && pf::ui::TextMetrics::widthOf(text, pf::ui::Font::named("Open Sans", size)) > width) size -= 1;
    return pf::ui::Font::named("Open Sans", size);
}

pf::ui::AttributedString remarkText(const std::string& remark) {
    pf::ui::AttributedString text(remark);
    // Size 15 must match the font in remarkHeight.
    text.setFont(pf::ui::Font::systemFont(15), 0, text.length());
    text.setColor(pf::ui::Color::hex(0x333333), 0, text.length());
    text.setParagraphStyle(kRemarkStyle);
    return text;
}

// The date inside "/Date(<ms>)/"; nothing when the brackets are missing.
std::optional<pf::Date> addedAt(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    const auto open = text->find('(');
    // The closing bracket is looked for only after the opening one, so "/Date(1000)/" passes and
    // ")1000(" does not.
    if (open == std::string::npos || text->find(')', open) == std::string::npos) return std::nullopt;
    return PubFunction::getLongTimeStr(*text);
}

std::string formatted(const char* pattern, pf::Date date) { return pf::DateFormatter(pattern).format(date); }

}  // namespace

PointHistoryCell::PointHistoryCell(std::string reuseIdentifier)
    : TableViewCell(pf::ui::TableViewCellStyle::Default, std::move(reuseIdentifier)) {}

double PointHistoryCell::remarkHeight(const std::string& remark) {
    return pf::ui::TextMetrics::boundingRect(remark, {kRemarkWidth, 0}, pf::ui::Font::systemFont(15), kRemarkStyle).size.height;
}

double PointHistoryCell::getHeightOfCellWithInfo(const PointsHistoryItem& item) {
    return remarkHeight(item.Remark.value_or("")) + 9 + 11 + 11 + 9;
}

void PointHistoryCell::initWithPointInfo(const PointsHistoryItem& item) {
    // Loops over a copy, since removing a view changes the list of subviews being walked.
    for (const auto& view : std::vector<std::shared_ptr<pf::ui::View>>(contentView()->subviews())) view->removeFromSuperview();
    const double pad = padY;
    auto points = pf::ui::make<pf::ui::Label>(Rect(15.5, pad + 16, 48, 23));
    // The sign is always written: 5 gives "+5", -3 gives "-3", and a missing value "+0".
    points->setText(pf::format("%+d", static_cast<int>(item.Point.value_or(0))));
    // The text must be set before this, because the font is fitted to it.
    points->setFont(fittedPointsFont(points->text(), points->bounds().width()));
    points->textColor = pf::ui::Color::hex(0xFF9B29);
    points->textAlignment = pf::ui::TextAlignment::Left;
    contentView()->addSubview(points);
    const std::string remark = item.Remark.value_or("");
    const double height = remarkHeight(remark);
    auto reason = pf::ui::make<pf::ui::Label>(Rect(kRemarkX, pad + 9, kRemarkWidth, height));
    reason->numberOfLines = 0;
    reason->textAlignment = pf::ui::TextAlignment::Left;
    reason->setAttributedText(remarkText(remark));
    contentView()->addSubview(reason);
    auto time = pf::ui::make<pf::ui::Label>(Rect(kRemarkX, pad + 9 + height + 11, kRemarkWidth, 11));
    time->setBackgroundColor(pf::ui::Color::clear());
    time->setFont(pf::ui::Font::systemFont(11));
    time->textColor = pf::ui::Color::hex(0xB2B2B2);
    // Without a readable date the label stays empty but keeps its place, so the row's height still
    // holds.
    if (auto when = addedAt(item.AddTime)) time->setText(intervalSinceNow(*when));
    contentView()->addSubview(time);
    auto line = pf::ui::make<pf::ui::View>(
        Rect(15, pad + 9 + height + 11 + 11 + 9 - 0.5, pf::ui::mainScreenBounds().size.width - 15, 0.5));
    line->setBackgroundColor(pf::ui::Color::black().withAlpha(0.14));
    contentView()->addSubview(line);
}

std::string PointHistoryCell::intervalSinceNow(pf::Date date) const {
    const double now = pf::WallClock::now();
    const double seconds = now - date.seconds;
    // Also catches a time slightly ahead of the device's clock, where the difference is negative.
    if (seconds / 60 < 1) return "刚刚";
    // Rounds down: 150 seconds give 2. This comes before the day checks, so an entry of 23:50 seen
    // at 00:10 reads 20 minutes ago, not yesterday.
    if (seconds / 3600 < 1) return pf::format("%d分钟前", static_cast<int>(std::floor(seconds / 60)));
    const pf::Calendar calendar;
    const auto then = calendar.components(date);
    const auto today = calendar.components(pf::Date{now});
    if (then.year == today.year && then.month == today.month && then.day == today.day) return formatted("HH:mm", date);
    // Both tests are needed: on the 15th at 20:00 an entry of the 13th at 21:00 is only 47 hours
    // old, but the days differ by 2, so it gets "MM-dd".
    if (seconds / 3600 > 1 && seconds / 172800 <= 1 && today.day - then.day == 1)
        return pf::format("昨天 %@", formatted("HH:mm", date));
    return formatted("MM-dd", date);
}
