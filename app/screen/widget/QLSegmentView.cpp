/*
 * Builds a row or column of buttons from the bank items and marks the selected one with a small
 * bar that slides to it. showQLSegment creates the views from back to front, and a cursor walks
 * along the strip as buttons and separators are added. Each button's tag is its bank id plus
 * kTagOffset, which is how later calls find a button and how a press is turned back into an id.
 * selectBtnTag remembers the current choice, and both selection calls and taps update it. Only the
 * path through btnPress informs the delegate.
 */
#include "app/screen/widget/QLSegmentView.h"

#include <cmath>

#include "app/screen/util/QLImgServer.h"
#include "app/screen/util/StyledImage.h"
#include "app/shell/ColorScheme.h"
#include "platform/ui/Animation.h"

namespace {

using pf::ui::Image;
using pf::ui::ImageView;
using pf::ui::Point;
using pf::ui::Rect;

// Caps of half the size leave just the middle to stretch, so the corners keep their shape: a 30 by
// 20 image gets caps of 15 and 10. A missing image stays null.
std::shared_ptr<Image> stretchedAtCentre(const std::shared_ptr<Image>& image) {
    if (!image) return nullptr;
    return image->stretchable(static_cast<int>(image->size().width / 2), static_cast<int>(image->size().height / 2));
}

// A missing image gives a view of zero size, so callers can add it without a check.
std::shared_ptr<ImageView> naturalImageView(const std::shared_ptr<Image>& image, Point at) {
    auto view = pf::ui::make<ImageView>(Rect(at.x, at.y, image ? image->size().width : 0,
                                             image ? image->size().height : 0));
    view->setImage(image);
    return view;
}

// The end images are for strips of two or more: four buttons get left, mid, mid, right, and two
// get left and right. A lone button gets the mid image, as it has no neighbour.
const char* imageSetFor(std::size_t index, std::size_t count) {
    if (count >= 2 && index == 0) return "nav_seg_left";
    if (count >= 2 && index == count - 1) return "nav_seg_right";
    return "nav_seg_mid";
}

}  // namespace

QLSegmentView::QLSegmentView(const Rect& frame) : View(frame) {}

// Stores the settings only; no subview exists until showQLSegment is called, which also needs
// m_btnMsgArray to be set.
QLSegmentView::QLSegmentView(const Rect& frame, int position, std::optional<std::string> bgName,
                             std::optional<pf::ui::Color> bgColor, std::optional<std::string> btnSlideBgName,
                             std::optional<std::string> btnSlideName, std::optional<pf::ui::Color> btnSlideColor,
                             pf::ui::Size btnSlideSize, std::optional<pf::ui::Color> btnTitleColor,
                             std::optional<pf::ui::Color> btnSepLine, std::optional<std::string> btnSepLineName,
                             std::int64_t btnSpace, pf::ui::Size btnSize, Point btnPoint, Point btnBgPoint)
    : View(frame),
      m_position(position),
      m_bgName(std::move(bgName)),
      m_bgColor(std::move(bgColor)),
      m_btnSlideBgName(std::move(btnSlideBgName)),
      m_btnSlideName(std::move(btnSlideName)),
      m_btnSlideColor(std::move(btnSlideColor)),
      m_btnSlideSize(btnSlideSize),
      m_btnTitleColor(std::move(btnTitleColor)),
      m_btnSepline(std::move(btnSepLine)),
      m_btnSeplineName(std::move(btnSepLineName)),
      m_btnSpace(btnSpace),
      m_btnSize(btnSize),
      m_btnPoint(btnPoint),
      m_btnBgPoint(btnBgPoint) {}

void QLSegmentView::showQLSegment() {
    if (!m_btnMsgArray) return;
    const std::vector<CBank> items = *m_btnMsgArray;
    const std::size_t n = items.size();
    // Later subviews lie on top, so the strip, the track and the bar go in before the buttons.
    addStripBackground(n);
    addTrack();
    addSelectionBar();
    const double bw = m_btnSize.width, bh = m_btnSize.height;
    const auto gap = static_cast<double>(m_btnSpace);
    // In a row the buttons are centred by their own widths, without the gaps: three of 100 in a
    // frame of 320 start at x 10. With a gap of 10 and no separators, the next ones are at 120 and
    // 230.
    Point cursor{(frame().width() - static_cast<double>(n) * bw) / 2, (frame().height() - bh) / 2};
    for (std::size_t k = 0; k < n; ++k) {
        addSubview(makeButton(items[k], k, n, cursor));
        if (inRow()) cursor.x += bw + gap;
        else cursor.y += bh + gap;
        // Separators take up room too, so the next button starts from the cursor they return. They
        // also follow the last button.
        cursor = addSeparators(cursor);
    }
}

