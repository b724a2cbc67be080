/*
 * Builds a course row once and lays it out again for each course. The constructor creates the
 * cover, hairlines, title, bar and summary at fixed left edges; the vertical places of the bar and
 * the summary are provisional. A caller fills the public fields and then calls `reset`, which
 * works from top to bottom, since each part's y is taken from the part above it, and finally
 * requests the cover.
 */
#include "app/plan/cell/MyStudyDetailCell.h"

#include <cmath>

#include "app/screen/extension/LabelAutoHeightAndWidth.h"
#include "app/service/util/StringExtension.h"
#include "app/shell/CommonData.h"
#include "platform/ui/Image.h"
#include "platform/ui/MainScreen.h"

using pf::ui::Color;
using pf::ui::Rect;

namespace {

void place(pf::ui::View& view, double y) {
    auto frame = view.frame();
    frame.origin.y = y;
    view.setFrame(frame);
}

double bottom(const pf::ui::View& view) { return view.frame().y() + view.frame().height(); }

std::shared_ptr<pf::ui::View> hairline(double y, double width) {
    auto line = pf::ui::make<pf::ui::View>(Rect(0, y, width, 0.5));
    line->setBackgroundColor(Color::black().withAlpha(0.14));
    return line;
}

}  // namespace

MyStudyDetailCell::MyStudyDetailCell(pf::ui::TableViewCellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)), screenWidth_(pf::ui::mainScreenBounds().size.width) {
    setBackgroundColor(Color::whiteColor());
    selectionStyle = pf::ui::TableViewCellSelectionStyle::None;
    // 135 points go on the left (the 15 margin, the 110 cover and a gap of 10) and 15 on the
    // right: a 375-point screen leaves 225 for the texts.
    const double width = screenWidth_ - 150;
    leftImageView = pf::ui::make<pf::fw::CachingImageView>(Rect(15, 15, 110, 72));
    leftImageView->layer().cornerRadius = 4;
    leftImageView->setClipsToBounds(true);
    contentView()->addSubview(leftImageView);
    contentView()->addSubview(hairline(0, screenWidth_));
    // The line is half a point high, so it starts at 102.5 to end on the row's lower edge.
    contentView()->addSubview(hairline(getMyheight() - 0.5, screenWidth_));
    label_title = pf::ui::make<pf::ui::Label>(Rect(135, 15, width, 18));
    label_title->setFont(pf::ui::Font::systemFont(15));
    label_title->textColor = Color::hex(0x333333);
    label_title->setBackgroundColor(Color::clear());
    label_title->numberOfLines = 2;
    contentView()->addSubview(label_title);
    progressView = pf::ui::make<MyStudyDetailProgressView>(Rect(135, 0, width, 12));
    contentView()->addSubview(progressView);
    myStudyDetailCellLabel = pf::ui::make<MyStudyDetailCellLabel>(Rect(135, 0, width, 12));
    myStudyDetailCellLabel->setBackgroundColor(Color::clear());
    contentView()->addSubview(myStudyDetailCellLabel);
}

void MyStudyDetailCell::reset() {
    // One line of the title's font measures just above 17 points on the phone, so "above 17" meant
    // "more than one line"; here the font's own line height is the measure.
    label_title->setText("A");
    const double oneLine = std::floor(LabelAutoHeightAndWidth::getAutoSizeHeight(label_title.get()));
    label_title->setText(myTitile.value_or(""));
    const double wrapped = std::floor(LabelAutoHeightAndWidth::getAutoSizeHeight(label_title.get()));
    auto title = label_title->frame();
    // Two lines get 36 points, and longer titles too, as the label shows no more than two.
    title.size.height = wrapped > oneLine ? 36 : 18;
    label_title->setFrame(title);

    place(*progressView, bottom(*label_title) + 10);
    progressView->setProcess(progress);
    progressView->reset();

    myStudyDetailCellLabel->isNec = isNec;
    myStudyDetailCellLabel->study = study;
    myStudyDetailCellLabel->people = people;
    myStudyDetailCellLabel->points = points;
    myStudyDetailCellLabel->reset();
    // The text is compared as it stands: "0" hides the bar, "0.0" would not.
    const bool noBar = !progress || progress->empty() || *progress == "0";
    progressView->setHidden(noBar);
    // One title line ends at 33, so the summary starts at 48 without a bar, or at 65 below one
    // that spans 43 to 55; two lines move both down by 18.
    place(*myStudyDetailCellLabel, noBar ? bottom(*label_title) + 15 : bottom(*progressView) + 10);
    resetCover();
}

void MyStudyDetailCell::resetCover() {
    auto placeholder = pf::ui::Image::named(CommonData::chgResourceName(kPlaceholder));
    if (logoUrl && !logoUrl->empty())
        leftImageView->GET(StringExtension::convertUrlWithImageView(*logoUrl, leftImageView.get()), true, placeholder);
    else
        leftImageView->GET(std::nullopt, true, placeholder);
}
