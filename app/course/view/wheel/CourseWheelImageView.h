#pragma once
// The carousel of recommended courses: the image carousel with a translucent strip over every
// page that carries the course's title, its hours ("学时") and learners ("人在学"), or a
// sub-title in their place. The first page repeats the last entry, so the strip wraps.
#include <memory>
#include <string>

#include "app/screen/widget/QLWheelImageView.h"

class CourseWheelImageView : public QLWheelImageView {
public:
    static constexpr double kStripHeight = 50;

    explicit CourseWheelImageView(const pf::ui::Rect& frame = {}) : QLWheelImageView(frame) {}
    std::string className() const override { return "CourseWheelImageView"; }

    // The entries with the last one once more in front, advancing; the caller then calls
    // setupViews.
    static std::shared_ptr<CourseWheelImageView> initWithFrame_delegate_focusImageItems(
        const pf::ui::Rect& frame, std::weak_ptr<QLWheelImageViewDelegate> delegate, Items items);

    void setupViews() override;

private:
    void addStrip(std::size_t index, const QLWheelImageItem& item, pf::ui::Size page);
};
