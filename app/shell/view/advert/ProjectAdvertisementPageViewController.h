#pragma once
// The project's launch picture before a signed-in learner's main screen: full screen, a tap opens
// its link in the system browser, and "   跳过" with a countdown leads on; after four ticks of a
// second the main screen is pushed. Only a picture already in the image cache is shown; a new one
// is fetched into the cache for a later start and the main screen follows at once.
//
// The tap opens the link of the record whose picture is shown, once an answer of this start has
// confirmed it, and only an http or https address.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/screen/controller/BaseViewController.h"
#include "app/shell/model/ProjectAdvertisementPageModel.h"
#include "platform/foundation/RunLoop.h"
#include "platform/framework/CachingImageView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

class PrjApiRoutine;

class ProjectAdvertisementPageViewController : public BaseViewController {
public:
    static constexpr double kTick = 1.0;
    static constexpr int kLastTick = 3;

    ProjectAdvertisementPageViewController();
    std::string className() const override { return "ProjectAdvertisementPageViewController"; }

    std::int64_t sec = 0;
    std::int64_t level = 0;
    std::shared_ptr<ProjectAdvertisementPageModel> prjADModel;
    std::shared_ptr<pf::fw::CachingImageView> picImageView;
    std::shared_ptr<pf::Timer> timer;
    std::shared_ptr<pf::ui::Button> secButton;
    std::shared_ptr<pf::ui::Button> picButton;
    // The record whose link a tap opens.
    std::shared_ptr<ProjectAdvertisementPageEntity> dataEntity;
    std::shared_ptr<pf::ui::Label> secText;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    // Shows the cached picture of the first stored record at or above `level`; answers whether
    // one is shown (a picture not yet cached is fetched for later).
    bool loadPic();
    void toMainView();
    void jumpToMain();
    void jumpToUrl();
    void onPrjApiRoutine(PrjApiRoutine& routine);
    void processProjectADPageModel(PrjApiRoutine& routine);
    // The picture address of the record shown, or nothing.
    std::optional<std::string> shownRecordAddress() const { return shownRecord_ ? shownRecord_->PicUrl : std::nullopt; }

private:
    void createViews();
    void loadData();
    void stopTimer();
    // The record whose picture is shown, by its picture address.
    std::shared_ptr<ProjectAdvertisementPageEntity> shownRecord_;
    bool jumped_ = false;
};
