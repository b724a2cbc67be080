#pragma once
// What a laid-out HTML page draws, in page coordinates (points, top left of the document), in the
// order it is painted: backgrounds and pictures, borders, list bullets and text runs, with the clips
// that overflow and rounded boxes set. The layout records it once; the renderer replays the part
// under the view, so drawing a frame costs no layout.
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"

namespace pf::ui {

class Image;

// One radius per corner: top left, top right, bottom right, bottom left.
struct HtmlCorners {
    double topLeft = 0, topRight = 0, bottomRight = 0, bottomLeft = 0;
    bool any() const { return topLeft > 0 || topRight > 0 || bottomRight > 0 || bottomLeft > 0; }
};

// A run of text on one line: `origin` is its left end on the baseline.
struct HtmlText {
    std::string text;
    Font font;
    bool italic = false;
    bool underline = false;
    bool lineThrough = false;
    Color color;
    Point origin;
    double width = 0;
    double ascent = 0, descent = 0;  // of the run's font, both positive
};

struct HtmlFill {
    Rect rect;
    Color color;
    HtmlCorners corners;
};

// A picture: `tile` is where one copy of it lies, repeated across `clip` along the axes asked.
struct HtmlPicture {
    std::shared_ptr<const Image> image;
    Rect clip;
    Rect tile;
    bool repeatX = false, repeatY = false;
    HtmlCorners corners;
};

enum class HtmlLineStyle { Solid, Dashed, Dotted };

struct HtmlBorderSide {
    double width = 0;
    Color color;
    HtmlLineStyle style = HtmlLineStyle::Solid;
};

// The border box with its four sides (a side of no width draws nothing).
struct HtmlBorder {
    Rect rect;
    HtmlBorderSide left, top, right, bottom;
    HtmlCorners corners;
};

enum class HtmlMarkerShape { Disc, Circle, Square };

struct HtmlMarker {
    Rect rect;
    Color color;
    HtmlMarkerShape shape = HtmlMarkerShape::Disc;
};

// Later items are drawn inside `rect` until the matching end.
struct HtmlClipBegin {
    Rect rect;
    HtmlCorners corners;
};
struct HtmlClipEnd {};

using HtmlPaint = std::variant<HtmlFill, HtmlPicture, HtmlBorder, HtmlMarker, HtmlText, HtmlClipBegin, HtmlClipEnd>;

struct HtmlDrawing {
    std::vector<HtmlPaint> items;
};

}  // namespace pf::ui
