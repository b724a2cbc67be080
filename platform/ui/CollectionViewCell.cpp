/*
 * Each state setter stores its flag and then calls touch(); preparing for reuse clears both flags
 * through those setters.
 */
#include "platform/ui/CollectionViewCell.h"

namespace pf::ui {

CollectionViewCell::CollectionViewCell(Rect frame) : View(frame), contentView_(make<View>(Rect(Point{}, frame.size))) {
    addSubview(contentView_);
}

void CollectionViewCell::setSelected(bool selected) {
    selected_ = selected;
    touch();
}

void CollectionViewCell::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    touch();
}

void CollectionViewCell::prepareForReuse() {
    // These calls are virtual, so a subclass that draws its state in the setters is reset too.
    setSelected(false);
    setHighlighted(false);
}

}  // namespace pf::ui
