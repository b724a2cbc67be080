/*
 * Puts the record's text into one label held for the object's whole life and adds a fixed amount
 * for the rest of the row. Each call overwrites that label's text, so calls must not overlap. A
 * null record or missing content measures as empty text.
 */
#include "app/discuss/view/detail/DissDetailCellConfig.h"

#include <cmath>

#include "app/discuss/view/DiscussText.h"
#include "app/discuss/view/detail/DiscussDetailReplyTableViewCell.h"

DissDetailCellConfig::DissDetailCellConfig() : contentLabel(DiscussDetailReplyTableViewCell::makeTextLabel()) {}

double DissDetailCellConfig::height(const std::optional<std::string>& content, bool showBtn, double folded,
                                    double whole) {
    contentLabel->setText(discuss::learnerMarkup(content.value_or("")));
    const double lines = contentLabel->lineHeights();
    // A folded height under one point counts as none, and the whole text is measured instead. With
    // 90 points, a folded first-level reply gives 90 + 85.5 = 175.5.
    if (showBtn && std::trunc(lines) != 0) return lines + folded;
    return contentLabel->optimumSize().height + whole;
}

double DissDetailCellConfig::getReplyheightWithItem(const ReplylistItem* item, bool showBtn) {
    return height(item ? item->Content : std::nullopt, showBtn, 85.5, 55.5);
}

double DissDetailCellConfig::getReplyheightWithItem(const GetCommentItem* item, bool showBtn) {
    return height(item ? item->Content : std::nullopt, showBtn, 85.5, 55.5);
}

double DissDetailCellConfig::getReplyToReplyheightWithItem(const ReplylistItem* item, bool showBtn) {
    return height(item ? item->Content : std::nullopt, showBtn, 101.5, 81.5);
}

double DissDetailCellConfig::getReplyToReplyheightWithItem(const GetCommentItem* item, bool showBtn) {
    return height(item ? item->Content : std::nullopt, showBtn, 101.5, 81.5);
}
