#pragma once
// A picture of a photo pager, made from its web address (or from an image already at hand). It
// loads on request through the platform's web-image fetcher, keeps the decoded image until it is
// unloaded, and tells whoever listens when a load has ended by posting
// kLoadingDidEndNotification with itself as the object, on the main loop. Decoded pictures are
// also kept in a process-wide memory cache by address, so a photo made again for the same address
// (a pager opened twice) does not fetch it again; the cache is emptied on request.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/Image.h"

namespace pf::ui {

class Photo : public std::enable_shared_from_this<Photo> {
public:
    static constexpr const char* kLoadingDidEndNotification = "IMAGEGROUP_LOADING_DID_END_NOTIFICATION";

    static std::shared_ptr<Photo> photoWithURL(std::string address);
    static std::shared_ptr<Photo> photoWithImage(std::shared_ptr<Image> image);
    explicit Photo(std::string address);

    const std::string& address() const { return address_; }
    // The loaded image, or none.
    const std::shared_ptr<Image>& underlyingImage() const { return image_; }
    // Starts a load unless one is on its way; a photo whose image is loaded (or cached) only
    // posts the notification. A failed load leaves the image empty and posts it too.
    void loadUnderlyingImageAndNotify();
    // Frees the image; a load on its way is forgotten.
    void unloadUnderlyingImage();
    bool isLoading() const { return loading_; }

    static void clearMemoryCache();
    static std::size_t memoryCacheCount();

private:
    void finished(std::shared_ptr<Image> image);
    void notifyLater();

    std::string address_;
    std::shared_ptr<Image> image_;
    bool loading_ = false;
    std::uint64_t generation_ = 0;  // loads begun before the last unload are not taken
};

}  // namespace pf::ui
