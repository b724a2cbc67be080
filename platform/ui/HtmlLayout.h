#pragma once
// Lays HTML out with litehtml over our text metrics, to answer how tall a page is at a width and
// what its title says, and records what the page draws. Every font family measures as "Noto Sans
// CJK SC"; images take their size from their width and height attributes, else from the picture
// itself (a "file://" address or one beside a page read from disk, else the image finder), else
// 0 x 0. No script runs and no style sheet or image is fetched.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Geometry.h"
#include "platform/ui/HtmlDrawing.h"

namespace pf::ui {

struct HtmlLayoutResult {
    double height = 0;  // the document's height, whole points
    double width = 0;
    std::string title;  // from <title>
    Rect body;          // the body's content box: where the text starts and how wide it flows
    std::shared_ptr<const HtmlDrawing> drawing;  // what the page draws, all of it
};

class HtmlLayout {
public:
    // Answers the picture at a web address, resolved against the page's (the image cache); none
    // when it is not at hand.
    using ImageFinder = std::function<std::shared_ptr<const Image>(const std::string& url)>;
    static void setImageFinder(ImageFinder finder);

    static HtmlLayoutResult layout(const std::string& html, double width, const std::string& baseURL = {});
};

}  // namespace pf::ui
