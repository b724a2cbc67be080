#pragma once
// One page of a photo pager: the photo's image in a scroll view that zooms between the scale that
// fits the image into the page and a larger one, or a failure mark when the image could not be
// had. A single tap asks the pager to toggle its controls 0.2 s later (a second tap in that time
// cancels it and zooms instead: back out when zoomed in, else halfway in about the tapped point);
// a drag holds the pager's control-hiding timer until it ends.
#include <cstddef>
#include <memory>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Photo.h"
#include "platform/ui/ScrollView.h"

namespace pf::ui {

// What a page asks of the pager that owns it.
class PhotoBrowserControls {
public:
    virtual ~PhotoBrowserControls() = default;
    virtual void toggleControls() = 0;
    virtual void cancelControlHiding() = 0;
    virtual void hideControlsAfterDelay() = 0;
};

class ZoomingScrollView : public ScrollView, public ScrollViewDelegate {
public:
    static constexpr double kSingleTapDelay = 0.2;
    static constexpr double kMaximumZoom = 3;
    static constexpr const char* kFailureImage = "imageReader_ImageError";

    static std::shared_ptr<ZoomingScrollView> initWithPhotoBrowser(std::weak_ptr<PhotoBrowserControls> browser);
    explicit ZoomingScrollView(std::weak_ptr<PhotoBrowserControls> browser);
    ~ZoomingScrollView() override;
    std::string className() const override { return "ZoomingScrollView"; }

    std::size_t index = 0;
    // Start at the scale that fills the page when the picture's shape is close to the page's.
    bool zoomPhotosToFill = true;

    const std::shared_ptr<Photo>& photo() const { return photo_; }
    // Shows the photo's image at once when it is loaded; an unloaded photo shows nothing yet.
    void setPhoto(std::shared_ptr<Photo> photo);
    void displayImage();
    void displayImageFailure();
    // Empties the page for another photo.
    void prepareForReuse();
    void setMaxMinZoomScalesForCurrentBounds();

    const std::shared_ptr<ImageView>& photoImageView() const { return imageView_; }
    const std::shared_ptr<ImageView>& failureView() const { return failureView_; }
    bool toggleIsPending() const { return pendingToggle_ != 0; }

    void layoutSubviews() override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;

    std::shared_ptr<View> viewForZoomingInScrollView(ScrollView*) override { return imageView_; }
    void scrollViewWillBeginDragging(ScrollView*) override;
    void scrollViewDidEndDragging(ScrollView*, bool) override;
    void scrollViewDidZoom(ScrollView*) override { setNeedsLayout(); }

private:
    void singleTap();
    void doubleTap(Point point);
    void cancelSingleTap();
    template <class Step>
    void askBrowser(Step step);

    std::weak_ptr<PhotoBrowserControls> browser_;
    std::shared_ptr<Photo> photo_;
    std::shared_ptr<ImageView> imageView_;
    std::shared_ptr<ImageView> failureView_;
    RunLoop::TaskId pendingToggle_ = 0;
};

}  // namespace pf::ui
