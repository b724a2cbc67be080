/*
 * Layout, filling and the swap for an exam task come from the base cell. This class adds its own
 * reuse identifier, an image view and the slash colour that the base leaves open.
 */
#pragma once
// A finished task: the finished mark at the right.
#include <memory>
#include <string>

#include "app/plan/view/task/MySutdyTableViewCell.h"
#include "platform/ui/ImageView.h"

class MyStudyFinishTableViewCell : public MySutdyTableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "MyStudyFinishTableViewCell";

    MyStudyFinishTableViewCell();
    std::string className() const override { return "MyStudyFinishTableViewCell"; }

    std::shared_ptr<pf::ui::ImageView> mImageView;

protected:
    // The same value as the base cell's word colour, so the slash does not stand out from the
    // words around it.
    pf::ui::Color slashColor() const override { return pf::ui::Color::hex(0x0F0F0F); }
};