void QLSegmentView::addStripBackground(std::size_t count) {
    if (!m_bgName && !m_bgColor) return;
    const auto n = static_cast<double>(count);
    const auto gap = static_cast<double>(m_btnSpace);
    std::shared_ptr<Image> image = styledBundleImage(m_bgName);
    std::shared_ptr<ImageView> strip;
    if (inRow()) {
        // Counts a gap before, between and after the buttons, then drops any fraction: three
        // buttons of 100 with a gap of 10 give 300 + 40 = 340.
        double length = std::trunc(n * m_btnSize.width + (n + 1) * gap);
        strip = pf::ui::make<ImageView>(Rect(0, 0, length, frame().height()));
        // The image stretches along the strip, keeping its 20-point left end; in a column the same
        // goes for the top.
        if (image) image = image->stretchable(20, 0);
    } else {
        double length = std::trunc(n * m_btnSize.height + (n + 1) * gap);
        strip = pf::ui::make<ImageView>(Rect(0, 0, frame().width(), length));
        if (image) image = image->stretchable(0, 20);
    }
    if (m_bgColor) strip->setBackgroundColor(*m_bgColor);
    if (m_bgName) strip->setImage(image);
    addSubview(strip);
}

void QLSegmentView::addTrack() {
    if (!m_btnSlideBgName) return;
    std::shared_ptr<Image> image = styledBundleImage(m_btnSlideBgName);
    if (image)
        image = image->stretchable(static_cast<int>(image->size().width / 2), static_cast<int>(image->size().height));
    // The track keeps the image's natural size; only its position is configured.
    addSubview(naturalImageView(image, m_btnBgPoint));
}

void QLSegmentView::addSelectionBar() {
    // Without an image name the bar is a plain colour, and clear when no colour is given either.
    std::shared_ptr<Image> image = m_btnSlideName
        ? styledBundleImage(m_btnSlideName)
        : QLImgServer::shareInstance().createImageWithColor(m_btnSlideColor.value_or(pf::ui::Color::clear()));
    if (image)
        image = image->stretchable(static_cast<int>(image->size().width / 2), static_cast<int>(image->size().height));
    const double sw = m_btnSlideSize.width;
    // The bar starts centred on a button's width, counted from x 0: a 60-point bar for a 100-point
    // button lies at x 20. It is 4 points high, and slideTabBg later changes only its origin, so
    // this size stays.
    atransitionBgView = pf::ui::make<ImageView>(Rect((m_btnSize.width - sw) / 2, m_btnBgPoint.y - 2, sw, 4));
    atransitionBgView->setImage(image);
    addSubview(atransitionBgView);
}

std::shared_ptr<pf::ui::Button> QLSegmentView::makeButton(const CBank& item, std::size_t index, std::size_t count,
                                                          Point at) {
    using pf::ui::ControlStateHighlighted;
    using pf::ui::ControlStateNormal;
    using pf::ui::ControlStateSelected;
    auto button = pf::ui::make<pf::ui::Button>(Rect(at.x, at.y, m_btnSize.width, m_btnSize.height));
    button->titleLabel().lineBreakMode = pf::ui::LineBreakMode::WordWrap;
    button->titleLabel().setFont(pf::ui::Font::systemFont(16));
    button->setTitle(item.title, ControlStateNormal);
    button->setTitle(item.title, ControlStateSelected);
    // buttonForBankId adds the same offset to search, and btnPress subtracts it to report, so the
    // three must change together.
    button->tag = static_cast<int>(item.bankId + kTagOffset);
    button->addTarget(this, [this](pf::ui::Control& sender, pf::ui::ControlEvent) {
        btnPress(static_cast<pf::ui::Button&>(sender));
    }, pf::ui::ControlEventTouchUpInside);
    const ColorScheme& scheme = ColorScheme::sharedInstance();
    button->setTitleColor(m_btnTitleColor, ControlStateNormal);
    button->setTitleColor(scheme.TabWordColor, ControlStateHighlighted);
    button->setTitleColor(scheme.TabWordColor, ControlStateSelected);
    // Pressing a button that is already selected is a state of its own, so it needs its own colour
    // here and its own image below.
    button->setTitleColor(scheme.TabWordBanTouMingFiveColor, ControlStateSelected | ControlStateHighlighted);
    // Course segments have one flat colour in every state, so only the title colour and the bar
    // show the choice.
    if (isCourseSegment) {
        button->setBackgroundColor(pf::ui::Color::hex(0xF8F8F8));
    } else {
        std::string base = imageSetFor(index, count);
        auto hover = stretchedAtCentre(styledBundleImage(base + "_hover.png"));
        button->setBackgroundImage(stretchedAtCentre(styledBundleImage(base + ".png")), ControlStateNormal);
        button->setBackgroundImage(stretchedAtCentre(styledBundleImage(base + "_highlight.png")), ControlStateHighlighted);
        button->setBackgroundImage(hover, ControlStateSelected);
        button->setBackgroundImage(hover, ControlStateSelected | ControlStateHighlighted);
    }
    return button;
}

