/*
 * Builds and fills a dimmed window that shows time read against time required. Loading the
 * registered layout runs buildProgressLayout, which hands the views to the window's outlets, and
 * awakeFromNib gives them pictures, colours and texts. The owner then calls setStatus_RequesTime
 * with both times in seconds, and that one call refreshes the time text, the percentage, the ring
 * and the missing minutes. Button taps go straight to the weakly held delegate.
 */
#include "app/reader/view/DocumentReadProgressView.h"

#include "app/shell/CommonData.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/LayoutRegistry.h"
#include "platform/ui/MainScreen.h"

namespace {

std::shared_ptr<pf::ui::Image> progressImage(const char* name) { return pf::ui::Image::named(CommonData::chgResourceName(name)); }

std::shared_ptr<pf::ui::Label> label(pf::ui::LayoutLoad& load, pf::ui::View& parent, pf::ui::Rect frame, double size) {
    auto made = load.make<pf::ui::Label>(frame);
    made->setFont(pf::ui::Font::systemFont(size));
    made->textAlignment = pf::ui::TextAlignment::Center;
    made->setBackgroundColor(pf::ui::Color::clear());
    parent.addSubview(made);
    return made;
}

// The panel centred on the screen: the top picture, the ring with its number, the time, the
// missing minutes and the two buttons.
void buildProgressLayout(pf::ui::LayoutLoad& load) {
    const auto screen = pf::ui::mainScreenBounds();
    auto window = load.make<DocumentReadProgressView>(screen);
    window->setBackgroundColor(pf::ui::Color::black().withAlpha(0.4));
    window->autoresizingMask = pf::ui::FlexibleWidth | pf::ui::FlexibleHeight;
    // Half of the spare space goes on each side: on a 390-point-wide screen the panel starts at
    // (390 - 270) / 2 = 60. Four flexible margins keep it centred when the window is resized.
    auto panel = load.make<pf::ui::View>(pf::ui::Rect{(screen.width() - 270) / 2, (screen.height() - 330) / 2, 270, 330});
    panel->autoresizingMask = pf::ui::FlexibleLeftMargin | pf::ui::FlexibleRightMargin | pf::ui::FlexibleTopMargin |
                              pf::ui::FlexibleBottomMargin;
    window->addSubview(panel);
    auto top = load.make<pf::ui::ImageView>(pf::ui::Rect{0, 0, 270, 70});
    auto middle = load.make<pf::ui::ImageView>(pf::ui::Rect{75, 20, 120, 120});
    auto ring = load.make<pf::ui::CircularProgressView>(pf::ui::Rect{75, 20, 120, 120});
    // The order of adding is the order of drawing: the ring lies over the middle picture, and the
    // labels added later lie over the ring.
    for (const auto& view : {std::static_pointer_cast<pf::ui::View>(top), std::static_pointer_cast<pf::ui::View>(middle),
                             std::static_pointer_cast<pf::ui::View>(ring)})
        panel->addSubview(view);
    window->viewBackground = panel;
    window->imageViewTopBackground = top;
    window->imageViewMiddleBackground = middle;
    window->progressView = ring;
    // The number's centre, (95 + 40, 60 + 20), is the ring's centre, (75 + 60, 20 + 60).
    window->labCurrentStudyProgress = label(load, *panel, {95, 60, 80, 40}, 30);
    window->labCurrentStudyProgressP = label(load, *panel, {150, 64, 20, 32}, 14);
    window->labCurrentStudyProgressP->setText("%");
    window->labStudyTime = label(load, *panel, {0, 150, 270, 24}, 15);
    auto missing = label(load, *panel, {10, 180, 250, 60}, 17);
    missing->numberOfLines = 0;
    window->labDifferenceDay = missing;
    auto later = load.make<pf::ui::Button>(pf::ui::Rect{0, 286, 135, 44});
    auto onward = load.make<pf::ui::Button>(pf::ui::Rect{135, 286, 135, 44});
    panel->addSubview(later);
    panel->addSubview(onward);
    window->btnNextSee = later;
    window->btnContinue = onward;
    load.connect(*later, pf::ui::ControlEventTouchUpInside, *window, &DocumentReadProgressView::nextSeeTap);
    load.connect(*onward, pf::ui::ControlEventTouchUpInside, *window, &DocumentReadProgressView::continueTap);
    load.addTopLevel(window);
}

PF_REGISTER_LAYOUT(DocumentReadProgressView::kLayout, buildProgressLayout);

}  // namespace

std::shared_ptr<DocumentReadProgressView> DocumentReadProgressView::load() {
    // Null comes back when the layout gives no objects or its last one is of another type.
    auto objects = pf::ui::LayoutRegistry::shared().load(kLayout);
    return objects.empty() ? nullptr : std::dynamic_pointer_cast<DocumentReadProgressView>(objects.back());
}

