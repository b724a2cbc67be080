/*
 * Stores titles, colours and images by control state and shows those of the current state through
 * one label and one image view. Setters and state changes end in refresh, which looks the values
 * up again, pushes them into the two subviews and asks for layout. Layout then runs from the
 * bounds through the content rect to placed, which sets image and title side by side, and the edge
 * insets shift the results. Measuring reads the title from the label, so the label must be
 * refreshed before sizes are right.
 */
#include "platform/ui/Button.h"

#include <algorithm>
#include <cmath>

namespace pf::ui {

namespace {
const Color kSystemTint = Color::hex(0x007AFF);
}

// Both subviews must exist before refresh, which writes to them. No state has a value yet, so both
// start hidden.
Button::Button(Rect frame, ButtonType type) : Control(frame), type_(type) {
    titleLabel_ = std::make_shared<Label>();
    titleLabel_->setFont(Font::systemFont(type == ButtonType::System ? 15 : 18));
    titleLabel_->lineBreakMode = LineBreakMode::MiddleTruncation;
    imageView_ = std::make_shared<ImageView>();
    addSubview(imageView_);
    addSubview(titleLabel_);
    refresh();
}

// Finds a value by exact state number, then falls back to the normal state. The fallback works per
// value: a state that sets just an image still takes its title from normal. An unset optional or
// null image falls back, but an empty string counts as a title of its own and blanks the label.
template <typename F>
auto Button::lookup(unsigned state, F member) const -> decltype(member(std::declval<const StateValues&>())) {
    if (auto it = states_.find(state); it != states_.end() && member(it->second)) return member(it->second);
    if (auto it = states_.find(ControlStateNormal); it != states_.end()) return member(it->second);
    return {};
}

void Button::setTitle(const std::optional<std::string>& title, unsigned state) {
    states_[state].title = title;
    refresh();
}

void Button::setTitleColor(const std::optional<Color>& color, unsigned state) {
    states_[state].titleColor = color;
    refresh();
}

void Button::setImage(std::shared_ptr<Image> image, unsigned state) {
    states_[state].image = std::move(image);
    refresh();
}

void Button::setBackgroundImage(std::shared_ptr<Image> image, unsigned state) {
    states_[state].backgroundImage = std::move(image);
    refresh();
}

void Button::setAttributedTitle(const std::optional<AttributedString>& title, unsigned state) {
    states_[state].attributedTitle = title;
    refresh();
}

std::optional<std::string> Button::titleForState(unsigned state) const {
    return lookup(state, [](const StateValues& v) { return v.title; });
}
std::optional<Color> Button::titleColorForState(unsigned state) const {
    return lookup(state, [](const StateValues& v) { return v.titleColor; });
}
std::shared_ptr<Image> Button::imageForState(unsigned state) const {
    return lookup(state, [](const StateValues& v) { return v.image; });
}
std::shared_ptr<Image> Button::backgroundImageForState(unsigned state) const {
    return lookup(state, [](const StateValues& v) { return v.backgroundImage; });
}
std::optional<AttributedString> Button::attributedTitleForState(unsigned state) const {
    return lookup(state, [](const StateValues& v) { return v.attributedTitle; });
}

// The attributed title is looked up first, with its own fallback, so one set for the normal state
// wins over a plain title set for the current state.
std::string Button::currentTitle() const {
    if (auto a = currentAttributedTitle()) return a->text();
    return titleForState(state()).value_or("");
}

// A colour set for the state, or for normal, comes first. Without one, a System button uses the
// tint or its disabled colour, and a Custom button is white.
Color Button::currentTitleColor() const {
    if (auto c = titleColorForState(state())) return *c;
    if (type_ == ButtonType::System) return enabled() ? kSystemTint : Color::white(0.5, 0.5);
    return Color::whiteColor();
}

std::shared_ptr<Image> Button::currentImage() const { return imageForState(state()); }
std::shared_ptr<Image> Button::currentBackgroundImage() const { return backgroundImageForState(state()); }
std::optional<AttributedString> Button::currentAttributedTitle() const { return attributedTitleForState(state()); }

// Pushes the current state's title and image into the subviews.
void Button::refresh() {
    if (auto attributed = currentAttributedTitle())
        titleLabel_->setAttributedText(*attributed);
    else
        titleLabel_->setText(titleForState(state()).value_or(""));
    titleLabel_->textColor = currentTitleColor();
    // Hiding follows the text the label now holds, so this must come after the text is set.
    titleLabel_->setHidden(titleLabel_->text().empty());
    imageView_->setImage(currentImage());
    imageView_->setHidden(!currentImage());
    setNeedsLayout();
}

// The base class takes the new value first, because refresh reads state() to choose what to show.
// The selected and highlighted setters keep the same order.
void Button::setEnabled(bool enabled) {
    Control::setEnabled(enabled);
    refresh();
}

void Button::setSelected(bool selected) {
    Control::setSelected(selected);
    refresh();
}

void Button::setHighlighted(bool highlighted) {
    Control::setHighlighted(highlighted);
    refresh();
}

Size Button::titleSize() const {
    if (titleLabel_->text().empty()) return {};
    return titleLabel_->sizeThatFits(Size{0, 0});
}

Size Button::imageSize() const {
    auto image = currentImage();
    return image ? image->size() : Size{};
}

Rect Button::contentRectForBounds(const Rect& bounds) const { return bounds.inset(contentEdgeInsets); }

// Works in order of priority: the image takes its space first, the title gets what remains, and
// then the pair is aligned as one block. With content 100 wide, an image of 20 and a title of 40,
// the total is 60, so centred the image starts at 20 and the title at 40; aligned right they start
// at 40 and 60.
std::pair<Rect, Rect> Button::placed(const Rect& content) const {
    Size image = imageSize(), title = titleSize();
    // An image larger than the content is shrunk to it, as the platform does, not cut by the screen.
    image.width = std::min(image.width, std::max(0.0, content.width()));
    image.height = std::min(image.height, std::max(0.0, content.height()));
    // Negative side insets of the title give it room beyond its share: the platform's way of
    // setting a title under its image.
    const double widened = std::max(0.0, -titleEdgeInsets.left) + std::max(0.0, -titleEdgeInsets.right);
    // With content 100 wide, an image of 30 and a title of 80, the room is 70 and the title is cut
    // to that. A left title inset of -30 raises the room to 100 and the title keeps its 80.
    const double room = std::max(0.0, content.width() - image.width + widened);
    // A title of several lines wraps within the room left; a one-line title gives way.
    if (titleLabel_->numberOfLines != 1 && title.width > room) title = titleLabel_->sizeThatFits(Size{room, 0});
    title.width = std::min(title.width, room);
    title.height = std::min(title.height, content.height());
    double total = image.width + title.width;
    // Centred unless the alignment is Left or Right. A pair wider than the content gives a
    // negative difference here and sticks out equally on both sides.
    double x = content.x() + (content.width() - total) / 2;
    if (contentHorizontalAlignment == ContentHorizontalAlignment::Left) x = content.x();
    if (contentHorizontalAlignment == ContentHorizontalAlignment::Right) x = content.maxX() - total;
    auto y = [&](double h) {
        switch (contentVerticalAlignment) {
        case ContentVerticalAlignment::Top: return content.y();
        case ContentVerticalAlignment::Bottom: return content.maxY() - h;
        default: return content.y() + (content.height() - h) / 2;
        }
    };
    Rect imageRect(x, y(image.height), image.width, image.height);
    Rect titleRect(x + image.width, y(title.height), title.width, title.height);
    return {imageRect, titleRect};
}

namespace {
// An edge inset moves a rect by half of each pair's difference, as the platform lays it out.
Rect shifted(const Rect& r, const EdgeInsets& e) {
    // An image and a title both 40 wide have centres at 20 and 60. A right inset of -40 on the
    // image moves it by 20, a left inset of -40 on the title moves it by -20, and both centres
    // meet at 40.
    return r.offsetBy((e.left - e.right) / 2, (e.top - e.bottom) / 2);
}
}  // namespace

Rect Button::imageRectForContentRect(const Rect& content) const { return shifted(placed(content).first, imageEdgeInsets); }
Rect Button::titleRectForContentRect(const Rect& content) const { return shifted(placed(content).second, titleEdgeInsets); }

void Button::layoutSubviews() {
    Rect content = contentRectForBounds(bounds());
    imageView_->setFrame(imageRectForContentRect(content));
    titleLabel_->setFrame(titleRectForContentRect(content));
}

// Ignores the size offered. Title and image insets do not count, since they shift the parts
// without reserving space; a background image sets a minimum. Rounding up keeps a fractional title
// from losing its edge: an image of 20, a title of 41.3 and content insets of 8 and 8 make 77.3,
// returned as 78.
Size Button::sizeThatFits(Size) const {
    Size image = imageSize(), title = titleSize();
    Size out{image.width + title.width + contentEdgeInsets.left + contentEdgeInsets.right,
             std::max(image.height, title.height) + contentEdgeInsets.top + contentEdgeInsets.bottom};
    if (auto bg = currentBackgroundImage()) {
        out.width = std::max(out.width, bg->size().width);
        out.height = std::max(out.height, bg->size().height);
    }
    return {std::ceil(out.width), std::ceil(out.height)};
}

std::vector<std::string> Button::texts() const {
    std::string title = currentTitle();
    if (title.empty()) return {};
    return {title};
}

pf::Value Button::inspect() const {
    pf::Value out = Control::inspect();
    out.set("title", currentTitle());
    if (auto image = currentImage(); image && !image->name().empty()) out.set("image", image->name());
    if (auto bg = currentBackgroundImage(); bg && !bg->name().empty()) out.set("backgroundImage", bg->name());
    return out;
}

std::shared_ptr<View> Button::clone() const {
    auto copy = std::make_shared<Button>(Rect{}, type_);
    // The copy's own title label and image view replace the cloned subviews.
    auto own = copy->subviews();
    // Emptied first so that the subviews cloned next have the same indexes as the originals. The
    // loop runs over a copy of the list, because removing views changes the list itself.
    for (auto& v : own) v->removeFromSuperview();
    copyControlPropertiesTo(*copy);
    for (std::size_t i = 0; i < subviews().size(); ++i) {
        const View* original = subviews()[i].get();
        if (original != titleLabel_.get() && original != imageView_.get()) continue;
        auto cloned = copy->subviews()[i];
        cloned->removeFromSuperview();
        // Put back at the index just freed, which keeps the stacking order and leaves later
        // indexes valid for the rest of the loop.
        copy->insertSubview(original == titleLabel_.get() ? std::static_pointer_cast<View>(copy->titleLabel_)
                                                          : std::static_pointer_cast<View>(copy->imageView_), i);
    }
    // Copies the map but shares the images, which are held by shared pointer.
    copy->states_ = states_;
    copy->contentEdgeInsets = contentEdgeInsets;
    copy->titleEdgeInsets = titleEdgeInsets;
    copy->imageEdgeInsets = imageEdgeInsets;
    copy->titleLabel_->setFont(titleLabel_->font());
    copy->titleLabel_->textAlignment = titleLabel_->textAlignment;
    copy->titleLabel_->numberOfLines = titleLabel_->numberOfLines;
    // Comes last, as it fills the new label and image view from the states copied above.
    copy->refresh();
    return copy;
}

}  // namespace pf::ui
