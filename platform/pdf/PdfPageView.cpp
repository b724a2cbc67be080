#include "platform/pdf/PdfPageView.h"

#include <algorithm>

#include "platform/foundation/Device.h"

namespace pf::pdf {

std::shared_ptr<PdfPageView> PdfPageView::make(pf::ui::Rect frame, std::shared_ptr<PdfDocument> document, int page) {
    auto view = std::make_shared<PdfPageView>(frame, std::move(document), page);
    view->setDelegate(std::static_pointer_cast<pf::ui::ScrollViewDelegate>(view));
    return view;
}

PdfPageView::PdfPageView(pf::ui::Rect frame, std::shared_ptr<PdfDocument> document, int page)
    : pf::ui::ScrollView(frame), document_(std::move(document)), page_(page) {
    minimumZoomScale = kMinimumZoom;
    maximumZoomScale = kMaximumZoom;
    showsHorizontalScrollIndicator = false;
    showsVerticalScrollIndicator = false;
    delaysContentTouches = false;
    setBackgroundColor(pf::ui::Color::clear());
    container_ = std::make_shared<pf::ui::View>();
    container_->setBackgroundColor(pf::ui::Color::clear());
    container_->userInteractionEnabled = false;  // touches belong to the page view
    imageView_ = std::make_shared<pf::ui::ImageView>();
    imageView_->setBackgroundColor(pf::ui::Color::white(1));
    container_->addSubview(imageView_);
    addSubview(container_);
    layoutPage();
}

// A drawing still scheduled finds the view gone and does nothing; cancelling it here could reach
// into the loop while the loop itself is letting its items (and with them this view) go.
PdfPageView::~PdfPageView() = default;

// The page fitted into the view, centred, in a container of the view's size that the zoom scales.
void PdfPageView::layoutPage() {
    const pf::ui::Size box = bounds().size;
    container_->setTransform(pf::ui::AffineTransform());
    container_->setFrame({0, 0, box.width, box.height});
    setContentSize(box);
    setContentOffset({0, 0});
    const pf::ui::Size page = document_ ? document_->pageSize(page_) : pf::ui::Size{};
    if (page.width <= 0 || page.height <= 0 || box.width <= 0 || box.height <= 0) {
        imageView_->setFrame({});
        return;
    }
    const double fit = std::min(box.width / page.width, box.height / page.height);
    const double width = page.width * fit, height = page.height * fit;
    imageView_->setFrame({(box.width - width) / 2, (box.height - height) / 2, width, height});
}

void PdfPageView::showPageThumb() {
    draw(kThumbScale);
    scheduleDrawing();
}

void PdfPageView::scheduleDrawing() {
    if (drawing_) pf::RunLoop::main().cancel(*drawing_);
    std::weak_ptr<View> weak = weak_from_this();
    drawing_ = pf::RunLoop::main().schedule(0, [weak] {
        auto self = std::static_pointer_cast<PdfPageView>(weak.lock());
        if (!self) return;
        self->drawing_.reset();
        const pf::ui::Size page = self->document_ ? self->document_->pageSize(self->page_) : pf::ui::Size{};
        const double fit = page.width > 0 ? self->imageView_->frame().width() / page.width : 0;
        self->draw(fit * self->zoomScale() * pf::Device::current().screenScale());
    }, pf::RunLoopMode::Common);
}

void PdfPageView::draw(double scale) {
    if (!document_ || scale <= 0 || scale == drawnScale_) return;
    auto image = document_->renderPage(page_, scale);
    if (!image) return;
    drawnScale_ = scale;
    imageView_->setImage(std::move(image));
}

void PdfPageView::zoomReset() {
    setZoomScale(kMinimumZoom);
    layoutPage();
}

void PdfPageView::zoomIncrement() { setZoomScale(kMaximumZoom, true); }

void PdfPageView::zoomDecrement() { setZoomScale(std::max(kMinimumZoom, zoomScale() / kZoomStep), true); }

std::optional<LinkTarget> PdfPageView::processSingleTap(pf::ui::Point point) const {
    if (!document_) return std::nullopt;
    const pf::ui::Size page = document_->pageSize(page_);
    const pf::ui::Rect shown = imageView_->frame();
    if (shown.width() <= 0 || shown.height() <= 0) return std::nullopt;
    // The view's own coordinates are the content's (the scroll is its bounds origin): through the
    // zoom into the container, then onto the page.
    const double zoom = zoomScale();
    const double x = point.x / zoom - shown.x();
    const double y = point.y / zoom - shown.y();
    if (x < 0 || y < 0 || x > shown.width() || y > shown.height()) return std::nullopt;
    return document_->linkAt(page_, {x * page.width / shown.width(), y * page.height / shown.height()});
}

void PdfPageView::touchesBegan(const pf::ui::TouchSet& touches, const pf::ui::Event& event) {
    if (auto receiver = receiver_.lock()) receiver->pageViewTouchesBegan(*this, touches);
    pf::ui::ScrollView::touchesBegan(touches, event);
}

}  // namespace pf::pdf
