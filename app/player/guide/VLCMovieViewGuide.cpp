/*
 * Lays out the guide over a video screen from the host's bounds and the sizes of the loaded
 * images. The cover is built first and kept in guideBg1, and a tap on it ends in guideBtnPress1,
 * which hides it.
 */
#include "app/player/guide/VLCMovieViewGuide.h"

#include "app/player/guide/GuideOverlay.h"
#include "platform/ui/ViewController.h"

using pf::ui::Rect;
using pf::ui::TextAlignment;

void VLCMovieViewGuide::initGuideView1() {
    auto screen = viewCtrl.lock();
    if (!screen) return;
    pf::ui::View& host = *screen->view();
    const double W = host.bounds().size.width, H = host.bounds().size.height;
    // The cover outlives this call inside the host, so its callback holds the guide weakly and
    // does nothing once the guide is gone.
    std::weak_ptr<VLCMovieViewGuide> weak = weak_from_this();
    guideBg1 = player_guide::cover(host, [weak] {
        if (auto self = weak.lock()) self->guideBtnPress1();
    });
    pf::ui::View& cover = *guideBg1;
    auto left = player_guide::image(cover, "guide_icon-arrowupdown", 40, 73);
    const double arrow = left->frame().size.width;
    // The two labels mirror each other, 15 points inside their arrows. With W 667 and an arrow 30
    // wide, this one starts at 85, while the right one spans 542 to 582 and its arrow starts at
    // 597.
    player_guide::label(cover, "亮度", Rect(40 + arrow + 15, H / 2 - 25, 40, 25), TextAlignment::Left);
    player_guide::image(cover, "guide_icon-arrowupdown", W - 40 - arrow, 73);
    player_guide::label(cover, "音量", Rect(W - 40 - arrow - 55, H / 2 - 25, 40, 25), TextAlignment::Right);
    // Added at the origin first because its size is known only once it is loaded, then centred
    // with its lower edge at H - 82, 12 points above the label.
    auto across = player_guide::image(cover, "guide_icon-arrowleftright", 0, 0);
    const pf::ui::Size size = across->frame().size;
    across->setFrame(Rect((W - size.width) / 2, H - 45 - 25 - 12 - size.height, size.width, size.height));
    player_guide::label(cover, "左右滑动，调节播放进度", Rect(0, H - 70, W, 25), TextAlignment::Center);
}

void VLCMovieViewGuide::guideViewTap1() { guideBtnPress1(); }

void VLCMovieViewGuide::guideBtnPress1() {
    if (guideBg1) guideBg1->setHidden(true);
}
