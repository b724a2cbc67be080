/*
 * Builds tip views, lays them on a window and records them. The present methods go through show(),
 * which gives the tip an id, adds it to live_ and records_, and either schedules its dismissal or
 * remembers it as the loading tip. dismiss() ends a tip by id and stamps its record, if that still
 * exists. The history in records_ can be cleared while tips are still showing, so code here must
 * cope with a missing record.
 */
#include "platform/framework/TipCenter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/Window.h"

namespace pf::fw {

namespace {
constexpr double kBoxWidth = 160;
constexpr double kBoxHeight = 100;

// Lays out a 160 by 100 box. A spinner takes precedence over an icon; either one pushes the text
// down to y 60, while text alone fills the box inside a margin of 10.
std::shared_ptr<ui::View> makeBox(const std::string& text, bool spinner, const std::shared_ptr<ui::Image>& icon) {
    auto box = ui::make<ui::View>(ui::Rect(0, 0, kBoxWidth, kBoxHeight));
    box->setBackgroundColor(ui::Color::black().withAlpha(0.8));
    box->layer().cornerRadius = 8;
    if (spinner) {
        auto wheel = ui::make<ui::ActivityIndicator>(ui::ActivityIndicatorStyle::WhiteLarge);
        wheel->setCenter(ui::Point{kBoxWidth / 2, text.empty() ? kBoxHeight / 2 : 36});
        box->addSubview(wheel);
    } else if (icon) {
        auto image = ui::make<ui::ImageView>(ui::Rect(kBoxWidth / 2 - 18, 14, 36, 36));
        image->setImage(icon);
        box->addSubview(image);
    }
    if (!text.empty()) {
        bool below = spinner || icon;
        auto label = ui::make<ui::Label>(ui::Rect(10, below ? 60 : 10, kBoxWidth - 20, below ? 30 : kBoxHeight - 20));
        label->setText(text);
        label->numberOfLines = 0;
        label->textAlignment = ui::TextAlignment::Center;
        label->textColor = ui::Color::whiteColor();
        box->addSubview(label);
    }
    return box;
}

// A host not yet in a window falls back to the key window, which may be null too; show() then uses
// the main screen's bounds.
ui::View* windowOf(ui::View* host) {
    if (host && host->window()) return host->window();
    return ui::Window::keyWindow();
}

// A tip reads as the screen under it does. The window stays upright when the full-screen player
// turns its own view a quarter (the questions over it turn back upright), so the tip takes the
// quarter turn its host has on the window; without a host, the turn of the screen shown.
double quarterTurnOf(const ui::View* host, ui::View* over) {
    constexpr double quarter = std::numbers::pi / 2;
    if (host && host->window() == over) {
        // Maps the host's origin and a point one unit along its x axis into the window; the angle
        // between them is the host's turn. If the axis ends up pointing along (0, 1), atan2 gives
        // a quarter turn. Rounding drops small tilts: 0.1 radians becomes 0.
        const ui::Point origin = host->convertPointTo({0, 0}, over), along = host->convertPointTo({1, 0}, over);
        return std::round(std::atan2(along.y - origin.y, along.x - origin.x) / quarter) * quarter;
    }
    auto* window = dynamic_cast<ui::Window*>(over);
    if (!window || !window->showsTurnedScreen()) return 0;
    return ui::Application::shared().statusBar().orientation == ui::InterfaceOrientation::LandscapeLeft ? -quarter
                                                                                                       : quarter;
}

}  // namespace

TipView::TipView(TipKind kind, std::string text, ui::Rect frame)
    : View(frame), kind_(kind), text_(std::move(text)) {}

TipCenter& TipCenter::shared() {
    static TipCenter center;
    return center;
}

std::shared_ptr<TipView> TipCenter::show(TipKind kind, const std::string& text, ui::View* host, double displayTime) {
    ui::View* over = windowOf(host);
    ui::Rect area = over ? over->bounds() : ui::mainScreenBounds();
    auto icon = kind == TipKind::Success ? successIcon_ : nullptr;
    auto box = makeBox(text, kind == TipKind::Loading, icon);
    const double turn = quarterTurnOf(host, over);
    std::shared_ptr<TipView> tip;
    if (kind == TipKind::Loading) {
        // The container covers the window so nothing under it takes a touch.
        const bool sideways = std::fmod(std::fabs(turn), std::numbers::pi) > 0.1;
        // A sideways container swaps its sides so that it covers the window once rotated. For a
        // 320 by 568 window it is made 568 by 320, centred at (160, 284).
        tip = ui::make<TipView>(kind, text, sideways ? ui::Rect(0, 0, area.height(), area.width()) : area);
        box->setCenter(ui::Point{tip->bounds().midX(), tip->bounds().midY()});
        tip->addSubview(box);
        tip->setCenter(ui::Point{area.midX(), area.midY()});
    } else {
        tip = ui::make<TipView>(kind, text, box->frame());
        // Walks a copy of the list, so moving the views to the tip can't disturb the loop. The box
        // itself isn't added, hence its colour and corner radius are copied below.
        for (auto& v : std::vector<std::shared_ptr<ui::View>>(box->subviews())) tip->addSubview(v);
        tip->setBackgroundColor(box->backgroundColor());
        tip->layer().cornerRadius = box->layer().cornerRadius;
        tip->setCenter(ui::Point{area.midX(), area.midY()});
        // Unlike the loading container, a short tip lets touches through to the screen under it.
        tip->userInteractionEnabled = false;
    }
    tip->icon = icon;
    if (turn != 0) tip->setTransform(ui::AffineTransform::rotation(turn));
    if (over) over->addSubview(tip);

    int id = nextId_++;
    records_.push_back({id, kind, text, host, RunLoop::main().now(), kind == TipKind::Loading ? 0 : displayTime, {}});
    live_.push_back({id, tip});
    // The timer holds the id, not the view, so it does nothing if the tip has already gone.
    if (kind == TipKind::Loading) loadingId_ = id;
    else RunLoop::main().schedule(displayTime, [this, id] { dismiss(id); }, RunLoopMode::Common);
    return tip;
}

std::shared_ptr<TipView> TipCenter::presentMessageTips(const std::string& text, ui::View* host, double displayTime) {
    return show(TipKind::Message, text, host, displayTime);
}

std::shared_ptr<TipView> TipCenter::presentFailureTips(const std::string& text, ui::View* host, double displayTime) {
    return show(TipKind::Failure, text, host, displayTime);
}

std::shared_ptr<TipView> TipCenter::presentSuccessTips(const std::string& text, ui::View* host, double displayTime) {
    return show(TipKind::Success, text, host, displayTime);
}

std::shared_ptr<TipView> TipCenter::presentLoadingTips(const std::string& text, ui::View* host) {
    // Must come before show(), which overwrites loadingId_; the old tip has no timer and would
    // stay on screen.
    if (loadingId_) dismiss(loadingId_);
    return show(TipKind::Loading, text, host, 0);
}

void TipCenter::dismissTips(const ui::View* host) {
    if (!loadingId_) return;
    auto* r = record(loadingId_);
    // A loading tip shown without a host isn't dismissed by a call that names one. If its record
    // was cleared, the host can't be compared and the tip is dismissed.
    if (host && r && r->host != host) return;
    dismiss(loadingId_);
}

void TipCenter::dismiss(int id) {
    auto it = std::find_if(live_.begin(), live_.end(), [id](const Live& l) { return l.id == id; });
    if (it == live_.end()) return;
    // Holds the view past the erase, which invalidates the iterator.
    auto view = it->view;
    live_.erase(it);
    view->removeFromSuperview();
    if (auto* r = record(id)) r->dismissedAt = RunLoop::main().now();
    if (loadingId_ == id) loadingId_ = 0;
}

// The pointer holds until records_ next grows or is cleared, so use it at once.
TipRecord* TipCenter::record(int id) {
    for (auto& r : records_)
        if (r.id == id) return &r;
    return nullptr;
}

const TipRecord* TipCenter::currentLoadingTip() const {
    // Ids start at 1, so a loadingId_ of 0 matches no record.
    for (auto& r : records_)
        if (r.id == loadingId_) return &r;
    return nullptr;
}

std::optional<std::string> TipCenter::lastToastText() const {
    // Searches from the newest back, and counts tips already dismissed.
    for (auto it = records_.rbegin(); it != records_.rend(); ++it)
        if (it->kind != TipKind::Loading) return it->text;
    return std::nullopt;
}

// nextId_ keeps running, so a timer left from before the reset can't match a later tip.
void TipCenter::resetForTests() {
    for (auto& l : live_) l.view->removeFromSuperview();
    live_.clear();
    records_.clear();
    successIcon_.reset();
    loadingId_ = 0;
}

}  // namespace pf::fw
