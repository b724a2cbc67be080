#pragma once
// The framework's image cache and web-image loader, one per process (main thread only).
//
// Images are kept by the text of their address, in memory and on disk under
// Library/Caches/ImageCache, one file per address named by the MD5 digest of the address text,
// so no address decides where a file goes. Only images that decoded with a width and a height
// above 0 are kept. The disk part is what the folder holds: an address counts as cached while its
// file is there and decodes, so a picture fetched at one start is held at the next, and removing
// the folder empties the cache (memory included). The memory part is emptied on request and on
// a memory warning.
//
// Loads go through the platform's web-image fetcher with the address percent-escaped; loads of
// one address while a fetch of it is on its way share that fetch.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/Image.h"

namespace pf::fw {

class ImageCache {
public:
    static ImageCache& shared();
    // Memory emptied, loads on their way forgotten, the memory-warning observer registered again
    // (after the notification centre's own reset).
    void resetForTests();

    static std::filesystem::path folder();
    static std::string fileNameFor(const std::string& address);

    // From memory, else from disk (then kept in memory); none when not cached.
    std::shared_ptr<ui::Image> imageForAddress(const std::string& address);
    bool contains(const std::string& address) { return imageForAddress(address) != nullptr; }
    // Keeps an image with a size under the address (written as PNG); false when nothing was kept.
    bool storeImage(const std::shared_ptr<ui::Image>& image, const std::string& address);

    void clearMemory() { memory_.clear(); }
    std::size_t memoryCount() const { return memory_.size(); }

    // Fetches and decodes the address; the completion gets the image on the main loop, or none
    // when the fetch failed or the answer is no picture with a size. With Fetched::Keep the
    // fetched bytes are kept under the address.
    using Completion = std::function<void(std::shared_ptr<ui::Image>)>;
    enum class Fetched { Keep, Drop };
    void load(const std::string& address, Fetched fetched, Completion completion);

    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

private:
    struct Pending {
        bool store = false;
        std::vector<Completion> completions;
    };
    ImageCache();
    void observeMemoryWarnings();
    void arrived(const std::string& address, const std::optional<Bytes>& bytes);
    bool keep(const std::string& address, const std::shared_ptr<ui::Image>& image, std::string_view bytes);

    std::map<std::string, std::shared_ptr<ui::Image>> memory_;
    std::map<std::string, Pending> pending_;
    std::uint64_t epoch_ = 0;  // loads begun before a reset are not answered
};

}  // namespace pf::fw
