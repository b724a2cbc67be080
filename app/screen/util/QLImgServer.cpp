/*
 * Serves images along two paths. Bundle images are looked up, placed or made stretchable during
 * the call, while web images go from the cache or the fetcher to a completion, which may run after
 * the call has returned. The image view loader is built on the web path and holds its view weakly,
 * so a pending load does not keep a discarded view alive.
 */
#include "app/screen/util/QLImgServer.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Singleton.h"
#include "platform/net/WebImageFetcher.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/View.h"

using pf::ui::Image;
using pf::ui::ImageView;
using pf::ui::Rect;

// A lookup with find adds no entry on a miss, which operator[] would do.
std::shared_ptr<Image> QLMemoryImageCache::imageForUrl(const std::string& url) const {
    auto it = images_.find(url);
    return it == images_.end() ? nullptr : it->second;
}

void QLMemoryImageCache::storeImage(const std::shared_ptr<Image>& image, const std::string& url) {
    // Null images are dropped, so a null from imageForUrl can only mean a miss. A second image for
    // the same address replaces the first.
    if (image) images_[url] = image;
}

QLImgServer& QLImgServer::shareInstance() {
    // The constructor is private, so the factory has to be a lambda written inside a member.
    return *pf::sharedSingleton<QLImgServer>([] { return new QLImgServer(); });
}

std::shared_ptr<Image> QLImgServer::getImageByName(const std::optional<std::string>& name,
                                                   const std::optional<std::string>& type) const {
    if (!name) return nullptr;
    // Cuts at the first dot: "a.b.png" becomes "a". Without a dot, find gives npos and substr
    // keeps the whole name.
    const std::string resource = name->substr(0, name->find('.'));
    auto path = pf::Bundle::main().pathForResource(resource, type.value_or(""));
    return path ? Image::fromFile(*path) : nullptr;
}

std::shared_ptr<Image> QLImgServer::createImageWithColor(const pf::ui::Color& color) const {
    auto image = Image::blank({1, 1}, 1);
    image->fill(Rect(0, 0, 1, 1), color);
    return image;
}

std::shared_ptr<ImageView> QLImgServer::GetImgVwByImageName(const std::string& imageName, pf::ui::View* parentView,
                                                            Rect borderFrame, int alignmentMode) {
    // A missing image still yields a view, which is added to the parent without a picture.
    auto image = Image::named(imageName);
    const pf::ui::Size size = image ? image->size() : pf::ui::Size{};
    const double fx = borderFrame.x(), fy = borderFrame.y();
    // Falling back to the image's own width makes the horizontal slack zero, so centre and right
    // alignment both end at the frame's left edge; the height works the same way.
    const double fw = borderFrame.width() == 0 ? size.width : borderFrame.width();
    const double fh = borderFrame.height() == 0 ? size.height : borderFrame.height();
    const double middleY = fy + (fh - size.height) / 2;
    pf::ui::Point origin{fx, fy};
    // For a 20 x 10 image in a 100 x 50 frame at the origin, mode 0 gives (40, 20), mode 2 gives
    // (80, 20) and mode 4 gives (0, 40).
    switch (alignmentMode) {
        case 0: origin = {fx + (fw - size.width) / 2, middleY}; break;
        case 1:
        case 3: origin = {fx, middleY}; break;
        case 2: origin = {fx + fw - size.width, middleY}; break;
        case 4:
        case 5: origin = {fx, fy + fh - size.height}; break;
        default: break;
    }
    auto view = pf::ui::make<ImageView>(Rect(origin, size));
    view->setImage(image);
    if (parentView) parentView->addSubview(view);
    return view;
}

std::shared_ptr<ImageView> QLImgServer::GetBorderImgVwByImgName(const std::string& imageName,
                                                                pf::ui::View* parentView, Rect borderFrame) {
    auto view = pf::ui::make<ImageView>(borderFrame);
    // The caps are half the size cut to whole points, so a 31-point width gives a left cap of 15.
    if (auto image = Image::named(imageName))
        view->setImage(image->stretchable(static_cast<int>(image->size().width / 2),
                                          static_cast<int>(image->size().height / 2)));
    if (parentView) parentView->insertSubview(view, 0);
    return view;
}

std::shared_ptr<Image> QLImgServer::GetImage(const std::string& imageName, pf::ui::ImageResizingMode mode) {
    auto image = Image::named(imageName);
    if (!image) return nullptr;
    const double w = image->size().width, h = image->size().height;
    // Insets of half minus one leave a 2-point middle to resize: a width of 30 keeps 14 on each
    // side. Before 6.0 the image is made with caps instead and mode has no effect.
    if (pf::ui::systemVersionAtLeast("6.0"))
        return image->resizable({h / 2 - 1, w / 2 - 1, h / 2 - 1, w / 2 - 1}, mode);
    return image->stretchable(static_cast<int>(w / 2), static_cast<int>(h / 2));
}

void QLImgServer::setImageViewContent_parentView(const std::shared_ptr<ImageView>& imageView,
                                                 const std::optional<std::string>& imageUrl,
                                                 const std::optional<std::string>& defaultImageName, bool saveCache) {
    auto defaultImage = defaultImageName ? Image::named(*defaultImageName) : nullptr;
    std::weak_ptr<ImageView> target = imageView;
    if (!imageUrl || imageUrl->empty()) {
        // The view is set from the main loop after this call and skipped if it is gone by then.
        pf::dispatchAsyncMain([target, defaultImage] {
            if (auto view = target.lock()) view->setImage(defaultImage);
        });
        return;
    }
    // Passing a cache also means ImageFromUrl answers the decoded image without its size check.
    std::shared_ptr<QLImageCache> cache = saveCache ? std::make_shared<QLMemoryImageCache>() : nullptr;
    ImageFromUrl(imageUrl, cache, [target](std::shared_ptr<Image> image) {
        auto view = target.lock();
        if (!view || !image) return;
        view->setImage(image);
        view->setNeedsLayout();
    });
}

void QLImgServer::ImageFromUrl(const std::optional<std::string>& imageUrl, std::shared_ptr<QLImageCache> cache,
                               ImageCompletion completion) {
    // With nobody to answer, nothing is fetched or stored.
    if (!completion) return;
    if (!imageUrl || imageUrl->empty()) {
        completion(nullptr);
        return;
    }
    if (cache) {
        // A hit completes before this function returns, so callers must be ready for their
        // completion to run inside the call.
        if (auto hit = cache->imageForUrl(*imageUrl)) {
            completion(hit);
            return;
        }
    }
    // The fetch callback can outlive the reference parameter, so it carries its own copy of the
    // address.
    const std::string url = *imageUrl;
    pf::net::WebImageFetcher::shared().fetch(url, [url, cache, completion](std::optional<pf::Bytes> bytes) {
        auto image = bytes ? Image::fromData(*bytes) : nullptr;
        if (cache) {
            // Bytes that do not decode are not stored, but the completion still runs, with null.
            if (image) cache->storeImage(image, url);
            completion(image);
            return;
        }
        completion(Image::hasSize(image) ? image : nullptr);
    });
}
