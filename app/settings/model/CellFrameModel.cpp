/*
 * Lays the frames out from top to bottom whenever an entry is set: the time frame's lower edge is
 * the top of icon and bubble, and the lower of those two sets the cell height.
 */
#include "app/settings/model/CellFrameModel.h"

#include <algorithm>

#include "platform/ui/Font.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/TextMetrics.h"

void CellFrameModel::setMessage(std::shared_ptr<FeedbackMessageModel> message) {
    message_ = std::move(message);
    const double width = pf::ui::mainScreenBounds().size.width;
    timeFrame_ = message_->showTime ? pf::ui::Rect(0, 0, width, 40) : pf::ui::Rect();
    const double top = timeFrame_.maxY();
    const bool staff = message_->type == FeedbackMessageModel::Staff;
    iconFrame_ = pf::ui::Rect(staff ? 15 : width - 55, top, 40, 40);
    const auto text = pf::ui::TextMetrics::sizeOf(message_->shownText(), pf::ui::Font::systemFont(kFontSize), {kTextWidth, 0});
    const double bubbleWidth = text.width + 2 * kBubbleInset;
    // A user bubble is placed from its right end: text 100 wide on a 320 screen gives a bubble 124
    // wide that starts at 136.
    textFrame_ = pf::ui::Rect(staff ? 60 : width - (bubbleWidth + 60), top, bubbleWidth, text.height + 2 * kBubbleInset);
    cellHeght_ = std::max(iconFrame_.maxY(), textFrame_.maxY()) + 15;
}
