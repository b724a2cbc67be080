/*
 * Lays out the guide for the video beside its slides, working downwards from fixed heights near
 * the top rather than from the screen's height. The cover is kept in guideBg2, and its callback
 * reaches guideBtnPress2 through a weak pointer. The flag isFileSyn is read while the cover is
 * built, so changing it later does not alter a guide already on screen.
 */
#include "app/player/guide/VLCMovieViewMutilScreenGuide.h"

#include "app/player/guide/GuideOverlay.h"
#include "platform/ui/ViewController.h"

using pf::ui::Rect;
using pf::ui::TextAlignment;

void VLCMovieViewMutilScreenGuide::initGuideView2() {
    auto screen = viewCtrl.lock();
    if (!screen) return;
    pf::ui::View& host = *screen->view();
    const double W = host.bounds().size.width;
    std::weak_ptr<VLCMovieViewMutilScreenGuide> weak = weak_from_this();
    guideBg2 = player_guide::cover(host, [weak] {
        if (auto self = weak.lock()) self->guideBtnPress2();
    });
    pf::ui::View& cover = *guideBg2;
    auto corner = player_guide::image(cover, "guide_icon_circledown", 0, 35);
    const pf::ui::Size mark = corner->frame().size;
    // The image had to be loaded before its width could place it 10 points from the right edge.
    corner->setFrame(Rect(W - mark.width - 10, 35, mark.width, mark.height));
    if (isFileSyn) {
        // The icon shares the marker's left edge and top and is added after it, so it is drawn
        // over the marker. The label ends at W - 10, level with the marker's right edge, and
        // starts 10 points below it.
        player_guide::image(cover, "video_mutilScreen_reset_normal", corner->frame().origin.x, 35);
        player_guide::label(cover, "同步进度", Rect(W - 110, mark.height + 45, 100, 25), TextAlignment::Right);
    }
    auto across = player_guide::image(cover, "guide_icon-arrowleftright", 0, 111);
    const pf::ui::Size arrow = across->frame().size;
    across->setFrame(Rect((W - arrow.width) / 2, 111, arrow.width, arrow.height));
    // Everything lower hangs from this height, so a taller arrow pushes it all down. An arrow 40
    // high gives 163, which puts the next two images at 198 and 241.
    const double below = 111 + arrow.height + 12;
    player_guide::label(cover, "左右滑动，调节播放进度", Rect((W - 200) / 2, below, 200, 25), TextAlignment::Center);
    player_guide::label(cover, "拖动调节视频进度", Rect(10, below, 120, 25), TextAlignment::Left);
    player_guide::image(cover, "guide_icon_circleup", 5, below + 35);
    player_guide::image(cover, "video_portrait_progress_thumb", 11, below + 35 + 43);
}

void VLCMovieViewMutilScreenGuide::guideViewTap2() { guideBtnPress2(); }

void VLCMovieViewMutilScreenGuide::guideBtnPress2() {
    if (guideBg2) guideBg2->setHidden(true);
}
