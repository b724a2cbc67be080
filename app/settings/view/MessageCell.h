#pragma once
// One row of the feedback conversation: the time line, the writer's icon and the bubble with the
// shown text, placed by the row's precomputed frames; the staff on the left in the dark bubble,
// the learner on the right in the light one.
#include <memory>

#include "app/settings/model/CellFrameModel.h"
#include "platform/framework/CachingImageView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class MessageCell : public pf::ui::TableViewCell {
public:
    static constexpr const char* kIdentifier = "cell";

    MessageCell();
    std::string className() const override { return "MessageCell"; }

    std::shared_ptr<pf::ui::Label> timeLabel;
    std::shared_ptr<pf::fw::CachingImageView> iconView;
    std::shared_ptr<pf::ui::Button> textView;

    void setCellFrame(const std::shared_ptr<CellFrameModel>& frame);
    const std::shared_ptr<CellFrameModel>& cellFrame() const { return cellFrame_; }

private:
    std::shared_ptr<CellFrameModel> cellFrame_;
};
