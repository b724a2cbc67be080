#pragma once
// An input row: an icon, an optional title and a text field with a placeholder, an optional
// secure mode and a maximum length counted in UTF-16 units.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

namespace pf::ui {
class ImageView;
class Label;
}  // namespace pf::ui

// Stored by the row; it sends it nothing.
class Delegate4Combobox {
public:
    virtual ~Delegate4Combobox() = default;
};

class QLComboboxView : public pf::ui::View, public pf::ui::TextFieldDelegate {
public:
    static std::shared_ptr<QLComboboxView> initWithFrame(pf::ui::Rect frame, const std::string& image,
                                                         const std::optional<std::string>& title,
                                                         const std::string& placeholder, bool isSecure,
                                                         std::int64_t maxLength);
    explicit QLComboboxView(pf::ui::Rect frame) : pf::ui::View(frame) {}
    std::string className() const override { return "QLComboboxView"; }

    // Allows the edit only when the text it leaves is at most inputMaxLen long.
    bool textField(pf::ui::TextField* field, pf::ui::TextRange range, const std::string& replacement) override;
    bool textFieldShouldEndEditing(pf::ui::TextField*) override { return true; }
    void onTextBeginEdit(pf::ui::TextField* field);
    void onTextEndEdit(pf::ui::TextField* field);
    void onReturnkeyPress(pf::ui::TextField* field);

    const std::shared_ptr<pf::ui::Label>& titleLab() const { return titleLab_; }
    void setTitleLab(std::shared_ptr<pf::ui::Label> label) { titleLab_ = std::move(label); }
    const std::shared_ptr<pf::ui::TextField>& textFld() const { return textFld_; }
    void setTextFld(std::shared_ptr<pf::ui::TextField> field) { textFld_ = std::move(field); }
    const std::shared_ptr<pf::ui::ImageView>& imgBg() const { return imgBg_; }
    void setImgBg(std::shared_ptr<pf::ui::ImageView> view) { imgBg_ = std::move(view); }
    const std::shared_ptr<Delegate4Combobox>& delegate4ComboboxView() const { return delegate4ComboboxView_; }
    void setDelegate4ComboboxView(std::shared_ptr<Delegate4Combobox> d) { delegate4ComboboxView_ = std::move(d); }
    const std::shared_ptr<pf::ui::ImageView>& iconView() const { return iconView_; }

    std::int64_t inputMaxLen = 0;

private:
    void build(const std::string& image, const std::optional<std::string>& title, const std::string& placeholder,
               bool isSecure);
    void showBackground(const char* imageName);

    std::shared_ptr<pf::ui::Label> titleLab_;
    std::shared_ptr<pf::ui::TextField> textFld_;
    std::shared_ptr<pf::ui::ImageView> imgBg_;
    std::shared_ptr<Delegate4Combobox> delegate4ComboboxView_;
    std::shared_ptr<pf::ui::ImageView> iconView_;
};
