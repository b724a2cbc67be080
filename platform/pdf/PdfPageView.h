#pragma once
// One page of a PDF document in a zooming scroll view: the page fits the view at the minimum zoom
// and is drawn for real at the zoom shown (a small thumbnail first, then the page at the screen's
// resolution on a later turn of the loop, again after each zoom). It answers the link under a
// point and tells its touch receiver when a touch begins on it.
#include <memory>
#include <optional>

#include "platform/pdf/PdfDocument.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"

namespace pf::pdf {

class PdfPageView;

class PdfPageViewTouchReceiver {
public:
    virtual ~PdfPageViewTouchReceiver() = default;
    virtual void pageViewTouchesBegan(PdfPageView& view, const pf::ui::TouchSet& touches) = 0;
};

class PdfPageView : public pf::ui::ScrollView, public pf::ui::ScrollViewDelegate {
public:
    static constexpr double kMinimumZoom = 1;
    static constexpr double kMaximumZoom = 4;
    static constexpr double kZoomStep = 1.5;     // a zoom out divides the zoom by this much
    static constexpr double kThumbScale = 0.25;  // pixels per point of the first drawing

    static std::shared_ptr<PdfPageView> make(pf::ui::Rect frame, std::shared_ptr<PdfDocument> document, int page);
    PdfPageView(pf::ui::Rect frame, std::shared_ptr<PdfDocument> document, int page);
    ~PdfPageView() override;
    std::string className() const override { return "PdfPageView"; }

    int page() const { return page_; }
    const std::shared_ptr<pf::ui::ImageView>& pageImageView() const { return imageView_; }
    // Pixels per point of the drawing shown (0 before the first).
    double drawnScale() const { return drawnScale_; }

    // The thumbnail now and the full drawing on a later loop turn.
    void showPageThumb();
    // Back to the minimum, the page fitted again to the view's current size.
    void zoomReset();
    void zoomIncrement();  // to the maximum
    void zoomDecrement();  // one step out, not below the minimum
    // The link under a point in this view's coordinates.
    std::optional<LinkTarget> processSingleTap(pf::ui::Point point) const;

    void setTouchReceiver(std::weak_ptr<PdfPageViewTouchReceiver> receiver) { receiver_ = std::move(receiver); }

    void touchesBegan(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;
    std::shared_ptr<pf::ui::View> viewForZoomingInScrollView(pf::ui::ScrollView*) override { return container_; }
    void scrollViewDidZoom(pf::ui::ScrollView*) override { scheduleDrawing(); }

private:
    void layoutPage();
    void scheduleDrawing();
    void draw(double scale);

    std::shared_ptr<PdfDocument> document_;
    int page_;
    std::shared_ptr<pf::ui::View> container_;
    std::shared_ptr<pf::ui::ImageView> imageView_;
    std::weak_ptr<PdfPageViewTouchReceiver> receiver_;
    double drawnScale_ = 0;
    std::optional<pf::RunLoop::TaskId> drawing_;
};

}  // namespace pf::pdf
