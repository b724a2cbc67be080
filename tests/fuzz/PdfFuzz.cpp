// PDF files as downloads bring them: any bytes open as a document or as nothing; an open one
// tells its pages' sizes, draws its first page and answers for links; the links read from the
// bytes lie on pages that exist, with ordered corners.
#include <cmath>
#include <fstream>

#include "platform/pdf/PdfDocument.h"
#include "platform/pdf/PdfLinks.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(fuzz::text(data, size));
    for (const auto& [page, links] : pf::pdf::readPdfLinks(bytes)) {
        fuzz::check(page >= 1, "links lie on numbered pages");
        for (const auto& link : links) {
            fuzz::check(link.x1 <= link.x2 && link.y1 <= link.y2, "a link's corners are ordered");
            fuzz::check(!link.page || *link.page >= 1, "a link goes to a numbered page");
        }
    }
    const auto file = fuzz::scratchFolder() / "input.pdf";
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    auto document = pf::pdf::PdfDocument::open(file);
    if (!document) return 0;
    fuzz::check(document->pageCount() >= 0, "a page count is a count");
    if (document->pageCount() == 0) return 0;
    const auto pageSize = document->pageSize(1);
    fuzz::check(std::isfinite(pageSize.width) && std::isfinite(pageSize.height), "a page has a size");
    // A small scale: the page is drawn for what poppler makes of it, not for its pixels.
    document->renderPage(1, 0.05);
    document->linkAt(1, {pageSize.width / 2, pageSize.height / 2});
    return 0;
}