void DocumentReadProgressView::awakeFromNib() {
    if (viewBackground) {
        viewBackground->layer().cornerRadius = 5;
        viewBackground->layer().masksToBounds = true;
        viewBackground->setBackgroundColor(pf::ui::Color::rgb255(239, 240, 242));
    }
    if (imageViewTopBackground) imageViewTopBackground->setImage(progressImage("document_read_background"));
    for (auto [button, title] : {std::pair{btnNextSee.get(), "下次再看"}, std::pair{btnContinue.get(), "继续阅读"}}) {
        if (!button) continue;
        button->setTitle(std::string(title));
        button->setTitleColor(pf::ui::Color::hex(kAccent));
    }
    if (imageViewMiddleBackground) imageViewMiddleBackground->setImage(progressImage("document_window_progress"));
    if (labDifferenceDay) {
        labDifferenceDay->textColor = pf::ui::Color::black();
        showMissingMinutes("20");
    }
}

std::string DocumentReadProgressView::timeChgSecond2HMS_Second(std::int32_t seconds) {
    // For example, 3725 seconds give 1 hour, then 125 / 60 = 2 minutes, then 5 seconds:
    // "01:02:05".
    const std::int32_t hours = seconds / 3600;
    const std::int32_t minutes = (seconds - hours * 3600) / 60;
    return pf::format("%02d:%02d:%02d", hours, minutes, seconds - hours * 3600 - minutes * 60);
}

// Uses labDifferenceDay unchecked, so a caller must check it first, as both do.
void DocumentReadProgressView::showMissingMinutes(const std::string& minutes) {
    pf::ui::AttributedString text(pf::format("还差%@分钟就能获得学时了\n继续阅读,获得学时吧", minutes));
    // Counted in characters: the colour starts after the two of "还差", and its other bound grows
    // with the digits, 4 for "20" and 3 for "5".
    text.setColor(pf::ui::Color::hex(kAccent), 2, minutes.size() + 2);
    labDifferenceDay->setAttributedText(text);
}

void DocumentReadProgressView::setStatus_RequesTime(std::int32_t read, std::int32_t required) {
    if (labStudyTime)
        labStudyTime->setText(pf::format("%@ / %@", timeChgSecond2HMS_Second(read), timeChgSecond2HMS_Second(required)));
    requireSecond = required - read;
    // Guards the division below. The time text and requireSecond are already updated; the ring,
    // the number and the missing minutes keep what they showed.
    if (required < 1) return;
    // Integer division rounds down, so 599 of 600 seconds gives 99 and 100 appears only once the
    // required time is reached.
    const std::int32_t percent = read * 100 / required;
    if (labCurrentStudyProgress) labCurrentStudyProgress->setText(pf::format("%.0f", static_cast<double>(percent)));
    if (progressView) {
        progressView->progressImage = progressImage("document_window_progress_real@2x.png");
        progressView->startAngle = 50;
        progressView->endAngle = 230;
        progressView->thicknessRatio = 0.21;
        std::weak_ptr<View> weak = weak_from_this();
        // One delayed step per percent, spread so that the last falls at kFillSeconds whatever the
        // percentage: at 50, step 25 runs after 0.75 s and sets 0.25. At 0 a single step runs at
        // once, which avoids 0 / 0. The weak pointer lets pending steps lapse if the window goes
        // first.
        for (std::int32_t k = 0; percent >= 0 && k <= percent; ++k) {
            const double delay = percent == 0 ? 0 : static_cast<double>(k) / percent * kFillSeconds;
            pf::dispatchAfter(delay, [weak, k] {
                auto self = std::static_pointer_cast<DocumentReadProgressView>(weak.lock());
                if (self && self->progressView) self->progressView->setProgress(k / 100.0);
            });
        }
    }
    if (labCurrentStudyProgress && labCurrentStudyProgressP) {
        // The percent sign moves right as the number gains digits: 30 points from its centre for
        // one digit, 44 for two, 54 for three.
        const double shift = 30 + (percent >= 100 ? 24 : percent >= 10 ? 14 : 0);
        const auto centre = labCurrentStudyProgress->center();
        labCurrentStudyProgressP->setCenter({centre.x + shift, labCurrentStudyProgressP->center().y});
    }
    if (requireSecond < 1 || !labDifferenceDay) return;
    // Counts a started minute as a whole one, so the text never says 0: 59 seconds give 1, 60 give
    // 2.
    showMissingMinutes(pf::format("%d", requireSecond / 60 + 1));
}

void DocumentReadProgressView::nextSeeTap() {
    if (auto d = delegate.lock()) d->nextSeeTap();
}

void DocumentReadProgressView::continueTap() {
    if (auto d = delegate.lock()) d->continueTap();
}
