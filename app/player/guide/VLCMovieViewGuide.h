#pragma once
// The first-use guide of the full-screen video: brightness on the left, volume on the right and
// seeking across, shown once for the key "Video1" over the player screen.
#include <memory>

#include "app/shell/guide/FirstViewGuide.h"
#include "platform/ui/View.h"

class VLCMovieViewGuide : public FirstViewGuide, public std::enable_shared_from_this<VLCMovieViewGuide> {
public:
    using FirstViewGuide::FirstViewGuide;

    std::shared_ptr<pf::ui::View> guideBg1;

    void guideViewTap1();
    void guideBtnPress1();

protected:
    void configGuideView() override { initGuideView1(); }

private:
    void initGuideView1();
};
