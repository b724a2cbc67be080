/*
 * Finds a photo's image in the photo itself, in a cache shared by address, or over the network,
 * then posts a notification. loading_ marks a fetch under way, and generation_ ties its answer to
 * the load that started it.
 */
#include "platform/ui/Photo.h"

#include <map>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/WebImageFetcher.h"

namespace pf::ui {
namespace {

std::map<std::string, std::shared_ptr<Image>>& memoryCache() {
    static std::map<std::string, std::shared_ptr<Image>> cache;
    return cache;
}

}  // namespace

std::shared_ptr<Photo> Photo::photoWithURL(std::string address) { return std::make_shared<Photo>(std::move(address)); }

std::shared_ptr<Photo> Photo::photoWithImage(std::shared_ptr<Image> image) {
    auto photo = std::make_shared<Photo>(std::string());
    photo->image_ = std::move(image);
    return photo;
}

Photo::Photo(std::string address) : address_(std::move(address)) {}

void Photo::loadUnderlyingImageAndNotify() {
    // A repeated call during a fetch starts no second one; the running fetch's notification serves
    // both.
    if (loading_) return;
    if (!image_ && !address_.empty()) {
        const auto cached = memoryCache().find(address_);
        if (cached != memoryCache().end()) image_ = cached->second;
    }
    if (image_ || address_.empty()) return notifyLater();
    loading_ = true;
    // The weak reference lets the photo go away during the fetch, and its answer is then dropped.
    std::weak_ptr<Photo> weak = shared_from_this();
    const std::uint64_t generation = generation_;
    net::WebImageFetcher::shared().fetch(net::escapeAddress(address_), [weak, generation](std::optional<Bytes> bytes) {
        auto self = weak.lock();
        if (!self || self->generation_ != generation) return;
        self->finished(bytes ? Image::fromData(*bytes) : nullptr);
    });
}

void Photo::finished(std::shared_ptr<Image> image) {
    loading_ = false;
    // A failed fetch stores nothing, so a later call fetches again, but listeners are still told
    // that loading ended.
    if (Image::hasSize(image)) {
        image_ = image;
        memoryCache()[address_] = std::move(image);
    }
    NotificationCenter::defaultCenter().post(kLoadingDidEndNotification, this);
}

// The listeners hear of an image at hand as of one fetched: on a later turn of the main loop.
void Photo::notifyLater() {
    std::weak_ptr<Photo> weak = shared_from_this();
    RunLoop::main().post([weak] {
        if (auto self = weak.lock()) NotificationCenter::defaultCenter().post(kLoadingDidEndNotification, self.get());
    });
}

void Photo::unloadUnderlyingImage() {
    loading_ = false;
    // A fetch started at generation 4 now finds 5 and returns without storing or notifying; the
    // cached image stays for the next load.
    ++generation_;
    image_.reset();
}

void Photo::clearMemoryCache() { memoryCache().clear(); }

std::size_t Photo::memoryCacheCount() { return memoryCache().size(); }

}  // namespace pf::ui
