/*
 * Lays out a grey page with one clear panel across it, which holds the spinner and the text side
 * by side, so moving the panel moves both. Visibility drives the animation: the spinner turns only
 * after setHidden(false) and stops on setHidden(true).
 */
#include "app/screen/widget/LoadDataView.h"

#include "app/screen/util/StyledImage.h"
#include "platform/ui/Label.h"

using pf::ui::Color;
using pf::ui::Rect;

LoadDataView::LoadDataView(Rect frame) : View(frame) {
    const double w = frame.width(), h = frame.height();
    setBackgroundColor(Color::white(242 / 255.0));
    opaque = true;

    centerView_ = pf::ui::make<View>(Rect(0, 0, w, 100));
    // The panel starts 30 points above the middle; setFrame later puts it in the exact middle.
    centerView_->setCenter({w / 2, h / 2 - 30});
    centerView_->setBackgroundColor(Color::clear());
    addSubview(centerView_);

    activityIndicatorView_ = CMActivityIndicatorView::initWithActivityIndicatorStyle(
        styledBundleImage("common-loadingBlue"));
    const double spinnerWidth = activityIndicatorView_->bounds().width();
    // The label is as wide as the panel and its text is centred, so its centre places the text.
    // With w 320 and a 20-point spinner, the spinner centres at 130 and the text at 180.
    activityIndicatorView_->setCenter({w / 2 - spinnerWidth - 10, 50});
    centerView_->addSubview(activityIndicatorView_);

    auto label = pf::ui::make<pf::ui::Label>(Rect(0, 0, w, 16));
    label->setCenter({w / 2 + spinnerWidth, 50});
    label->setText(kLoadingText);
    label->textColor = Color::white(165 / 255.0);
    label->textAlignment = pf::ui::TextAlignment::Center;
    label->setFont(pf::ui::Font::systemFont(16));
    label->setBackgroundColor(Color::clear());
    centerView_->addSubview(label);
}

void LoadDataView::setHidden(bool hidden) {
    if (hidden) {
        activityIndicatorView_->stopAnimating();
    } else {
        if (auto* parent = superview()) parent->bringSubviewToFront(this);
        activityIndicatorView_->startAnimating();
    }
    View::setHidden(hidden);
}

void LoadDataView::setFrame(const Rect& frame) {
    centerView_->setCenter({frame.width() / 2, frame.height() / 2});
    View::setFrame(frame);
}
