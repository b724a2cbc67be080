#pragma once
// The link annotations of a PDF file, read from the file's own objects: poppler's C++ interface
// draws and counts pages but tells nothing of links. Objects are found by their "N G obj" headers
// (a later definition replaces an earlier one, as an incremental update does), the pages by the
// page tree from the catalogue, and each page's /Annots of subtype /Link with their rectangle and
// either a /URI action or a destination (an explicit page reference, or a name that the caller
// resolves). Objects packed in object streams are not read: such links are not found.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pf::pdf {

struct PdfLink {
    // In PDF user space of the page: x1 <= x2, y1 <= y2 (origin at the bottom left).
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::optional<std::string> uri;    // a /URI action's text
    std::optional<int> page;           // a destination page, 1-based
    std::optional<std::string> named;  // a named destination not resolved here
};

// Links of every page, by 1-based page number; pages without links are absent.
std::map<int, std::vector<PdfLink>> readPdfLinks(const std::string& bytes);

}  // namespace pf::pdf
