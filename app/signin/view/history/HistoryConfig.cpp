/*
 * Predicts a row's height by fitting the same texts with the same routine as the row itself.
 * Width, font and spacings must therefore match those of HistoryTodayCell, or rows would be cut
 * off or leave gaps.
 */
#include "app/signin/view/history/HistoryConfig.h"

#include "app/screen/extension/LabelZtLabel.h"
#include "platform/ui/Label.h"
#include "platform/ui/MainScreen.h"

void HistoryConfig::fitText(pf::ui::Label& label, const std::optional<std::string>& text) {
    // Saved first and put back below, so the fit changes only the height.
    const double width = label.frame().size.width;
    label.setText(text.value_or(""));
    // Leaves the frame untouched; the label in textHeight starts at height 0 and so reports 0.
    if (label.text().empty()) return;
    LabelZtLabel::setLabelSpeceWithLine(&label, 9, 15);
    const pf::ui::Rect fitted = label.frame();
    label.setFrame(pf::ui::Rect(fitted.origin.x, fitted.origin.y, width, label.sizeThatFits({width, 0}).height));
}

double HistoryConfig::textHeight(const std::string& text) {
    auto label = pf::ui::make<pf::ui::Label>(pf::ui::Rect(0, 0, pf::ui::mainScreenBounds().size.width - 30, 0));
    label->numberOfLines = 0;
    label->setFont(pf::ui::Font::systemFont(15));
    fitText(*label, text);
    return label->frame().size.height;
}

std::vector<std::string> HistoryConfig::pictures(const HistoryTodayEntity* entry) {
    std::vector<std::string> out;
    if (!entry || !entry->ImgUrls) return out;
    // Items that hold no text are skipped and add no height.
    for (const auto& item : *entry->ImgUrls)
        if (const pf::Value* value = item.value(); value && value->text()) out.push_back(*value->text());
    return out;
}

double HistoryConfig::getHeightFromeIndex(long index) const {
    const HistoryTodayEntity* entry =
        index >= 0 && static_cast<std::size_t>(index) < resultArray.size() ? resultArray[static_cast<std::size_t>(index)].get()
                                                                          : nullptr;
    const double title = textHeight(entry ? entry->Title.value_or("") : "");
    const double content = textHeight(entry ? entry->Content.value_or("") : "");
    // Title 20, text 40 and two pictures give 20 + 40 + 63 + 430 = 553.
    return title + content + 63 + kPictureStep * static_cast<double>(pictures(entry).size());
}
