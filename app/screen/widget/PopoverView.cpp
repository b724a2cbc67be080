/*
 * Sizes a menu from its titles, places it at a point of the window and shows it on a clear
 * full-screen button that catches taps outside. The factory stores the data, derives the frame
 * from it and then adds the table, in that order, since each step reads the one before. show()
 * puts the button on the key window and scales the popover up from its arrow. Choosing a row
 * reports the row and then goes through the same dismiss as an outside tap.
 */
#include "app/screen/widget/PopoverView.h"

#include <algorithm>

#include "app/screen/extension/ViewFrameUtil.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Window.h"

namespace {
using pf::ui::AffineTransform;
using pf::ui::Point;
using pf::ui::Rect;

// The menu is kept between these two x values, which are constants and do not follow the screen's
// width.
constexpr double kLeftLimit = 5;
constexpr double kRightLimit = 315;
constexpr double kListTop = 8;
}  // namespace

PopoverView::PopoverView(const Rect& frame) : View(frame) { setBackgroundColor(pf::ui::Color::clear()); }

std::shared_ptr<PopoverView> PopoverView::initWithPoint_titles_images(Point point, std::vector<std::string> titles,
                                                                      std::vector<std::string> images) {
    auto popover = pf::ui::make<PopoverView>();
    popover->showPoint = point;
    popover->titleArray = std::move(titles);
    popover->imageArray = std::move(images);
    popover->setFrame(popover->getViewFrame());
    // tableView() needs shared(), so it is called here, once the popover has an owner, and not in
    // the constructor. It also copies its size from the frame set just above.
    popover->addSubview(popover->tableView());
    return popover;
}

// The width is the widest title plus 50, or plus 85 when there are as many images as titles. A
// widest title of 60 without images gives 110; with the show point at x 300 the menu would span
// 245 to 355, so it is moved back to x 205. Three rows give a height of 3 * 44 + 8 = 140. The
// right limit is applied last, so a menu wider than 310 starts left of the left limit.
Rect PopoverView::getViewFrame() const {
    double widest = 0;
    for (const std::string& title : titleArray)
        widest = std::max(widest, pf::ui::TextMetrics::sizeOf(title, pf::ui::Font::systemFont(16), {300, 100},
                                                              pf::ui::LineBreakMode::CharWrap).width);
    double width = widest + (showsImages() ? 45 : 10) + 40;
    double x = std::max(kLeftLimit, showPoint.x - width / 2);
    if (x + width > kRightLimit) x = kRightLimit - width;
    return Rect(x, showPoint.y, width, static_cast<double>(titleArray.size()) * kRowHeight + 8);
}

const std::shared_ptr<pf::ui::TableView>& PopoverView::tableView() {
    if (tableView_) return tableView_;
    Rect own = frame();
    tableView_ = pf::ui::make<pf::ui::TableView>(Rect(0, kListTop, own.width(), own.height() + kListTop),
                                                 pf::ui::TableViewStyle::Plain);
    // The popover owns the table, so the table gets weak references back; strong ones would keep
    // both alive for good.
    auto self = std::static_pointer_cast<PopoverView>(shared());
    tableView_->setDelegate(std::weak_ptr<pf::ui::TableViewDelegate>(self));
    tableView_->setDataSource(std::weak_ptr<pf::ui::TableViewDataSource>(self));
    tableView_->bounces = false;
    tableView_->showsHorizontalScrollIndicator = false;
    tableView_->showsVerticalScrollIndicator = false;
    tableView_->scrollEnabled = false;
    tableView_->setBackgroundColor(pf::ui::Color::clear());
    return tableView_;
}

int PopoverView::tableView_numberOfRowsInSection(pf::ui::TableView*, int) {
    return static_cast<int>(titleArray.size());
}

std::shared_ptr<pf::ui::TableViewCell> PopoverView::tableView_cellForRowAtIndexPath(pf::ui::TableView* table,
                                                                                   const pf::ui::IndexPath& path) {
    auto cell = table->dequeueReusableCellWithIdentifier("cell");
    if (!cell) cell = std::make_shared<pf::ui::TableViewCell>(pf::ui::TableViewCellStyle::Default, "cell");
    cell->selectionStyle = pf::ui::TableViewCellSelectionStyle::None;
    auto background = pf::ui::make<View>();
    background->setBackgroundColor(pf::ui::Color::black().withAlpha(0.9));
    cell->setBackgroundView(background);
    const auto row = static_cast<std::size_t>(path.row);
    auto label = cell->textLabel();
    label->textColor = pf::ui::Color::whiteColor();
    label->setFont(pf::ui::Font::systemFont(14));
    label->textAlignment = pf::ui::TextAlignment::Center;
    label->setText(row < titleArray.size() ? titleArray[row] : std::string());
    // Images are used only when their count equals the count of titles; otherwise the rows show
    // text alone, matching the narrower width of getViewFrame.
    if (showsImages() && row < imageArray.size()) cell->imageView()->setImage(pf::ui::Image::named(imageArray[row]));
    auto separator = pf::ui::make<View>(Rect(15, kRowHeight, ViewFrameUtil::width(table) - 30, 0.5));
    separator->setBackgroundColor(pf::ui::Color::whiteColor().withAlpha(0.1));
    cell->contentView()->addSubview(separator);
    return cell;
}

