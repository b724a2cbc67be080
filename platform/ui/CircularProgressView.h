#pragma once
// A ring that fills with progress: an arc from the start angle towards the end angle (degrees,
// clockwise from three o'clock; the default starts at twelve), radius 45 % of the smaller side.
// Progress may pass 1 (1.25, 2.0): the arc keeps going round, up to the full circle.
// Equal start and end angles (the screens' 90 and 90) mean an arc from the top, clockwise through
// progress x (start + end) degrees, so 90/90 is full at progress 2.
#include <memory>
#include <string>

#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace pf::ui {

class CircularProgressView : public View {
public:
    explicit CircularProgressView(Rect frame = {}) : View(frame) {}
    std::string className() const override { return "CircularProgressView"; }

    double progress() const { return progress_; }
    void setProgress(double progress);  // below 0 reads as 0
    // Progress as done / total; a total of 0 or less shows none.
    void updateWithTotal(double total, double done);

    bool closed = false;  // a full ring drawn under the progress arc
    Color fillColor = Color::clear();
    Color strokeColor = Color::hex(0x007AFF);
    Color innerBackgroundColor = Color::clear(), outerBackgroundColor = Color::clear();
    double startAngle = -90, endAngle = 270;
    double thicknessRatio = 0.1;  // of the radius
    bool roundedHead = true;
    bool showsShadow = false;
    std::shared_ptr<Image> progressImage;  // drawn along the arc when set

    bool showsText = false;
    Color textColor = Color::black();
    Font font = Font::systemFont(12);
    // "%d%%" of the progress.
    std::string text() const;

    double radius() const;
    double lineWidth() const { return radius() * thicknessRatio; }
    // Where the progress arc starts and ends, in degrees.
    double arcStartAngle() const;
    double progressAngle() const;
    // Builds the drawing layers; the arcs follow the progress from then on.
    void loadLayers() { layersLoaded_ = true; setNeedsDisplay(); }
    bool layersLoaded() const { return layersLoaded_; }

    std::vector<std::string> texts() const override;
    pf::Value inspect() const override;

private:
    double progress_ = 0;
    bool layersLoaded_ = false;
};

}  // namespace pf::ui
