#pragma once
// A label that draws a line of its own colour and thickness over (1, and any other type),
// through (2) or under (3) its text; 0 draws none. The line spans the text's one-line width,
// placed by the text alignment.
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/ui/Color.h"
#include "platform/ui/Label.h"

class ZTLabel : public pf::ui::Label {
public:
    // What the last text drawing filled for the line.
    struct DrawnLine {
        pf::ui::Rect rect;
        // Absent: the drawing context's fill colour is left as it was.
        std::optional<pf::ui::Color> fillColor;
    };

    explicit ZTLabel(pf::ui::Rect frame = {}) : pf::ui::Label(frame) {}
    std::string className() const override { return "ZTLabel"; }

    // A new label with the source's text, font, colours, alignment, line breaking, number of lines,
    // shadow, enabled and highlighted state, and its frame.
    static std::shared_ptr<ZTLabel> initFromUILabel(const pf::ui::Label& source, std::int32_t lineType,
                                                    const pf::ui::Color& color, double height);
    void setlineType(std::int32_t type, const pf::ui::Color& color, double height);

    // Draws the text, then fills the line's rectangle.
    void drawTextInRect(const pf::ui::Rect& rect) override;
    // The line's rectangle for a drawing rectangle; nothing for line type 0.
    std::optional<pf::ui::Rect> lineRectForRect(const pf::ui::Rect& rect) const;
    const std::optional<DrawnLine>& lastDrawnLine() const { return lastDrawnLine_; }

    std::int32_t lineType = 0;
    pf::ui::Color lineColor = pf::ui::Color::black();
    double lineHeight = 0;

private:
    std::optional<DrawnLine> lastDrawnLine_;
};
