#pragma once
// Lays HTML out with litehtml over our text metrics, to answer how tall a page is at a width and
// what its title says. Every font family measures as "Noto Sans CJK SC"; images take their size
// from their width and height attributes, else from the image-size resolver, else 0 x 0. No
// script runs and no style sheet or image is fetched.
#include <functional>
#include <optional>
#include <string>

#include "platform/ui/Geometry.h"

namespace pf::ui {

struct HtmlLayoutResult {
    double height = 0;  // the document's height, whole points
    double width = 0;
    std::string title;  // from <title>
    Rect body;          // the body's content box: where the text starts and how wide it flows
};

class HtmlLayout {
public:
    // Answers the size of an image by its address (the image cache); none when unknown.
    using ImageSizeResolver = std::function<std::optional<Size>(const std::string& url)>;
    static void setImageSizeResolver(ImageSizeResolver resolver);

    static HtmlLayoutResult layout(const std::string& html, double width, const std::string& baseURL = {});
};

}  // namespace pf::ui
