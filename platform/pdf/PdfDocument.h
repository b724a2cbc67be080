#pragma once
// A PDF file opened for reading on poppler: its pages, their sizes and drawings, the links on
// them, and the reading state kept beside it (the current page, the last-open date and an
// identifier, in a state file of its own under Library/PdfDocuments, named by the MD5 of the
// file's path). Only files that open without a password are read: a missing, unreadable or
// encrypted file gives no document.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/pdf/PdfLinks.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"

namespace pf::pdf {

// The target of a link: a web address as the file writes it, or a page number (1-based).
struct LinkTarget {
    std::optional<std::string> url;
    std::optional<int> page;
};

class PdfDocument {
public:
    // Nothing when the file is missing, unreadable, encrypted or not a PDF. A password, when
    // given, is refused: this reader opens only files that need none.
    static std::shared_ptr<PdfDocument> open(const std::filesystem::path& file, const std::string& password = {});
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    const std::filesystem::path& fileURL() const { return file_; }
    int pageCount() const { return pageCount_; }
    // The page's size in points (its media box, turned by its rotation); zero outside 1..count.
    pf::ui::Size pageSize(int page) const;

    // Kept in the state file; set values are saved by saveState().
    int pageNumber() const { return pageNumber_; }
    void setPageNumber(int page) { pageNumber_ = page; }
    std::optional<pf::Date> lastOpen() const { return lastOpen_; }
    void setLastOpen(pf::Date date) { lastOpen_ = date; }
    const std::string& guid() const { return guid_; }
    // The file's size and change date, read again.
    void updateProperties();
    std::optional<std::uint64_t> fileSize() const { return fileSize_; }
    bool saveState() const;
    static std::filesystem::path stateFolder();

    // Set while a viewer draws this document's thumbnails.
    bool thumbsInUse() const { return thumbsInUse_; }
    void setThumbsInUse(bool inUse) { thumbsInUse_ = inUse; }

    // The page drawn on white at `scale` pixels per point; none outside 1..count.
    std::shared_ptr<pf::ui::Image> renderPage(int page, double scale) const;
    // The link under a point of the page (points from its top left corner), if any.
    std::optional<LinkTarget> linkAt(int page, pf::ui::Point point) const;

private:
    struct Engine;
    explicit PdfDocument(std::filesystem::path file);
    void loadState();
    void readLinks() const;

    std::filesystem::path file_;
    std::unique_ptr<Engine> engine_;
    int pageCount_ = 0;
    int pageNumber_ = 1;
    std::optional<pf::Date> lastOpen_;
    std::string guid_;
    std::optional<std::uint64_t> fileSize_;
    bool thumbsInUse_ = false;
    mutable std::optional<std::map<int, std::vector<PdfLink>>> links_;
};

}  // namespace pf::pdf
