/*
 * Builds the two styled labels of a theory row and works out the row's height from an article. A
 * list uses one instance to measure, while each cell takes the labels and blank prefix of its own
 * instance for display. Measuring overwrites the labels' text and frames, so an instance whose
 * labels are on screen should not be asked for heights.
 */
#include "app/article/view/theory/TheoryTableViewCellConfig.h"

#include "app/screen/extension/RichTextLineSpacing.h"
#include "app/service/util/StringExtension.h"
#include "platform/ui/MainScreen.h"

namespace {

std::shared_ptr<pf::ui::RichTextLabel> rowLabel(double y, double width, double spacing, double size, int grey) {
    auto label = pf::ui::make<pf::ui::RichTextLabel>(pf::ui::Rect{15, y, width, 0});
    label->setFont(pf::ui::Font::systemFont(size));
    label->setTextColor(pf::ui::Color::rgb255(grey, grey, grey));
    label->setBackgroundColor(pf::ui::Color::clear());
    RichTextLineSpacing::setLineSpacing(*label, spacing);
    label->lineNum = 2;
    label->isTrunct = true;
    return label;
}

}  // namespace

TheoryTableViewCellConfig::TheoryTableViewCellConfig() {
    rtLabel = rowLabel(kTop, pf::ui::mainScreenBounds().size.width - 30, 3, 15, 0);
    contentLabel = rowLabel(0, 205, 2, 14, 166);
    // Needs `rtLabel` to exist already, because the blank prefix is made for the title's font.
    str = StringExtension::getNullStr(std::string_view(""), static_cast<int>(kPrefixWidth), rtLabel->font()).value_or("");
}

bool TheoryTableViewCellConfig::logoImgisNull(const std::optional<std::string>& text) { return !text || text->empty(); }

void TheoryTableViewCellConfig::fill(pf::ui::RichTextLabel& label, const std::optional<std::string>& text,
                                     const GetTheoryArticlelistItem& item) {
    label.setText(item.isSpecial() ? str + text.value_or("") : text.value_or(""));
    (void)label.optimumSize();
    label.rejustHeight();
}

void TheoryTableViewCellConfig::getRTLabelHeight(const GetTheoryArticlelistItem& item) { fill(*rtLabel, item.Title, item); }

void TheoryTableViewCellConfig::getcontentLabelHeight(const GetTheoryArticlelistItem& item) {
    fill(*contentLabel, item.Content, item);
}

// The 10.5 is the gap of 10 above the dividing line plus its 0.5 thickness. For a main row with a
// title 20 high and a summary 30 high, the height is 20 + 30 + 12 + 15 + 10.5 = 87.5; with a
// picture it is 20 + 12 + 9 + 50 + 10.5 = 101.5.
double TheoryTableViewCellConfig::getCellheightWithItem(const GetTheoryArticlelistItem& item) {
    getRTLabelHeight(item);
    getcontentLabelHeight(item);
    const double title = rtLabel->frame().size.height;
    const double summary = contentLabel->frame().size.height;
    double height = 0;
    float bottom = 0;
    if (logoImgisNull(item.ImgUrl)) {
        height = logoImgisNull(item.Content) ? title + kTop : title + summary + kTop + 15;
        height += 10.5;
        bottom = isMainCell ? 0.f : 20.f;
    } else {
        height = title + kTop + 9 + kPictureHeight + 10.5;
        bottom = isMainCell ? 0.f : 10.f;
    }
    return static_cast<float>(height) + bottom;
}
