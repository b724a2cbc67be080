/*
 * Gives the base row a fixed picture as its mark; `mImageView` points to that same view, not to a
 * second one.
 */
#include "app/plan/view/task/MyStudyFinishTableViewCell.h"

#include "platform/ui/Image.h"

MyStudyFinishTableViewCell::MyStudyFinishTableViewCell()
    : MySutdyTableViewCell(kReuseIdentifier, pf::ui::make<pf::ui::ImageView>(pf::ui::Image::named("study_finish.png"))) {
    mImageView = std::static_pointer_cast<pf::ui::ImageView>(mark_);
}
