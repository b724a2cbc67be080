#pragma once
// The layout of one conversation entry, computed once when the entry is set: the time line
// across the top (when shown), the 40-point icon at the side of its writer and the bubble around
// the shown text, measured in 15-point type within 217 points.
#include <memory>

#include "app/settings/model/FeedbackMessageModel.h"
#include "platform/ui/Geometry.h"

class CellFrameModel {
public:
    static constexpr double kTextWidth = 217;
    static constexpr double kFontSize = 15;
    static constexpr double kBubbleInset = 12;

    explicit CellFrameModel(std::shared_ptr<FeedbackMessageModel> message) { setMessage(std::move(message)); }

    void setMessage(std::shared_ptr<FeedbackMessageModel> message);
    const std::shared_ptr<FeedbackMessageModel>& message() const { return message_; }
    const pf::ui::Rect& timeFrame() const { return timeFrame_; }
    const pf::ui::Rect& iconFrame() const { return iconFrame_; }
    const pf::ui::Rect& textFrame() const { return textFrame_; }
    double cellHeght() const { return cellHeght_; }

private:
    std::shared_ptr<FeedbackMessageModel> message_;
    pf::ui::Rect timeFrame_, iconFrame_, textFrame_;
    double cellHeght_ = 0;
};
