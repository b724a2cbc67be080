/*
 * Keeps a row of titled or pictured segments and at most one selected index. Every edit of the row
 * also corrects that index, so it stays on the same segment or becomes kNoSegment. Rectangles are
 * worked out from the bounds on each request, and hit testing uses those same rectangles. A touch
 * that ends on an enabled segment selects it and may fire value changed.
 */
#include "platform/ui/SegmentedControl.h"

#include <algorithm>

namespace pf::ui {

SegmentedControl::SegmentedControl(const std::vector<std::string>& titles, Rect frame) : Control(frame) {
    for (const auto& t : titles) segments_.push_back({t, nullptr});
    // An empty frame keeps its origin and gets 60 points per segment: three titles make 180 by 29.
    if (frame.isEmpty()) setFrame(Rect(frame.origin, {titles.size() * 60.0, kHeight}));
}

void SegmentedControl::insertSegmentWithTitle(const std::string& title, int index) {
    // The count itself is allowed and appends. With three segments, 10 becomes 3 and -2 becomes 0.
    index = std::clamp(index, 0, numberOfSegments());
    segments_.insert(segments_.begin() + index, Segment{title, nullptr});
    // Keeps the selection on its segment: with 1 selected, inserting at 1 makes it 2. No selection
    // is -1, below any clamped index, so it stays.
    if (selected_ >= index) ++selected_;
    setNeedsLayout();
}

void SegmentedControl::insertSegmentWithImage(std::shared_ptr<Image> image, int index) {
    index = std::clamp(index, 0, numberOfSegments());
    segments_.insert(segments_.begin() + index, Segment{{}, std::move(image)});
    if (selected_ >= index) ++selected_;
    setNeedsLayout();
}

void SegmentedControl::removeSegmentAtIndex(int index) {
    if (!valid(index)) return;
    segments_.erase(segments_.begin() + index);
    // Removing the selected segment clears the selection; removing an earlier one moves it down,
    // so 2 becomes 1.
    if (selected_ == index) selected_ = kNoSegment;
    else if (selected_ > index) --selected_;
    setNeedsLayout();
}

void SegmentedControl::removeAllSegments() {
    segments_.clear();
    selected_ = kNoSegment;
    setNeedsLayout();
}

std::string SegmentedControl::titleForSegmentAtIndex(int index) const {
    return valid(index) ? segments_[static_cast<std::size_t>(index)].title : std::string();
}

void SegmentedControl::setTitle(const std::string& title, int index) {
    if (valid(index)) segments_[static_cast<std::size_t>(index)].title = title;
    setNeedsDisplay();
}

std::shared_ptr<Image> SegmentedControl::imageForSegmentAtIndex(int index) const {
    return valid(index) ? segments_[static_cast<std::size_t>(index)].image : nullptr;
}

void SegmentedControl::setEnabledForSegment(bool enabled, int index) {
    if (valid(index)) segments_[static_cast<std::size_t>(index)].enabled = enabled;
}

bool SegmentedControl::isEnabledForSegment(int index) const {
    return valid(index) && segments_[static_cast<std::size_t>(index)].enabled;
}

void SegmentedControl::setWidth(double width, int index) {
    // A negative width becomes 0, which puts the segment back on an equal share.
    if (valid(index)) segments_[static_cast<std::size_t>(index)].width = std::max(0.0, width);
    setNeedsLayout();
}

void SegmentedControl::setSelectedSegmentIndex(int index) {
    // An index out of range clears the selection instead of being ignored.
    selected_ = valid(index) ? index : kNoSegment;
    setNeedsDisplay();
}

void SegmentedControl::setTitleTextAttributes(const TextAttributes& attributes, unsigned state) {
    titleAttributes_[state] = attributes;
    setNeedsDisplay();
}

TextAttributes SegmentedControl::titleTextAttributesForState(unsigned state) const {
    TextAttributes out;
    if (auto it = titleAttributes_.find(ControlStateNormal); it != titleAttributes_.end()) out = it->second;
    // The normal attributes are the base and those of the exact state value are merged in. Normal
    // itself is left out, as it is already there.
    if (auto it = titleAttributes_.find(state); state != ControlStateNormal && it != titleAttributes_.end())
        out = out.mergedWith(it->second);
    return out;
}

std::vector<Rect> SegmentedControl::segmentRects() const {
    Rect b = bounds();
    double fixed = 0;
    int flexible = 0;
    for (const auto& s : segments_) {
        fixed += s.width;
        flexible += s.width == 0;
    }
    // Segments without a width split what the fixed ones leave: 300 wide with widths 100, 0, 0
    // gives 100 each. The share is 0 when the fixed widths use up the bounds.
    double share = flexible ? std::max(0.0, b.width() - fixed) / flexible : 0;
    std::vector<Rect> out;
    double x = b.x();
    for (const auto& s : segments_) {
        double w = s.width > 0 ? s.width : share;
        out.emplace_back(x, b.y(), w, b.height());
        x += w;
    }
    return out;
}

int SegmentedControl::segmentAt(Point p) const {
    auto rects = segmentRects();
    for (std::size_t i = 0; i < rects.size(); ++i)
        if (rects[i].contains(p)) return static_cast<int>(i);
    return kNoSegment;
}

void SegmentedControl::endTrackingWithTouch(const Touch* touch, const Event&) {
    if (!touch) return;
    int index = segmentAt(touch->locationInView(this));
    // A touch outside the segments gives kNoSegment, which also counts as not enabled, so this one
    // test covers both cases.
    if (!isEnabledForSegment(index)) return;
    // Compared before the selection is overwritten, so that a tap on the selected segment can stay
    // silent.
    bool changed = index != selected_;
    selected_ = momentary ? kNoSegment : index;
    setNeedsDisplay();
    if (changed || momentary) sendActionsForControlEvents(ControlEventValueChanged);
}

std::vector<std::string> SegmentedControl::texts() const {
    std::vector<std::string> out;
    for (const auto& s : segments_)
        if (!s.title.empty()) out.push_back(s.title);
    return out;
}

pf::Value SegmentedControl::inspect() const {
    pf::Value out = Control::inspect();
    out.set("selectedSegmentIndex", selected_);
    return out;
}

}  // namespace pf::ui
