#pragma once
// The one-line summary of a course row: the required or elective mark, the study hours (or, with
// hours switched off, the points) and the learner count, each part shown by the project's switches
// and its figure in the accent colour.
#include <cstddef>
#include <optional>
#include <string>

#include "platform/ui/Label.h"

class MyStudyDetailCellLabel : public pf::ui::Label {
public:
    using Label::Label;
    std::string className() const override { return "MyStudyDetailCellLabel"; }

    bool isNec = false;
    // Number texts; absent or not a number shows an empty figure beside its unit.
    std::optional<std::string> study;
    std::optional<std::string> points;
    std::optional<std::string> people;

    void reset();
    // The whole text and the lengths (UTF-16) of its mark, figure and count parts.
    void setLabelValue(const std::string& text, std::size_t item1, std::size_t item2, std::size_t item3);
};
