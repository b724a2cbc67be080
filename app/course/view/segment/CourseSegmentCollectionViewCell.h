/*
 * Holds the title and the chosen flag, which the bar writes before it calls reset to show them.
 */
#pragma once
// A tab of the segment bar: its title centred, red when chosen.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/Label.h"

class CourseSegmentCollectionViewCell : public pf::ui::CollectionViewCell {
public:
    static constexpr const char* kReuseIdentifier = "CourseSegmentCollectionViewCell";

    explicit CourseSegmentCollectionViewCell(const pf::ui::Rect& frame = {});
    std::string className() const override { return "CourseSegmentCollectionViewCell"; }

    std::optional<std::string> labelTitle;
    bool isSelect = false;
    std::shared_ptr<pf::ui::Label> mLabel;

    // Call it after changing labelTitle or isSelect; setting the fields alone leaves the label as
    // it was.
    void reset();
};
