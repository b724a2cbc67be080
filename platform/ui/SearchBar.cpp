/*
 * Joins a text field and a cancel button into one search bar and passes their events to a weakly
 * held delegate. Editing and return-key events come through a listener set as the field's
 * delegate, while text changes and cancel taps come through target closures. Each path locks the
 * delegate when the event happens, so an unset or expired one is skipped. Text, placeholder and
 * focus live in the field, and the bar only forwards to it.
 */
#include "platform/ui/SearchBar.h"

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"

namespace pf::ui {

namespace {
constexpr double kSideInset = 8;
// The magnifier sits in this much of the field's left side.
constexpr double kGlassWidth = 22;
}  // namespace

// Turns the field's delegate calls into the bar's.
class SearchBar::FieldListener : public TextFieldDelegate {
public:
    explicit FieldListener(SearchBar& bar) : bar_(bar) {}
    void textFieldDidBeginEditing(TextField*) override {
        if (auto d = bar_.delegate()) d->searchBarTextDidBeginEditing(&bar_);
    }
    void textFieldDidEndEditing(TextField*) override {
        if (auto d = bar_.delegate()) d->searchBarTextDidEndEditing(&bar_);
    }
    bool textFieldShouldReturn(TextField*) override {
        if (auto d = bar_.delegate()) d->searchBarSearchButtonClicked(&bar_);
        return false;
    }

private:
    // A plain reference, since the bar owns this listener and takes it off the field in its
    // destructor.
    SearchBar& bar_;
};

SearchBar::SearchBar(Rect frame)
    : View(frame), field_(make<TextField>()), cancel_(make<Button>(Rect(), ButtonType::System)),
      listener_(std::make_shared<FieldListener>(*this)) {
    field_->setDelegate(listener_);
    field_->returnKeyType = ReturnKeyType::Search;
    field_->clearButtonMode = TextFieldViewMode::WhileEditing;
    field_->font = Font::systemFont(14);
    // Touches on the field come to the bar, which gives the field the focus.
    field_->userInteractionEnabled = false;
    field_->addTarget(this, [this](Control&, ControlEvent) {
        if (auto d = delegate()) d->searchBar_textDidChange(this, field_->text());
    }, ControlEventEditingChanged);
    addSubview(field_);

    cancel_->setTitle(std::string("取消"));
    cancel_->titleLabel().setFont(Font::systemFont(15));
    cancel_->setHidden(true);
    cancel_->addTarget(this, [this](Control&, ControlEvent) {
        if (auto d = delegate()) d->searchBarCancelButtonClicked(this);
    }, ControlEventTouchUpInside);
    addSubview(cancel_);
}

SearchBar::~SearchBar() {
    // The field is shared and could outlive the bar, so it must let go of a listener that refers
    // to the bar.
    field_->setDelegate({});
}

const std::string& SearchBar::text() const { return field_->text(); }
void SearchBar::setText(std::string text) { field_->setText(std::move(text)); }
const std::string& SearchBar::placeholder() const { return field_->placeholder; }

void SearchBar::setPlaceholder(std::string placeholder) {
    field_->placeholder = std::move(placeholder);
    touch();
}

void SearchBar::setShowsCancelButton(bool shows) {
    showsCancelButton_ = shows;
    cancel_->setHidden(!shows);
    // The field's right edge depends on this flag, so hiding the button alone would leave the
    // field at its old width.
    setNeedsLayout();
}

bool SearchBar::becomeFirstResponder() { return field_->becomeFirstResponder(); }
bool SearchBar::resignFirstResponder() { return field_->resignFirstResponder(); }
bool SearchBar::isFirstResponder() const { return field_->isFirstResponder(); }

void SearchBar::layoutSubviews() {
    Rect b = bounds();
    double right = b.width() - kSideInset;
    if (showsCancelButton_) {
        cancel_->setFrame(Rect(b.width() - cancelButtonWidth, 0, cancelButtonWidth, b.height()));
        right = b.width() - cancelButtonWidth;
    }
    // Two points stay free above and below in a low bar: 44 high gives the full 28, 20 high gives
    // 16, and under 4 gives 0.
    double height = std::min(fieldHeight, std::max(0.0, b.height() - 4));
    double left = kSideInset + kGlassWidth;
    // In a bar 320 wide the field starts at 30 and is 278 wide, or 236 with the cancel button.
    field_->setFrame(Rect(left, (b.height() - height) / 2, std::max(0.0, right - left - 4), height));
}

Rect SearchBar::fieldBoxRect() const {
    Rect f = field_->frame();
    // Reaches left past the field to take in the magnifier: a field from 30 to 308 gives a box
    // from 8 to 308.
    return Rect(kSideInset, f.y(), f.maxX() - kSideInset, f.height());
}

void SearchBar::touchesEnded(const TouchSet& touches, const Event& event) {
    if (touches.empty()) return View::touchesEnded(touches, event);
    becomeFirstResponder();
}

}  // namespace pf::ui
