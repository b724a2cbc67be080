#pragma once
// The first-use guide of the video beside its slides: seeking across the small video, the slider
// below, and (when the slides follow the video) the "同步进度" reset control; once for "Video2".
#include <memory>

#include "app/shell/guide/FirstViewGuide.h"
#include "platform/ui/View.h"

class VLCMovieViewMutilScreenGuide : public FirstViewGuide,
                                     public std::enable_shared_from_this<VLCMovieViewMutilScreenGuide> {
public:
    using FirstViewGuide::FirstViewGuide;

    bool isFileSyn = false;  // copied from the player before showGuide
    std::shared_ptr<pf::ui::View> guideBg2;

    void setIsFileSyn(bool syn) { isFileSyn = syn; }
    void guideViewTap2();
    void guideBtnPress2();

protected:
    void configGuideView() override { initGuideView2(); }

private:
    void initGuideView2();
};
