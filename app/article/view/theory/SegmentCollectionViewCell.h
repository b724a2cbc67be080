#pragma once
// A title of the theory home's tab bar: centred, as wide as its text, red when chosen. In a bar of
// two titles a title longer than eight characters shows its first eight and "…".
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/Label.h"

class SegmentCollectionViewCell : public pf::ui::CollectionViewCell {
public:
    static constexpr const char* kReuseIdentifier = "SegmentCollectionViewCell";
    static constexpr std::size_t kShortTitle = 8;
    static constexpr double kLabelHeight = 42;

    explicit SegmentCollectionViewCell(const pf::ui::Rect& frame = {});
    std::string className() const override { return "SegmentCollectionViewCell"; }

    std::optional<std::string> labelTitle;
    bool isSelect = false;
    bool isMoreThanThree = false;
    std::shared_ptr<pf::ui::Label> mLabel;

    void reset();

    // The title as the cell shows it: cut at a character boundary, never inside a pair.
    static std::string shownTitle(const std::string& title, bool moreThanThree);
    // A label of the titles' style, 125 wide (130 before system 9.0) and 42 high.
    static std::shared_ptr<pf::ui::Label> makeTitleLabel();
    // The label's width set to what its text needs on one line.
    static void fitWidth(pf::ui::Label& label);
};
