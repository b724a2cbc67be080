#pragma once
// The refresh header's progress circle: a 2-point white arc with round ends, centred, radius half
// the width less 3, from -60 degrees growing clockwise by progress x 330 degrees (a full circle
// leaves a 30-degree gap).
#include <string>

#include "platform/ui/View.h"

class CircleLoadView : public pf::ui::View {
public:
    static constexpr double kStartAngle = -3.14159265358979323846 / 3;
    static constexpr double kFullSweep = 5.759586531581287;
    static constexpr double kLineWidth = 2;

    explicit CircleLoadView(pf::ui::Rect frame = {});
    std::string className() const override { return "CircleLoadView"; }

    float progress = 0;

    double radius() const { return bounds().size.width / 2 - 3; }
    double startAngle() const { return kStartAngle; }
    double endAngle() const { return kStartAngle + static_cast<double>(progress) * kFullSweep; }
    // The arc's sweep in degrees, as drawn now.
    double sweepDegrees() const;
};
