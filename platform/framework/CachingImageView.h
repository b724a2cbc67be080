#pragma once
// The framework's image view that loads an address through the image cache, showing a
// placeholder until the picture arrives.
//
// A cached picture is shown within the load call, so a caller can read its size at once.
// Otherwise the placeholder shows at once and the address is fetched; the picture replaces it on
// the main loop when it decodes with a size (kept in the cache when the load uses it), and a
// failure keeps the placeholder. An absent or empty address, or one that is not http or https
// (the screens pass "1" for a missing picture), keeps the placeholder and fetches nothing. The
// latest load wins: an answer for an address the view no longer shows changes nothing. Hidden
// views load like shown ones.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/ImageView.h"

namespace pf::fw {

class CachingImageView : public ui::ImageView {
public:
    using ImageView::ImageView;
    std::string className() const override { return "CachingImageView"; }

    void GET(const std::optional<std::string>& address, bool useCache, std::shared_ptr<ui::Image> placeHolder);
    // Back to the placeholder of the last load; an answer still on its way changes nothing.
    void showPlaceHolder();

    const std::shared_ptr<ui::Image>& placeHolder() const { return placeHolder_; }
    // The address of the latest load, as given.
    const std::optional<std::string>& address() const { return address_; }

    // Only these are fetched: the address starts with "http://" or "https://" in any case.
    static bool isWebAddress(const std::string& address);

private:
    std::shared_ptr<ui::Image> placeHolder_;
    std::optional<std::string> address_;
    std::uint64_t generation_ = 0;
};

}  // namespace pf::fw
