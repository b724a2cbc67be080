#pragma once
// A row of a table view. Subviews of the row go into the content view; the accessory sits to its
// right. A cell whose reuse identifier is empty is never reused.
#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace pf::ui {

class Label;
class ImageView;

enum class TableViewCellStyle { Default, Value1, Value2, Subtitle };
enum class TableViewCellAccessoryType { None, DisclosureIndicator, DetailDisclosureButton, Checkmark };
enum class TableViewCellSelectionStyle { None, Blue, Gray, Default };

class TableViewCell : public View {
public:
    // The accessory takes this much of the row's right side.
    static constexpr double accessoryWidth = 33;
    static constexpr double margin = 15;

    explicit TableViewCell(TableViewCellStyle style = TableViewCellStyle::Default, std::string reuseIdentifier = {});
    std::string className() const override { return "TableViewCell"; }

    TableViewCellStyle style() const { return style_; }
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }

    const std::shared_ptr<View>& contentView() const { return contentView_; }
    // Made on first use; the default style has no detail label.
    std::shared_ptr<Label> textLabel();
    std::shared_ptr<Label> detailTextLabel();
    std::shared_ptr<ImageView> imageView();

    TableViewCellAccessoryType accessoryType = TableViewCellAccessoryType::None;
    std::shared_ptr<View> accessoryView() const { return accessoryView_; }
    void setAccessoryView(std::shared_ptr<View> view);
    TableViewCellSelectionStyle selectionStyle = TableViewCellSelectionStyle::Default;
    std::shared_ptr<View> backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<View> view);
    std::shared_ptr<View> selectedBackgroundView() const { return selectedBackgroundView_; }
    void setSelectedBackgroundView(std::shared_ptr<View> view);

    bool isSelected() const { return selected_; }
    bool isHighlighted() const { return highlighted_; }
    // Overridable hooks; subclasses call these first to keep the state.
    virtual void setSelected(bool selected, bool animated);
    virtual void setHighlighted(bool highlighted, bool animated);
    void setSelected(bool selected) { setSelected(selected, false); }
    void setHighlighted(bool highlighted) { setHighlighted(highlighted, false); }
    // Called as the cell leaves the reuse queue.
    virtual void prepareForReuse();

    void layoutSubviews() override;

private:
    bool hasAccessory() const { return accessoryView_ || accessoryType != TableViewCellAccessoryType::None; }
    void layoutLabels(const Rect& content);
    void showSelectionBackground();

    TableViewCellStyle style_;
    std::string reuseIdentifier_;
    std::shared_ptr<View> contentView_;
    std::shared_ptr<Label> textLabel_, detailTextLabel_;
    std::shared_ptr<ImageView> imageView_;
    std::shared_ptr<View> accessoryView_, backgroundView_, selectedBackgroundView_;
    bool selected_ = false;
    bool highlighted_ = false;
};

}  // namespace pf::ui
