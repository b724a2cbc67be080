// Web text as articles and notices bring it: any bytes give the readable text of a web view and
// a layout whose size is a finite, non-negative number at a phone's width and at none.
#include <cmath>
#include <string>

#include "platform/render/WebText.h"
#include "platform/ui/HtmlLayout.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string html(fuzz::text(data, size));
    const std::string readable = pf::render::htmlText(html);
    fuzz::check(readable.size() <= html.size() * 4 + 16, "the readable text is no longer than what it decodes");
    for (double width : {320.0, 0.0}) {
        const auto laid = pf::ui::HtmlLayout::layout(html, width, "http://server/");
        fuzz::check(std::isfinite(laid.height) && laid.height >= 0, "a layout's height is a size");
        fuzz::check(std::isfinite(laid.width) && laid.width >= 0, "a layout's width is a size");
    }
    return 0;
}
