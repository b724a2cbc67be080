/*
 * Works out row heights by laying the record's texts out in two labels that are reused for each
 * query. A height is the fitted label heights plus fixed margins, so a query overwrites what the
 * one before left in the labels.
 */
#include "app/discuss/view/DissListCellConfig.h"

#include "app/discuss/view/DiscussText.h"
#include "app/screen/extension/RichTextLineSpacing.h"
#include "app/service/util/StringExtension.h"
#include "platform/ui/MainScreen.h"

DissListCellConfig::DissListCellConfig() {
    const double width = pf::ui::mainScreenBounds().size.width;
    contentLabel = makeTextLabel(width - 45);
    titleLabel = makeTextLabel(width - 30);
    // Needs contentLabel to exist, since the run of spaces is measured in that label's font.
    str = getNullStr(36, contentLabel->font());
}

std::shared_ptr<pf::ui::RichTextLabel> DissListCellConfig::makeTextLabel(double width) {
    auto label = pf::ui::make<pf::ui::RichTextLabel>(pf::ui::Rect{kContentLeft, 15, width, 40});
    label->setFont(pf::ui::Font::systemFont(15));
    label->setTextColor(pf::ui::Color::hex(0x444444));
    label->setBackgroundColor(pf::ui::Color::clear());
    RichTextLineSpacing::setLineSpacing(*label, 7);
    label->lineNum = 2;
    label->isTrunct = true;
    return label;
}

// The height is left in the label's frame, where callers read it before the next text is set.
void DissListCellConfig::fitHeight(pf::ui::RichTextLabel& label) {
    (void)label.optimumSize();
    label.rejustHeight();
}

std::string DissListCellConfig::getNullStr(int width, const pf::ui::Font& font) {
    return StringExtension::getNullStr(std::string_view(""), width, font).value_or("");
}

std::string DissListCellConfig::contentText(const QuizItem& item) const {
    const std::string text = discuss::learnerMarkup(item.Content.value_or(""));
    return item.IsStick.value_or(0) != 0 ? str + text : text;
}

double DissListCellConfig::getListCellheightWithItem(const QuizItem& item) {
    contentLabel->setText(contentText(item));
    fitHeight(*contentLabel);
    return contentLabel->frame().size.height + kRowExtra;
}

// Without a title the sum matches the plain list row: a text 40 high gives 15 + 40 + 50.5 = 105.5.
// A title 20 high raises top to 20 + 15 + 15 = 50, and the row to 140.5.
double DissListCellConfig::getMyDiscussCellheightWithItem(const QuizItem& item) {
    const std::string title = item.Title.value_or("");
    double top = 15;
    if (!title.empty()) {
        titleLabel->setText(discuss::learnerMarkup(title));
        fitHeight(*titleLabel);
        top = titleLabel->frame().size.height + 15 + 15;
    }
    contentLabel->setText(contentText(item));
    fitHeight(*contentLabel);
    return top + contentLabel->frame().size.height + 15 + 20 + 15 + 0.5;
}
