#pragma once
// The shared image service: bundle images by file name and type, one-point images of a colour,
// image views placed in a frame, stretchable images, and web images through an image cache.
// Main thread only; web images arrive through the platform's image fetcher, which does the
// off-thread part and answers on the main loop.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"

namespace pf::ui {
class ImageView;
class View;
}  // namespace pf::ui

// What the web-image operations need of an image cache: look an image up by its address, and
// store one under it.
class QLImageCache {
public:
    virtual ~QLImageCache() = default;
    virtual std::shared_ptr<pf::ui::Image> imageForUrl(const std::string& url) const = 0;
    virtual void storeImage(const std::shared_ptr<pf::ui::Image>& image, const std::string& url) = 0;
};

// A cache in memory, one per instance.
class QLMemoryImageCache : public QLImageCache {
public:
    std::shared_ptr<pf::ui::Image> imageForUrl(const std::string& url) const override;
    void storeImage(const std::shared_ptr<pf::ui::Image>& image, const std::string& url) override;

private:
    std::map<std::string, std::shared_ptr<pf::ui::Image>> images_;
};

class QLImgServer {
public:
    static QLImgServer& shareInstance();

    // The bundle file "<name up to its first '.'>.<type>" (no type: the file of that exact
    // name), read from the file itself so no named-image cache keeps it; nothing when missing.
    std::shared_ptr<pf::ui::Image> getImageByName(const std::optional<std::string>& name,
                                                  const std::optional<std::string>& type) const;
    // A 1 x 1 point image filled with the colour.
    std::shared_ptr<pf::ui::Image> createImageWithColor(const pf::ui::Color& color) const;

    // The named image at its own size inside `frame` (a width or height of 0 stands for the
    // image's), aligned by mode (0 centred, 1 and 3 left, 2 right, 4 and 5 bottom left, other
    // top left), added to the parent.
    static std::shared_ptr<pf::ui::ImageView> GetImgVwByImageName(const std::string& imageName,
                                                                  pf::ui::View* parentView,
                                                                  pf::ui::Rect borderFrame, int alignmentMode);
    // The named image stretched from its centre over the frame, behind the parent's subviews.
    static std::shared_ptr<pf::ui::ImageView> GetBorderImgVwByImgName(const std::string& imageName,
                                                                      pf::ui::View* parentView,
                                                                      pf::ui::Rect borderFrame);
    // The named image made resizable around its centre.
    static std::shared_ptr<pf::ui::Image> GetImage(const std::string& imageName, pf::ui::ImageResizingMode mode);

    // Fills the image view from the address (the default image for an empty address); a failed
    // load leaves the view as it was. With saveCache a new memory cache serves the load.
    static void setImageViewContent_parentView(const std::shared_ptr<pf::ui::ImageView>& imageView,
                                               const std::optional<std::string>& imageUrl,
                                               const std::optional<std::string>& defaultImageName, bool saveCache);
    // Loads the image of an address: a cache hit answers at once; otherwise the fetched bytes are
    // decoded (and stored in the cache when one is given). Without a cache only an image with a
    // width and a height is answered. An empty address answers nothing.
    using ImageCompletion = std::function<void(std::shared_ptr<pf::ui::Image>)>;
    static void ImageFromUrl(const std::optional<std::string>& imageUrl, std::shared_ptr<QLImageCache> cache,
                             ImageCompletion completion);

    QLImgServer(const QLImgServer&) = delete;
    QLImgServer& operator=(const QLImgServer&) = delete;

private:
    QLImgServer() = default;
};
