#pragma once
// One summary row of another user's home page: icon, name, value and a faint line.
#include <memory>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class OtherCell : public pf::ui::View {
public:
    explicit OtherCell(pf::ui::Rect frame);
    std::string className() const override { return "OtherCell"; }

    std::shared_ptr<pf::ui::ImageView> leftImageView;
    std::shared_ptr<pf::ui::Label> centerLabel;
    std::shared_ptr<pf::ui::Label> rightLabel;
    std::shared_ptr<pf::ui::View> line;
};
