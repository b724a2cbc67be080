/*
 * Keeps pictures by address in memory and in files named by the address's digest, and fetches
 * those it lacks. Lookups try memory first, but the file decides whether a picture is still
 * cached. Loads for the same address share one pending entry and one fetch; when the bytes arrive
 * they are decoded, stored if a caller asked for that, and handed to the waiting completions in
 * order.
 */
#include "platform/framework/ImageCache.h"

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/WebImageFetcher.h"
#include "platform/ui/Application.h"
#include "platform/ui/HtmlLayout.h"

namespace pf::fw {

namespace {

std::shared_ptr<ui::Image> decoded(std::string_view bytes) {
    auto image = ui::Image::fromData(Bytes(bytes.begin(), bytes.end()));
    return ui::Image::hasSize(image) ? image : nullptr;
}

// Web pages draw their pictures from the cache, and size those without width and height by them.
void installImageFinder() {
    ui::HtmlLayout::setImageFinder(
        [](const std::string& url) -> std::shared_ptr<const ui::Image> { return ImageCache::shared().imageForAddress(url); });
}

// Initialising this constant installs the finder without an explicit call. The cache itself is not
// created until the finder is first used.
[[maybe_unused]] const bool finderInstalled = (installImageFinder(), true);

}  // namespace

ImageCache& ImageCache::shared() {
    static ImageCache cache;
    return cache;
}

ImageCache::ImageCache() { observeMemoryWarnings(); }

void ImageCache::resetForTests() {
    memory_.clear();
    pending_.clear();
    // Fetches already under way carry the old number, so their answers are dropped and their
    // completions never run.
    ++epoch_;
    observeMemoryWarnings();
    installImageFinder();
}

void ImageCache::observeMemoryWarnings() {
    auto& centre = NotificationCenter::defaultCenter();
    // Removing first keeps a repeated call from registering the handler twice.
    centre.removeObserver(this);
    centre.addObserver(this, ui::Application::didReceiveMemoryWarningNotification, nullptr,
                       [this](const Notification&) { clearMemory(); });
}

std::filesystem::path ImageCache::folder() { return AppPaths::caches() / "ImageCache"; }

std::string ImageCache::fileNameFor(const std::string& address) { return md5Upper(address); }

std::shared_ptr<ui::Image> ImageCache::imageForAddress(const std::string& address) {
    const auto path = folder() / fileNameFor(address);
    auto it = memory_.find(address);
    if (it != memory_.end()) {
        // Deleting the files therefore empties the cache even for pictures still held in memory.
        if (FileManager::exists(path)) return it->second;
        memory_.erase(it);  // the folder was removed under us
        return nullptr;
    }
    auto bytes = FileManager::read(path);
    auto image = bytes ? decoded(*bytes) : nullptr;
    if (image) memory_[address] = image;
    return image;
}

bool ImageCache::storeImage(const std::shared_ptr<ui::Image>& image, const std::string& address) {
    if (!ui::Image::hasSize(image) || !image->hasPixels()) return false;
    const Bytes png = image->pngData();
    return keep(address, image, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
}

// Writes the file before touching memory, so a failed write adds no memory entry that lacks its
// file.
bool ImageCache::keep(const std::string& address, const std::shared_ptr<ui::Image>& image, std::string_view bytes) {
    if (bytes.empty() || !FileManager::createFolder(folder()).ok) return false;
    if (!FileManager::writeAtomically(folder() / fileNameFor(address), bytes).ok) return false;
    memory_[address] = image;
    return true;
}

void ImageCache::load(const std::string& address, Fetched fetched, Completion completion) {
    auto [it, first] = pending_.try_emplace(address);
    // One caller asking to keep is enough: a Drop load joined by a Keep load ends up stored, in
    // either order.
    it->second.store = it->second.store || fetched == Fetched::Keep;
    it->second.completions.push_back(std::move(completion));
    if (!first) return;
    // The entry stays under the address as given; only the request uses the escaped form.
    net::WebImageFetcher::shared().fetch(net::escapeAddress(address),
                                         [this, address, epoch = epoch_](std::optional<Bytes> bytes) {
                                             if (epoch == epoch_) arrived(address, bytes);
                                         });
}

void ImageCache::arrived(const std::string& address, const std::optional<Bytes>& bytes) {
    // Taken out before the completions run, so one that loads the same address again starts a new
    // fetch instead of joining this finished one or changing the list being walked.
    auto node = pending_.extract(address);
    if (node.empty()) return;
    const Pending& pending = node.mapped();
    const std::string_view raw = bytes ? std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size())
                                       : std::string_view();
    auto image = decoded(raw);
    // The file gets the bytes as received, not re-encoded. If storing fails, the completions still
    // receive the picture; they get null when nothing arrived or it did not decode.
    if (image && pending.store) keep(address, image, raw);
    for (const auto& completion : pending.completions)
        if (completion) completion(image);
}

}  // namespace pf::fw
