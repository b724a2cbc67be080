/*
 * Shows short messages over a host view and takes them down after a set time. makeToast measures
 * the text, builds the box with its label, adds it to the host and schedules remove on the main
 * run loop. The id ties together the live entry, the timer and the record, and the record stays
 * after the toast has gone.
 */
#include "platform/ui/Toast.h"

#include <algorithm>

#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"

namespace pf::ui {

namespace {

// Works in the host's own bounds, since the box becomes its subview. Padding is added on both
// sides of the text, and any position but top or bottom is centred.
Rect boxFrame(const View& host, Size text, ToastPosition position) {
    const Rect b = host.bounds();
    const Size box{text.width + 2 * ToastCenter::kPadding, text.height + 2 * ToastCenter::kPadding};
    double y = b.y() + (b.height() - box.height) / 2;
    if (position == ToastPosition::Top) y = b.y() + ToastCenter::kMargin;
    if (position == ToastPosition::Bottom) y = b.maxY() - ToastCenter::kMargin - box.height;
    return Rect(b.x() + (b.width() - box.width) / 2, y, box.width, box.height);
}

}  // namespace

ToastView::ToastView(std::string text, ToastPosition position) : text_(std::move(text)), position_(position) {
    userInteractionEnabled = false;
    setBackgroundColor(Color::black().withAlpha(0.8));
    layer().cornerRadius = ToastCenter::kCornerRadius;
}

ToastCenter& ToastCenter::shared() {
    static ToastCenter center;
    return center;
}

std::shared_ptr<ToastView> ToastCenter::makeToast(View& host, const std::string& text, double duration,
                                                  ToastPosition position) {
    const Font font = Font::systemFont(kFontSize);
    // The padding comes off first so that the padded box stays within its share of the host. A
    // limit that reaches 0 means no limit to sizeOf.
    const Size limit{std::max(0.0, host.bounds().width() * kWidthRatio - 2 * kPadding),
                     std::max(0.0, host.bounds().height() * kHeightRatio - 2 * kPadding)};
    const Size size = TextMetrics::sizeOf(text, font, limit);

    auto toast = make<ToastView>(text, position);
    toast->setFrame(boxFrame(host, size, position));
    auto label = make<Label>(Rect(kPadding, kPadding, size.width, size.height));
    // The label needs the font and the unlimited line count used for measuring, or the text may
    // not fit its frame.
    label->setFont(font);
    label->textColor = Color::whiteColor();
    label->textAlignment = TextAlignment::Center;
    label->numberOfLines = 0;
    label->setText(text);
    toast->addSubview(label);
    host.addSubview(toast);

    const int id = nextId_++;
    records_.push_back({id, text, &host, position, RunLoop::main().now(), duration, {}});
    // The task captures the id and not the view, so a waiting timer does not keep the toast alive.
    const RunLoop::TaskId removal = RunLoop::main().schedule(duration, [this, id] { remove(id); }, RunLoopMode::Common);
    live_.push_back({id, toast, removal});
    return toast;
}

void ToastCenter::remove(int id) {
    auto it = std::find_if(live_.begin(), live_.end(), [id](const Live& l) { return l.id == id; });
    // An id that is no longer live is ignored, so removing twice does no harm.
    if (it == live_.end()) return;
    if (auto view = it->view.lock()) view->removeFromSuperview();
    live_.erase(it);
    for (auto& r : records_)
        if (r.id == id) r.removedAt = RunLoop::main().now();
}

void ToastCenter::resetForTests() {
    for (const auto& l : live_) {
        // Pending removals must be cancelled because ids restart at 1: an old timer could
        // otherwise take down a new toast with the same id.
        RunLoop::main().cancel(l.removal);
        if (auto view = l.view.lock()) view->removeFromSuperview();
    }
    live_.clear();
    records_.clear();
    nextId_ = 1;
}

}  // namespace pf::ui