// Draws the configured separators at the cursor and returns where the next button goes. In a row
// with the cursor at x 120, the line lies at 120 and the image at 121, and the next button follows
// the image's width. In a column the cursor moves back 4 after a line, and forward by the image's
// height less 5 after an image.
Point QLSegmentView::addSeparators(Point cursor) {
    const double bh = m_btnSize.height;
    if (inRow()) {
        if (m_btnSepline) {
            auto line = pf::ui::make<View>(Rect(cursor.x, 1, 1, frame().height()));
            line->setBackgroundColor(*m_btnSepline);
            addSubview(line);
            cursor.x += 1;
        }
        if (m_btnSeplineName) {
            auto image = styledBundleImage(m_btnSeplineName);
            double h = image ? image->size().height : 0;
            // Centres the image on the button height: 20 high beside a 40-point button gives y 10.
            // An image as high as the button or higher starts at the cursor's y instead.
            double y = (bh - h) / 2 > 0 ? (bh - h) / 2 : cursor.y;
            addSubview(naturalImageView(image, {cursor.x, y}));
            cursor.x += image ? image->size().width : 0;
        }
        return cursor;
    }
    if (m_btnSepline) {
        auto line = pf::ui::make<View>(Rect(cursor.x + 1, cursor.y, frame().width() - 8, 1));
        line->setBackgroundColor(*m_btnSepline);
        addSubview(line);
        cursor.y -= 4;
    }
    if (m_btnSeplineName) {
        auto image = styledBundleImage(m_btnSeplineName);
        addSubview(naturalImageView(image, {cursor.x + 1, cursor.y}));
        cursor.y += (image ? image->size().height : 0) - 5;
    }
    return cursor;
}

pf::ui::Button* QLSegmentView::buttonForBankId(std::int64_t bankId) {
    auto view = viewWithTag(static_cast<int>(bankId + kTagOffset));
    // Gives null both when no view has the tag and when the view found isn't a button.
    return dynamic_cast<pf::ui::Button*>(view.get());
}

// Handles taps and setBtnSelect alike. Pressing the current button again keeps it selected, and
// the delegate still hears of it.
void QLSegmentView::btnPress(pf::ui::Button& button) {
    // The delegate may release this view during its call, so it is held until the method returns.
    auto keep = shared();
    if (selectBtnTag == button.tag) {
        button.setSelected(true);
        slideTabBg(button);
    } else {
        slideTabBg(button);
        // A tag of 0 means nothing has been selected yet, so there is no old button to clear.
        if (selectBtnTag != 0)
            if (auto* old = dynamic_cast<pf::ui::Control*>(viewWithTag(static_cast<int>(selectBtnTag)).get()))
                old->setSelected(false);
        button.setSelected(true);
        selectBtnTag = button.tag;
    }
    // Comes last, so a delegate that looks at the segment finds the new selection in place. It
    // receives the bank id, not the tag.
    if (auto delegate = segmentSelectDelegate.lock()) delegate->qlSegmentSelectBtn(button.tag - kTagOffset);
}

// Acts like a tap, delegate call included; returns false and changes nothing when no button has
// the id.
bool QLSegmentView::setBtnSelect(std::int64_t bankId) {
    pf::ui::Button* button = buttonForBankId(bankId);
    if (!button) return false;
    btnPress(*button);
    return true;
}

// Changes the display without telling the delegate, for a selection that has to follow something
// else.
bool QLSegmentView::setBtnSelectUI(std::int64_t bankId) {
    pf::ui::Button* button = buttonForBankId(bankId);
    if (!button) return false;
    // Clears every button, not just the remembered one, so exactly one is selected afterwards.
    for (const auto& child : subviews())
        if (auto* other = dynamic_cast<pf::ui::Button*>(child.get())) other->setSelected(false);
    button->setSelected(true);
    // Remembered so that the next btnPress knows which button to clear.
    selectBtnTag = button->tag;
    slideTabBg(*button);
    return true;
}

void QLSegmentView::slideTabBg(const pf::ui::Button& button) {
    // The bar exists only once showQLSegment has run.
    if (!atransitionBgView) return;
    const double sw = m_btnSlideSize.width;
    Rect bar = atransitionBgView->frame();
    Rect buttonFrame = button.frame();
    if (inRow()) {
        // Centres the bar on the button, plus 1: a button at x 120, 100 wide, with a 60-point bar
        // gives 120 + 20 + 1 = 141. In a column x stays fixed and y follows the button.
        bar.origin = {buttonFrame.x() + (m_btnSize.width - sw) / 2 + 1, m_btnBgPoint.y};
    } else {
        bar.origin = {m_btnBgPoint.x, buttonFrame.y() + m_btnBgPoint.y};
    }
    // The animation block holds the bar itself rather than this segment, so it doesn't depend on
    // the segment staying alive.
    auto view = atransitionBgView;
    pf::ui::animate(kSlideDuration, [view, bar] { view->setFrame(bar); }, {}, view.get());
}