void PopoverView::tableView_didSelectRowAtIndexPath(pf::ui::TableView* table, const pf::ui::IndexPath& path) {
    // The callback may drop the last outside reference to the popover, and dismiss still needs the
    // object afterwards.
    auto keep = shared();
    table->deselectRowAtIndexPath(path, false);
    if (selectRowAtIndex) selectRowAtIndex(path.row);
    dismiss(true);
}

// In a window the show point is converted from window coordinates. Before that the frame's origin
// is subtracted: a show point of (300, 64) with the frame at (205, 64) gives (95, 0).
Point PopoverView::arrowTip() const {
    if (window()) return convertPointFrom(showPoint, nullptr);
    Rect own = frame();
    return {showPoint.x - own.x(), showPoint.y - own.y()};
}

void PopoverView::show() {
    handerView = pf::ui::make<pf::ui::Button>(pf::ui::mainScreenBounds(), pf::ui::ButtonType::Custom);
    handerView->setBackgroundColor(pf::ui::Color::clear());
    handerView->addTarget(this, [this](pf::ui::Control&, pf::ui::ControlEvent) { dismiss(); },
                          pf::ui::ControlEventTouchUpInside);
    // The popover must be in the button, and the button in the window, before arrowTip is asked,
    // so that it can convert from window coordinates.
    handerView->addSubview(shared());
    if (pf::ui::Window* key = pf::ui::Window::keyWindow()) key->addSubview(handerView);

    Point tip = arrowTip();
    Rect own = frame();
    // The anchor is the tip as a fraction of the size, so that scaling grows out of the arrow: a
    // tip at x 95 in a width of 110 gives about 0.86. An empty frame is skipped to avoid dividing
    // by zero.
    if (own.width() > 0 && own.height() > 0) layer().anchorPoint = {tip.x / own.width(), tip.y / own.height()};
    // A new anchor point shifts the view around its position, so the frame is set again, while the
    // transform is still the identity.
    setFrame(getViewFrame());

    setAlpha(0);
    setTransform(AffineTransform::scale(0.1, 0.1));
    auto self = std::static_pointer_cast<PopoverView>(shared());
    // Grows from a tenth to slightly over full size, then settles to the exact size in a second,
    // shorter animation started by the first one's completion.
    pf::ui::animate(kShowDuration, 0, pf::ui::AnimationOptionNone, [self] {
        self->setTransform(AffineTransform::scale(1.05, 1.05));
        self->setAlpha(1);
    }, [self](bool) {
        pf::ui::animate(kSettleDuration, 0, pf::ui::AnimationOptionNone,
                        [self] { self->setTransform(AffineTransform::identity()); }, {}, self.get());
    }, this);
}

void PopoverView::dismiss(bool animated) {
    // The blocks hold this reference, so the popover lives until the closing animation has ended
    // and the views are removed.
    auto self = std::static_pointer_cast<PopoverView>(shared());
    // Leaving the button too: it holds the popover, and the popover holds it.
    auto close = [self] {
        if (self->handerView) self->handerView->removeFromSuperview();
        self->removeFromSuperview();
    };
    if (!animated) {
        close();
        return;
    }
    pf::ui::animate(kDismissDuration, [self] {
        self->setTransform(AffineTransform::scale(0.1, 0.1));
        self->setAlpha(0);
    }, [close](bool) { close(); }, this);
}

// Runs along the top edge, up to the tip, down again and around the body. Both curves have one
// control point on the tip itself, which makes it sharp. With the tip at (95, 0) the arrow's base
// spans x 87 to 103 at y 10.
std::vector<PopoverView::PathElement> PopoverView::shapePath() const {
    using Kind = PathElement::Kind;
    const Point tip = arrowTip();
    const double top = 10;
    const double bottom = bounds().height() + 2;
    const double width = bounds().width();
    return {
        {Kind::Move, {0, top}, {}, {}},
        {Kind::Line, {tip.x - 8, top}, {}, {}},
        {Kind::Curve, tip, {tip.x - 6, top}, tip},
        {Kind::Curve, {tip.x + 8, top}, tip, {tip.x + 6, top}},
        {Kind::Line, {width, top}, {}, {}},
        {Kind::Line, {width, bottom}, {}, {}},
        {Kind::Line, {0, bottom}, {}, {}},
        {Kind::Close, {0, top}, {}, {}},
    };
}
