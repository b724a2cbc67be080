/*
 * Opens a PDF through poppler, draws its pages and answers which link lies under a point. Poppler
 * supplies the pages, sizes and named destinations, while the link rectangles come from
 * readPdfLinks, which parses the file's bytes separately. open does the loading in a fixed order
 * and is the only way to get an instance. Links are read on the first linkAt call and kept from
 * then on. Callers count pages from 1, whereas the engine's vector counts from 0.
 */
#include "platform/pdf/PdfDocument.h"

#include <poppler-destination.h>
#include <poppler-document.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>

#include <algorithm>
#include <cmath>
#include <system_error>

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/RunLoop.h"

namespace pf::pdf {

// Members are destroyed in reverse order, so the pages go before the document they were created
// from. An entry in pages may be null when poppler could not build that page, so users of the
// vector check it.
struct PdfDocument::Engine {
    std::unique_ptr<poppler::document> document;
    std::vector<std::unique_ptr<poppler::page>> pages;
    // Named destinations and their pages, asked of poppler once.
    std::optional<std::map<std::string, int>> named;
};

namespace {

constexpr double kPointsPerInch = 72;
constexpr int kMaxRenderPixels = 4096;  // a side's most, whatever the zoom

std::string bytesOf(const std::filesystem::path& file) { return pf::FileManager::read(file).value_or(std::string()); }

// Only files that need no password to be read. One encrypted under an owner password alone
// restricts what may be done with it, not reading it, and opens like any other.
std::unique_ptr<poppler::document> loadDocument(const std::filesystem::path& file) {
    // The error-code overload turns a failed file check into false instead of an exception.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return nullptr;
    std::unique_ptr<poppler::document> document(poppler::document::load_from_file(file.string()));
    if (!document || document->is_locked() || document->pages() < 1) return nullptr;
    return document;
}

// A point from the top left corner of the page as drawn, into the page's own space (origin at the
// bottom left): poppler draws the page turned by its /Rotate, so the turn is undone first.
pf::ui::Point pageSpacePoint(const poppler::page& page, pf::ui::Point point) {
    // On a crop box of 600 by 800 at the origin, the drawn point (10, 20) becomes (10, 780)
    // upright, and (20, 10) when the page is landscape. Adding the box's corner covers boxes that
    // do not start at zero.
    const poppler::rectf box = page.page_rect(poppler::crop_box);
    const double left = box.x(), bottom = box.y(), right = left + box.width(), top = bottom + box.height();
    switch (page.orientation()) {
    case poppler::page::landscape: return {left + point.y, bottom + point.x};
    case poppler::page::upside_down: return {right - point.x, bottom + point.y};
    case poppler::page::seascape: return {right - point.y, top - point.x};
    case poppler::page::portrait: break;
    }
    return {left + point.x, top - point.y};
}

}  // namespace

PdfDocument::PdfDocument(std::filesystem::path file) : file_(std::move(file)), engine_(std::make_unique<Engine>()) {}

PdfDocument::~PdfDocument() = default;

std::shared_ptr<PdfDocument> PdfDocument::open(const std::filesystem::path& file, const std::string& password) {
    if (!password.empty()) return nullptr;
    auto loaded = loadDocument(file);
    if (!loaded) return nullptr;
    std::shared_ptr<PdfDocument> document(new PdfDocument(file));
    document->pageCount_ = loaded->pages();
    // Failed pages keep their slot as null, so page n stays at index n - 1.
    for (int i = 0; i < document->pageCount_; ++i) document->engine_->pages.emplace_back(loaded->create_page(i));
    document->engine_->document = std::move(loaded);
    document->updateProperties();
    // Must follow the page count, because loadState checks the stored page number against it.
    document->loadState();
    return document;
}

pf::ui::Size PdfDocument::pageSize(int page) const {
    if (page < 1 || page > pageCount_ || !engine_->pages[static_cast<std::size_t>(page - 1)]) return {};
    const auto& p = *engine_->pages[static_cast<std::size_t>(page - 1)];
    const poppler::rectf box = p.page_rect(poppler::crop_box);
    // Sizes come from the crop box, as pageSpacePoint does. A quarter turn swaps the sides: 600 by
    // 800 turned landscape answers 800 by 600.
    const bool turned = p.orientation() == poppler::page::landscape || p.orientation() == poppler::page::seascape;
    return turned ? pf::ui::Size{box.height(), box.width()} : pf::ui::Size{box.width(), box.height()};
}

std::filesystem::path PdfDocument::stateFolder() { return pf::AppPaths::library() / "PdfDocuments"; }

void PdfDocument::updateProperties() {
    std::error_code error;
    const auto size = std::filesystem::file_size(file_, error);
    // If the size cannot be read, the previous one is dropped instead of being kept.
    fileSize_ = error ? std::nullopt : std::optional<std::uint64_t>(size);
}

// A missing or unparsable state file is no error: the defaults stand, and each member is taken
// only if present.
void PdfDocument::loadState() {
    const auto path = stateFolder() / (pf::md5Upper(file_.string()) + ".state");
    const auto text = pf::FileManager::read(path);
    const auto state = text ? pf::parseJson(*text) : std::nullopt;
    if (state && state->isObject()) {
        if (const pf::Value* page = state->get("pageNumber")) pageNumber_ = static_cast<int>(page->toInt());
        if (const pf::Value* date = state->get("lastOpen")) lastOpen_ = pf::Date{date->toDouble()};
        if (const pf::Value* guid = state->get("guid")) guid_ = guid->toText();
    }
    // A stored page may no longer exist, for instance page 12 of a file that now has 10, so
    // anything out of range goes back to 1.
    if (pageNumber_ < 1 || pageNumber_ > pageCount_) pageNumber_ = 1;
    // The clock is mixed in with the path, and the new identifier reaches the disk only when
    // saveState runs.
    if (guid_.empty()) guid_ = pf::md5Upper(file_.string() + std::to_string(pf::WallClock::now()));
}

bool PdfDocument::saveState() const {
    pf::Value state = pf::Value::object({});
    state.set("pageNumber", pf::Value(static_cast<std::int64_t>(pageNumber_)));
    // An unset date is left out, so loadState finds no member and keeps it unset.
    if (lastOpen_) state.set("lastOpen", pf::Value(lastOpen_->seconds));
    state.set("guid", pf::Value(guid_));
    // The folder has to exist before the atomic write; mode 0600 then limits the file to its
    // owner.
    if (!pf::FileManager::createFolder(stateFolder())) return false;
    const auto path = stateFolder() / (pf::md5Upper(file_.string()) + ".state");
    return static_cast<bool>(pf::FileManager::writeAtomically(path, pf::writeJson(state), 0600));
}

std::shared_ptr<pf::ui::Image> PdfDocument::renderPage(int page, double scale) const {
    if (page < 1 || page > pageCount_ || scale <= 0) return nullptr;
    const auto& p = engine_->pages[static_cast<std::size_t>(page - 1)];
    if (!p) return nullptr;
    const pf::ui::Size size = pageSize(page);
    // The longer side is held to the pixel limit: for 800 points, 4096 / 800 = 5.12, so a request
    // for 8 is drawn at 5.12. The 1.0 keeps a zero-sized page from dividing by zero. The lowered
    // scale is also the one given to the image.
    scale = std::min(scale, kMaxRenderPixels / std::max({size.width, size.height, 1.0}));
    poppler::page_renderer renderer;
    renderer.set_render_hints(poppler::page_renderer::antialiasing | poppler::page_renderer::text_antialiasing);
    renderer.set_image_format(poppler::image::format_argb32);
    auto drawn = std::make_shared<const poppler::image>(
        renderer.render_page(p.get(), kPointsPerInch * scale, kPointsPerInch * scale));
    if (!drawn->is_valid() || drawn->width() < 1 || drawn->height() < 1) return nullptr;
    // Poppler's ARGB words are cairo's opaque layout: the page is shown from poppler's own buffer.
    const auto* pixels = reinterpret_cast<const std::uint8_t*>(drawn->const_data());
    const int width = drawn->width(), height = drawn->height(), stride = drawn->bytes_per_row();
    // The raster gets drawn along with pixels, because pixels points into the buffer that drawn
    // owns.
    return pf::ui::Image::drawnBy(std::make_shared<const pf::ui::OpaqueRaster>(drawn, pixels, width, height, stride),
                                  scale);
}

void PdfDocument::readLinks() const {
    // Links are read once per document object, so later changes to the file are not seen. An empty
    // result is kept as well.
    if (links_) return;
    links_ = readPdfLinks(bytesOf(file_));
    for (auto& [page, list] : *links_) {
        (void)page;
        for (auto& link : list) {
            // Only links known by name alone need poppler. Its destination map is built at the
            // first such link, and a name it lacks leaves the link without a page.
            if (!link.named || link.page) continue;
            if (!engine_->named) {
                engine_->named.emplace();
                for (const auto& [name, destination] : engine_->document->create_destination_map())
                    (*engine_->named)[name] = destination.page_number();
            }
            auto found = engine_->named->find(*link.named);
            if (found != engine_->named->end()) link.page = found->second;
        }
    }
}

std::optional<LinkTarget> PdfDocument::linkAt(int page, pf::ui::Point point) const {
    if (page < 1 || page > pageCount_) return std::nullopt;
    readLinks();
    auto found = links_->find(page);
    if (found == links_->end()) return std::nullopt;
    const auto& p = engine_->pages[static_cast<std::size_t>(page - 1)];
    if (!p) return std::nullopt;
    const auto [x, y] = pageSpacePoint(*p, point);
    // Links are tried in file order with their edges included, and a web address wins over a page.
    // A link with neither an address nor a page in range does not end the search, so one beneath
    // it can still answer.
    for (const auto& link : found->second) {
        if (x < link.x1 || x > link.x2 || y < link.y1 || y > link.y2) continue;
        if (link.uri) return LinkTarget{link.uri, std::nullopt};
        if (link.page && *link.page >= 1 && *link.page <= pageCount_) return LinkTarget{std::nullopt, link.page};
    }
    return std::nullopt;
}

}  // namespace pf::pdf
