/*
 * Shows one discussion board per row at a fixed height. The constructor places all subviews for
 * good, and reset only puts the current four values into them, so it must be called after each
 * change of those values.
 */
#include "app/discuss/view/DiscussMainTableViewCell.h"

#include "app/shell/CommonData.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/MainScreen.h"

using pf::ui::Color;
using pf::ui::Rect;

namespace {

std::shared_ptr<pf::ui::Label> label(const Rect& frame, double size, double grey) {
    auto view = pf::ui::make<pf::ui::Label>(frame);
    view->setFont(pf::ui::Font::systemFont(size));
    view->textColor = Color::white(grey);
    view->setBackgroundColor(Color::clear());
    return view;
}

}  // namespace

DiscussMainTableViewCell::DiscussMainTableViewCell()
    : TableViewCell(pf::ui::TableViewCellStyle::Default, kReuseIdentifier) {
    const double width = pf::ui::mainScreenBounds().size.width;
    Rect frame = this->frame();
    // Matches the bottom line, which starts at 65 and is 0.5 high.
    frame.size.height = getMyheight();
    setFrame(frame);
    setBackgroundColor(Color::whiteColor());
    leftImageView = pf::ui::make<pf::fw::CachingImageView>(Rect{15, 15, 35, 35});
    contentView()->addSubview(leftImageView);
    // The name ends 40 points before the right edge, which leaves 11 between it and the arrow.
    topLabel = label(Rect{56, 17, width - 96, 20}, 20, 68 / 255.0);
    contentView()->addSubview(topLabel);
    mDetailLabel = label(Rect{56, 37, 200, 20}, 11, 153 / 255.0);
    // Stands only until the first reset replaces it.
    mDetailLabel->setText("总数");
    contentView()->addSubview(mDetailLabel);
    rightImageView = pf::ui::make<pf::ui::ImageView>(Rect{width - 29, 25.5, 14, 14});
    rightImageView->setImage(pf::ui::Image::named("search_arrowRight.png"));
    contentView()->addSubview(rightImageView);
    line = pf::ui::make<pf::ui::View>(Rect{56, 65, width - 56, 0.5});
    line->setBackgroundColor(Color::rgba(0, 0, 0, 0.14));
    contentView()->addSubview(line);
}

std::string DiscussMainTableViewCell::countText(std::int32_t total, std::int32_t today) {
    // A total of 0 gives an empty line, whatever today's number is.
    if (total == 0) return "";
    // 12 and 3 give "总数12  今日3". 10000 is still written out, while 10001 and 25000 both read
    // "总数1万"; today's number is never shortened.
    const std::string totalPart = total > 10000 ? "总数1万" : pf::format("总数%d", total);
    return today == 0 ? totalPart : totalPart + pf::format("  今日%d", today);
}

void DiscussMainTableViewCell::reset() {
    leftImageView->GET(imageName, true, pf::ui::Image::named(CommonData::chgResourceName("discuss_defaultImage")));
    // A missing name clears the label, so a reused row does not keep the previous board's.
    topLabel->setText(topTitle.value_or(""));
    mDetailLabel->setText(countText(totalNum, todayNum));
}
