/*
 * Stacks two faces of equal size and shows one at a time: the front one with a single icon, the
 * back one with the ring and its icon. setDownloadState picks the face through showFront or
 * showRing and may call the delegate, while setProcessValue only moves the ring. A tap on the
 * covering button goes through downloadClick, which changes the state first and then tells the
 * delegate.
 */
#include "app/download/view/CircleProcessView.h"

#include <cmath>

#include "app/account/view/VisitConfig.h"
#include "app/download/view/DownloadImages.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"

using pf::ui::Color;
using pf::ui::Rect;

namespace {

// Plain bundle names: the icons are not mapped for the style.
std::shared_ptr<pf::ui::Image> stretchedIcon(const std::string& name) {
    return download_images::stretched(pf::ui::Image::named(name));
}

std::shared_ptr<pf::ui::ShapeLayer> ring(const pf::ui::ShapeLayer::Arc& path, Color colour) {
    auto layer = std::make_shared<pf::ui::ShapeLayer>();
    layer->path = path;
    layer->strokeColor = colour;
    layer->fillColor = Color::clear();
    layer->lineWidth = CircleProcessView::kLineWidth;
    layer->roundCaps = true;
    return layer;
}

std::shared_ptr<pf::ui::ImageView> icon(const pf::ui::View& face, const std::string& name) {
    auto view = pf::ui::make<pf::ui::ImageView>(Rect{0, 0, CircleProcessView::kIconSize, CircleProcessView::kIconSize});
    view->setCenter({face.bounds().width() / 2, face.bounds().height() / 2});
    view->setImage(stretchedIcon(name));
    return view;
}

}  // namespace

// The sizes and centres are computed here once from the bounds, so the frame should already have
// its final size.
CircleProcessView::CircleProcessView(Rect frame) : View(frame) { initUI(); }

// One full turn from the top, 1.5π to 3.5π, so strokeEnd reads directly as progress: 0.25 ends at
// 2π, a quarter of the way round.
pf::ui::ShapeLayer::Arc CircleProcessView::generatePath() const {
    return {{bounds().width() / 2, bounds().height() / 2}, kRadius, 1.5 * M_PI, 3.5 * M_PI, true};
}

void CircleProcessView::initUI() {
    Rect b = bounds();
    frontView = pf::ui::make<pf::ui::View>(b);
    frontView->setBackgroundColor(Color::clear());
    backView = pf::ui::make<pf::ui::View>(b);
    backView->setBackgroundColor(Color::clear());
    addSubview(backView);
    addSubview(frontView);

    percentLabel = pf::ui::make<pf::ui::Label>(backView->bounds());
    percentLabel->textColor = Color::rgb255(255, 155, 41);
    percentLabel->setFont(pf::ui::Font::named("Open Sans", 18));
    percentLabel->textAlignment = pf::ui::TextAlignment::Center;
    percentLabel->setText("0%");
    percentLabel->setHidden(true);
    backView->addSubview(percentLabel);

    bgLayer = ring(generatePath(), Color::rgb255(240, 240, 240));
    frontLayer = ring(generatePath(), Color::rgb255(255, 155, 41));
    frontLayer->strokeEnd = 0;
    // Revealed by the first state 1 and not hidden again afterwards; a task that has only waited
    // shows the grey ring alone.
    frontLayer->hidden = true;
    backView->layer().sublayers = {bgLayer, frontLayer};

    downloadView = icon(*backView, pauseImgName);
    backView->addSubview(downloadView);
    normalView = icon(*frontView, normalImgName);
    frontView->addSubview(normalView);

    // Added last so that it lies over both faces and gets the tap whichever one is showing.
    btnDownload = pf::ui::make<pf::ui::Button>(b);
    btnDownload->setBackgroundColor(Color::clear());
    addSubview(btnDownload);
    btnDownload->addTarget(this, [this](pf::ui::Control&, pf::ui::ControlEvent) { downloadClick(); },
                           pf::ui::ControlEventTouchUpInside);
    backView->setHidden(true);
    downloadState = -1;
}

void CircleProcessView::showFront(const std::string& name) {
    frontView->setHidden(false);
    backView->setHidden(true);
    normalView->setImage(stretchedIcon(name));
}

void CircleProcessView::showRing(const std::string& name) {
    frontView->setHidden(true);
    backView->setHidden(false);
    downloadView->setImage(stretchedIcon(name));
}

// Values outside -1 to 6 are dropped, and 4, 5 and 6 all share the error icon. The field is stored
// last, so a delegate called from here still reads the previous state.
void CircleProcessView::setDownloadState(int state) {
    if (VisitConfig::sharedInstance().isVisit() || state < -1 || state > 6) return;
    switch (state) {
        case -1:
            frontLayer->strokeEnd = 0;
            showFront(normalImgName);
            break;
        case 0: showRing(waitImgName); break;
        case 1:
            frontLayer->hidden = false;
            showRing(pauseImgName);
            break;
        case 2:
            showFront(successImgName);
            if (delegate) delegate->downloadSuccess();
            break;
        case 3: showRing(startImgName); break;
        default:
            showFront(errorImgName);
            if (delegate) delegate->downloadFailed();
            break;
    }
    downloadState = state;
}

// Takes a fraction, not a percentage: 0.456 sets the stroke to 0.456 and the text to "46%".
// Without a task the value is ignored, so late progress can't refill a ring that was reset.
void CircleProcessView::setProcessValue(double fraction) {
    if (downloadState == -1) return;
    frontLayer->strokeEnd = fraction;
    percentLabel->setText(pf::format("%.0f%%", fraction * 100));
}

// State 1 turns to 3, and the others turn to 1, except 2, where a tap does nothing. In visitor
// mode the state stays as it was, yet the delegate still hears of the tap.
void CircleProcessView::downloadClick() {
    if (downloadState < -1 || downloadState > 6 || downloadState == 2) return;
    setDownloadState(downloadState == 1 ? 3 : 1);
    if (delegate) delegate->downloadClick();
}
