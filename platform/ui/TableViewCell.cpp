/*
 * Builds a table row from a content view, which holds the labels and the image, and from accessory
 * and background views, which hang directly on the cell. Labels and image are made on first
 * request; making one, or changing the accessory or plain background, marks the layout as stale,
 * and layoutSubviews then sizes the content view and places the labels by style. Selection and
 * highlight are two separate flags that together drive the labels' highlighted state and whether
 * the selected background is in the view tree.
 */
#include "platform/ui/TableViewCell.h"

#include <algorithm>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace pf::ui {

namespace {
const Color detailGrey = Color::rgb255(142, 142, 147);
}  // namespace

TableViewCell::TableViewCell(TableViewCellStyle style, std::string reuseIdentifier)
    : View(Rect(0, 0, 320, 44)), style_(style), reuseIdentifier_(std::move(reuseIdentifier)),
      contentView_(make<View>(Rect(0, 0, 320, 44))) {
    setBackgroundColor(Color::whiteColor());
    addSubview(contentView_);
}

std::shared_ptr<Label> TableViewCell::textLabel() {
    if (!textLabel_) {
        textLabel_ = make<Label>();
        // Right alignment makes the title end against the detail column, which layoutLabels starts
        // 6 points further on.
        if (style_ == TableViewCellStyle::Value2) {
            textLabel_->setFont(Font::boldSystemFont(12));
            textLabel_->textAlignment = TextAlignment::Right;
            textLabel_->textColor = Color::rgb255(0, 122, 255);
        }
        contentView_->addSubview(textLabel_);
        setNeedsLayout();
    }
    return textLabel_;
}

std::shared_ptr<Label> TableViewCell::detailTextLabel() {
    // Callers must expect null here, since the default layout has no place for a second label.
    if (style_ == TableViewCellStyle::Default) return nullptr;
    if (!detailTextLabel_) {
        detailTextLabel_ = make<Label>();
        switch (style_) {
            case TableViewCellStyle::Value1:
                detailTextLabel_->textColor = detailGrey;
                detailTextLabel_->textAlignment = TextAlignment::Right;
                break;
            case TableViewCellStyle::Value2: detailTextLabel_->setFont(Font::boldSystemFont(15)); break;
            default: detailTextLabel_->setFont(Font::systemFont(12)); break;
        }
        contentView_->addSubview(detailTextLabel_);
        setNeedsLayout();
    }
    return detailTextLabel_;
}

std::shared_ptr<ImageView> TableViewCell::imageView() {
    if (!imageView_) {
        imageView_ = make<ImageView>();
        // Index 0 keeps the image behind the labels, whichever was made first.
        contentView_->insertSubview(imageView_, 0);
        setNeedsLayout();
    }
    return imageView_;
}

void TableViewCell::setAccessoryView(std::shared_ptr<View> view) {
    if (accessoryView_) accessoryView_->removeFromSuperview();
    accessoryView_ = std::move(view);
    if (accessoryView_) addSubview(accessoryView_);
    setNeedsLayout();
}

void TableViewCell::setBackgroundView(std::shared_ptr<View> view) {
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(view);
    // Index 0 also puts it under a selected background, which goes in just below the content view.
    if (backgroundView_) insertSubview(backgroundView_, 0);
    setNeedsLayout();
}

void TableViewCell::setSelectedBackgroundView(std::shared_ptr<View> view) {
    if (selectedBackgroundView_) selectedBackgroundView_->removeFromSuperview();
    selectedBackgroundView_ = std::move(view);
    // If the row is already selected or highlighted, the new view has to appear now, not at the
    // next state change.
    showSelectionBackground();
}

// The selected background shows while selected or highlighted, behind the content.
void TableViewCell::showSelectionBackground() {
    if (!selectedBackgroundView_) return;
    bool shown = (selected_ || highlighted_) && selectionStyle != TableViewCellSelectionStyle::None;
    // The superview test keeps a row that is highlighted and then selected from inserting the view
    // twice.
    if (shown && !selectedBackgroundView_->superview()) {
        insertSubviewBelow(selectedBackgroundView_, contentView_.get());
        selectedBackgroundView_->setFrame(bounds());
    } else if (!shown) {
        selectedBackgroundView_->removeFromSuperview();
    }
}

