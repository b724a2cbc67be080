/*
 * A cell is a view with one content view filling it, a selected and a highlighted flag, and the
 * identifier string stored with it. The flags change through virtual setters, which
 * prepareForReuse() also uses.
 */
#pragma once
// An item of a collection view; its subviews go into the content view.
#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace pf::ui {

class CollectionViewCell : public View {
public:
    explicit CollectionViewCell(Rect frame = {});
    std::string className() const override { return "CollectionViewCell"; }

    const std::shared_ptr<View>& contentView() const { return contentView_; }
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    void setReuseIdentifier(std::string id) { reuseIdentifier_ = std::move(id); }
    std::shared_ptr<View> backgroundView;
    std::shared_ptr<View> selectedBackgroundView;

    bool isSelected() const { return selected_; }
    bool isHighlighted() const { return highlighted_; }
    virtual void setSelected(bool selected);
    virtual void setHighlighted(bool highlighted);
    virtual void prepareForReuse();

    // Runs on each layout pass, so a frame set on the content view by hand lasts only until the
    // next one.
    void layoutSubviews() override { contentView_->setFrame(bounds()); }

private:
    std::shared_ptr<View> contentView_;
    std::string reuseIdentifier_;
    bool selected_ = false, highlighted_ = false;
};

}  // namespace pf::ui
