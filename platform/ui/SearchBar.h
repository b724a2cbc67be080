#pragma once
// A search bar: a search field with an optional cancel button, as screens put it in a navigation
// bar. The field is an input on the keyboard model; the bar tells its delegate (held weakly, every
// operation optional):
//   did begin editing  when the field takes the focus (a tap, or becomeFirstResponder)
//   did end editing    when it gives the focus up (resignFirstResponder, the screen's endEditing)
//   text did change    after each keystroke, with the new text
//   search button      on the keyboard's return key, which ends nothing by itself
//   cancel button      on a tap on the cancel button while it shows
// Setting the text by code tells nothing.
#include <memory>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/View.h"

namespace pf::ui {

class Button;
class SearchBar;
class TextField;

class SearchBarDelegate {
public:
    virtual ~SearchBarDelegate() = default;
    virtual void searchBarTextDidBeginEditing(SearchBar*) {}
    virtual void searchBarTextDidEndEditing(SearchBar*) {}
    virtual void searchBar_textDidChange(SearchBar*, const std::string& /*text*/) {}
    virtual void searchBarSearchButtonClicked(SearchBar*) {}
    virtual void searchBarCancelButtonClicked(SearchBar*) {}
};

enum class SearchBarStyle { Default, Prominent, Minimal };

class SearchBar : public View {
public:
    // The search field's height inside the bar, and the cancel button's width.
    static constexpr double fieldHeight = 28;
    static constexpr double cancelButtonWidth = 50;

    explicit SearchBar(Rect frame = {});
    ~SearchBar() override;
    std::string className() const override { return "SearchBar"; }

    void setDelegate(std::weak_ptr<SearchBarDelegate> d) { delegate_ = std::move(d); }
    std::shared_ptr<SearchBarDelegate> delegate() const { return delegate_.lock(); }

    const std::string& text() const;
    void setText(std::string text);
    const std::string& placeholder() const;
    void setPlaceholder(std::string placeholder);

    // The bar's own tint is View::tintColor (the field's caret follows it); the bar tint fills the
    // bar behind the field. Both may be pattern colours.
    Color barTintColor;
    bool translucent = true;
    SearchBarStyle searchBarStyle = SearchBarStyle::Default;
    // Without a scope-button title there is nothing to show under the field: the flag is kept.
    bool showsScopeBar = false;
    bool showsCancelButton() const { return showsCancelButton_; }
    void setShowsCancelButton(bool shows);

    // The focus: the field takes it (and the keyboard comes up) or gives it back.
    bool becomeFirstResponder();
    bool resignFirstResponder();
    bool isFirstResponder() const;

    // The parts, for drawing and for typing into the field.
    TextField& searchField() const { return *field_; }
    Button& cancelButton() const { return *cancel_; }
    // The rounded box the field and its magnifier sit in.
    Rect fieldBoxRect() const;

    void layoutSubviews() override;
    // A tap anywhere on the bar outside the cancel button puts the focus in the field.
    void touchesEnded(const TouchSet& touches, const Event& event) override;

private:
    class FieldListener;

    std::weak_ptr<SearchBarDelegate> delegate_;
    std::shared_ptr<TextField> field_;
    std::shared_ptr<Button> cancel_;
    std::shared_ptr<FieldListener> listener_;
    bool showsCancelButton_ = false;
};

}  // namespace pf::ui