void TableViewCell::setSelected(bool selected, bool) {
    selected_ = selected;
    // Both flags count: when a touch on a selected row ends, highlighted goes false but the label
    // stays highlighted.
    if (textLabel_) textLabel_->highlighted = selected || highlighted_;
    if (detailTextLabel_) detailTextLabel_->highlighted = selected || highlighted_;
    showSelectionBackground();
    touch();
}

void TableViewCell::setHighlighted(bool highlighted, bool) {
    highlighted_ = highlighted;
    if (textLabel_) textLabel_->highlighted = selected_ || highlighted;
    if (detailTextLabel_) detailTextLabel_->highlighted = selected_ || highlighted;
    showSelectionBackground();
    touch();
}

// Clears the two flags through the virtual hooks, so overrides see the reset. Text, image and
// accessory stay as the last row left them, so whoever fills the cell must set them again.
void TableViewCell::prepareForReuse() {
    setSelected(false);
    setHighlighted(false);
}

void TableViewCell::layoutSubviews() {
    Rect b = bounds();
    // The same 33 points are kept free for an accessory view or a bare accessory type: a 320-point
    // row leaves 287 for content.
    double contentWidth = b.width() - (hasAccessory() ? accessoryWidth : 0);
    contentView_->setFrame(Rect(0, 0, contentWidth, b.height()));
    if (backgroundView_) backgroundView_->setFrame(b);
    if (selectedBackgroundView_) selectedBackgroundView_->setFrame(b);
    if (accessoryView_) {
        Size s = accessoryView_->frame().size;
        // The accessory keeps its own size: one of 10 by 14 in a 320 by 44 row lands at x 295, y
        // 15.
        accessoryView_->setFrame(Rect(b.width() - margin - s.width, (b.height() - s.height) / 2, s.width, s.height));
    }
    // Must follow the content view's setFrame above, because the labels are placed within its new
    // bounds.
    layoutLabels(contentView_->bounds());
}

void TableViewCell::layoutLabels(const Rect& content) {
    double x = margin;
    // An image view without an image takes no room. A 29-point-wide image moves the labels' start
    // from 15 to 59.
    if (imageView_ && imageView_->image()) {
        Size s = imageView_->image()->size();
        imageView_->setFrame(Rect(margin, (content.height() - s.height) / 2, s.width, s.height));
        x = margin + s.width + margin;
    }
    double right = content.width() - margin;
    double h = content.height();
    switch (style_) {
        case TableViewCellStyle::Default:
            if (textLabel_) textLabel_->setFrame(Rect(x, 0, std::max(0.0, right - x), h));
            break;
        case TableViewCellStyle::Value1: {
            // The detail gets its full width first and the title what is left: in 320 points with
            // an 80-point detail, the detail starts at 225 and the title runs 210 points from 15.
            double detailWidth = detailTextLabel_ ? detailTextLabel_->sizeThatFits({0, 0}).width : 0;
            if (detailTextLabel_) detailTextLabel_->setFrame(Rect(right - detailWidth, 0, detailWidth, h));
            if (textLabel_) textLabel_->setFrame(Rect(x, 0, std::max(0.0, right - detailWidth - x), h));
            break;
        }
        case TableViewCellStyle::Value2: {
            double column = 67;
            if (textLabel_) textLabel_->setFrame(Rect(x, 0, column, h));
            if (detailTextLabel_) detailTextLabel_->setFrame(Rect(x + column + 6, 0, std::max(0.0, right - x - column - 6), h));
            break;
        }
        case TableViewCellStyle::Subtitle: {
            double top = textLabel_ ? textLabel_->font().lineHeight() : 0;
            double bottom = detailTextLabel_ ? detailTextLabel_->font().lineHeight() : 0;
            // Centres the two lines as one block; a missing label counts as zero height. With
            // lines of 20 and 14 in 44 points, the title sits at 5 and the detail at 25.
            double y = (h - top - bottom) / 2;
            if (textLabel_) textLabel_->setFrame(Rect(x, y, std::max(0.0, right - x), top));
            if (detailTextLabel_) detailTextLabel_->setFrame(Rect(x, y + top, std::max(0.0, right - x), bottom));
            break;
        }
    }
}

}  // namespace pf::ui
