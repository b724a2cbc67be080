/*
 * Shows a cached picture at once, or a placeholder until the fetched one arrives. A counter ties
 * each answer to the load that asked for it.
 */
#include "platform/framework/CachingImageView.h"

#include "platform/foundation/Text.h"
#include "platform/framework/ImageCache.h"

namespace pf::fw {

bool CachingImageView::isWebAddress(const std::string& address) {
    const std::string lower = toLower(address.substr(0, 8));
    return lower.starts_with("http://") || lower.starts_with("https://");
}

void CachingImageView::GET(const std::optional<std::string>& address, bool useCache,
                           std::shared_ptr<ui::Image> placeHolder) {
    placeHolder_ = std::move(placeHolder);
    address_ = address;
    // Raised even when nothing is fetched, so an earlier load's answer cannot replace what this
    // call shows.
    const std::uint64_t generation = ++generation_;
    if (!address || !isWebAddress(*address)) {
        setImage(placeHolder_);
        return;
    }
    auto& cache = ImageCache::shared();
    if (useCache) {
        if (auto hit = cache.imageForAddress(*address)) {
            setImage(hit);
            return;
        }
    }
    setImage(placeHolder_);
    std::weak_ptr<ui::View> weak = weak_from_this();
    const auto fetched = useCache ? ImageCache::Fetched::Keep : ImageCache::Fetched::Drop;
    cache.load(*address, fetched, [weak, generation](std::shared_ptr<ui::Image> image) {
        // The weak pointer lets the view go away while the fetch runs.
        auto view = std::static_pointer_cast<CachingImageView>(weak.lock());
        if (!view || view->generation_ != generation || !image) return;
        view->setImage(std::move(image));
    });
}

void CachingImageView::showPlaceHolder() {
    ++generation_;
    setImage(placeHolder_);
}

}  // namespace pf::fw
