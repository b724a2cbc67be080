/*
 * Declares a control whose segments sit in one vector, with the selection kept beside it as an
 * index into that vector. Indices run from 0 to one below the count, and methods that take one
 * check or clamp it, so a bad index does no harm to the vector. Geometry is not stored:
 * segmentRects derives it and segmentAt searches it.
 */
#pragma once
// Segments of equal width (unless set); a tap selects the segment under it and fires value
// changed; selecting by code fires nothing.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"

namespace pf::ui {

class SegmentedControl : public Control {
public:
    // Stands for no selection and for a missed touch; being negative, it can never pass valid().
    static constexpr int kNoSegment = -1;
    static constexpr double kHeight = 29;

    explicit SegmentedControl(const std::vector<std::string>& titles = {}, Rect frame = {});
    std::string className() const override { return "SegmentedControl"; }

    int numberOfSegments() const { return static_cast<int>(segments_.size()); }
    void insertSegmentWithTitle(const std::string& title, int index);
    void insertSegmentWithImage(std::shared_ptr<Image> image, int index);
    void removeSegmentAtIndex(int index);
    void removeAllSegments();
    std::string titleForSegmentAtIndex(int index) const;
    void setTitle(const std::string& title, int index);
    std::shared_ptr<Image> imageForSegmentAtIndex(int index) const;
    void setEnabledForSegment(bool enabled, int index);
    bool isEnabledForSegment(int index) const;
    void setWidth(double width, int index);  // 0: an equal share

    int selectedSegmentIndex() const { return selected_; }
    void setSelectedSegmentIndex(int index);
    // When set, a tap leaves nothing selected, and repeated taps on one segment each fire value
    // changed.
    bool momentary = false;

    // Title attributes per control state (font, colour).
    void setTitleTextAttributes(const TextAttributes& attributes, unsigned state);
    TextAttributes titleTextAttributesForState(unsigned state) const;

    // One rectangle per segment in the same order, so an index fits both lists.
    std::vector<Rect> segmentRects() const;
    int segmentAt(Point p) const;

    void endTrackingWithTouch(const Touch* touch, const Event& event) override;
    std::vector<std::string> texts() const override;
    pf::Value inspect() const override;

private:
    struct Segment {
        std::string title;
        std::shared_ptr<Image> image;
        bool enabled = true;
        double width = 0;
    };
    bool valid(int index) const { return index >= 0 && index < numberOfSegments(); }
    std::vector<Segment> segments_;
    // Either kNoSegment or a valid index; code that changes segments_ must keep it so.
    int selected_ = kNoSegment;
    // Keyed by the whole state value, so combined flags are an entry of their own.
    std::map<unsigned, TextAttributes> titleAttributes_;
};

}  // namespace pf::ui
