/*
 * Walks from the main screen into the personal centre and its pages, using the real download
 * manager, image picker and alerts. A document is downloaded first so that the offline cache has
 * something to list, open and delete later. The centre is kept in centre_: the information and
 * cache steps return to it, and the home page is presented from it. Whatever the outcome, run()
 * pops the stack back to the screen it started on.
 */
#include "app/client/profile/PersonalCentreWalk.h"

#include "app/client/SampleRecords.h"
#include "app/client/ShotSteps.h"
#include "app/download/model/QLDownloadManage.h"
#include "app/download/screen/DownloadViewController.h"
#include "app/profile/view/PersonalInfoViewController.h"
#include "app/profile/view/home/OtherPageViewController.h"
#include "app/service/config/AppConfig.h"
#include "app/settings/view/SettingViewController.h"
#include "app/shell/view/MainViewController.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "platform/ui/Window.h"

namespace {

constexpr std::int64_t kOtherLearner = 1002;

// A picture as the album would hand it over: a blue square with a white disc.
std::shared_ptr<pf::ui::Image> albumPicture() {
    // The fill leaves a 30 point blue border on each side: 30 + 60 + 30 makes the full 120.
    auto picture = pf::ui::Image::solid(pf::ui::Color::hex(0x2D8CF0), {120, 120}, 1);
    picture->fill({30, 30, 60, 60}, pf::ui::Color::whiteColor());
    return picture;
}

class PersonalCentreWalker : public StackSteps {
public:
    PersonalCentreWalker(pf::ui::Window& window, pf::ui::NavigationController& navigation, const std::filesystem::path& shots, double limit)
        : StackSteps(window, navigation, shots, "personal-centre", limit) {}

    PersonalCentreWalkResult run() {
        // Remembered before anything is pushed, so that the stack can be brought back to this
        // screen even when a step fails halfway.
        bottom_ = navigation_.topViewController().get();
        if (keepDocument() && openCentre() && personalInfo() && offlineCache()) homePage();
        popTo(bottom_);
        return {shots, failure};
    }

private:
    // What a screen presented: over the whole stack, so by the controller at its root.
    std::shared_ptr<pf::ui::ViewController> presented() const {
        // Climbs to the outermost parent first, because a controller presented there would not be
        // found by asking the navigation controller itself.
        pf::ui::ViewController* root = &navigation_;
        while (root->parentViewController()) root = root->parentViewController();
        return root->presentedViewController();
    }

    // Lays the window out before searching, so that the tap uses current positions. When the text
    // occurs several times the first match is tapped, and a missing text is recorded as the
    // failure.
    bool tapText(const std::string& text) {
        window_.layoutIfNeeded();
        auto found = pf::ui::findViewsByText(window_, text);
        if (found.empty()) {
            failure = "\"" + text + "\" is not on the screen";
            return false;
        }
        pf::ui::tap(*found.front());
        return true;
    }

    bool keepDocument() {
        // The sample addresses must be known before the download is added, so the walk ends here
        // without them.
        if (!askSampleDocumentAddresses()) return false;
        const std::string base = AppConfig::shareInstance().httpUrlBase.value_or("");
        auto& manager = QLDownloadManage::sharedInstance();
        manager.addDownloadTask_KeyWithUerId(std::to_string(kSampleDocument), {base + "/downloads/file/guide.pdf"}, "安全用电", "课程讲义", 2);
        // Tasks are added by document id but looked up under a key made for the current user, so
        // the plain id is not used for the lookup.
        const std::string key = QLDownloadManage::userKey(std::to_string(kSampleDocument));
        return waitFor("the sample document downloaded", [&] {
            auto task = manager.getDownloadInfo_Key(key);
            // The task may not exist at first, hence the null check; a status of 2 ends the wait
            // as downloaded.
            return task && task->status == 2;
        });
    }

    bool openCentre() {
        // The walk has to begin on the main screen: with another controller on top the cast gives
        // null and the step fails.
        auto main = top<MainViewController>();
        if (!main || !main->settingBtn) {
            failure = "the main screen's settings button is not there";
            return false;
        }
        pf::ui::tap(*main->settingBtn);
        centre_ = nullptr;
        if (!waitFor("the personal centre", [&] { return (centre_ = top<SettingViewController>()) != nullptr; })) return false;
        // The name label holds a single space until the record has arrived, so the wait is for any
        // other text.
        if (!waitFor("the learner's record", [&] { return centre_->userName && centre_->userName->text() != " "; })) return false;
        shot("centre");
        return true;
    }

    bool personalInfo() {
        if (!tapText("帐号:learner")) return false;
        std::shared_ptr<PersonalInfoViewController> info;
        if (!waitFor("the personal information", [&] { return (info = top<PersonalInfoViewController>()) != nullptr; })) return false;
        // The screen can be on top before its rows are filled, and the next tap needs the head
        // image row to exist.
        if (!waitFor("the learner's fields", [&] { return !info->cellLeft.empty(); })) return false;
        shot("personal-info");
        if (!tapText("头像")) return false;
        shot("head-image-sheet", 0.4);
        pf::ui::AlertCenter::shared().pressButton("从手机相册选择");
        std::shared_ptr<pf::ui::ImagePickerController> picker;
        // The picker is presented over the whole stack, so it is sought with presented() rather
        // than as the top controller.
        if (!waitFor("the album", [&] {
                return (picker = std::dynamic_pointer_cast<pf::ui::ImagePickerController>(presented())) != nullptr;
            }))
            return false;
        // Hands over a picture as if one had been chosen, so no real album is needed.
        picker->finishPicking(albumPicture());
        // An address containing "/headimage/" shows that the uploaded picture is in use; an empty
        // address or another picture keeps the wait going.
        if (!waitFor("the new head image", [&] {
                return info->headLogo && info->headLogo->address() && info->headLogo->address()->find("/headimage/") != std::string::npos;
            }))
            return false;
        shot("head-image-uploaded", 1);
        popTo(centre_.get());
        return true;
    }

    bool offlineCache() {
        settle(2);  // the upload's tip, which takes the touches while it shows, goes first
        if (!tapText("离线缓存")) return false;
        std::shared_ptr<DownloadViewController> cache;
        if (!waitFor("the offline cache", [&] { return (cache = top<DownloadViewController>()) != nullptr; })) return false;
        shot("offline-cache");
        // Message 2 comes before the select button both here and ahead of the deletion below, and
        // message 1 is sent before the document is tapped to be read.
        cache->defaultMsgCenter(2);
        cache->selectBtnPress();
        shot("offline-cache-edit");
        cache->defaultMsgCenter(1);
        settle();
        if (!tapText("课程讲义")) return false;
        // Nothing else is presented at this point, so any presented controller is taken for the
        // reader.
        if (!waitFor("the reader", [&] { return presented() != nullptr; }))
            return false;
        settle(1);
        // The notice is tapped away when it shows, so that the shot has the document and not the
        // notice.
        if (auto notice = pf::ui::findViewsByText(window_, "我知道了"); !notice.empty()) pf::ui::tap(*notice.front());
        shot("offline-pdf");
        if (auto reader = presented()) reader->dismissViewControllerAnimated(false);
        settle();
        // The document is deleted through the screen's own steps: selecting, pressing delete and
        // confirming the alert. It comes after the reading because that needs the file, and it
        // leaves the list empty for the last shot.
        cache->defaultMsgCenter(2);
        cache->selectBtnPress();
        cache->deleteBtnPress();
        pf::ui::AlertCenter::shared().pressButton("确定");
        shot("offline-cache-empty");
        popTo(centre_.get());
        return true;
    }

    // Presents the page over the centre instead of pushing it, so it is closed with its own
    // closeClick(). The user id, title and view behind are set before it is presented.
    void homePage() {
        auto page = pf::fw::makeBoard<OtherPageViewController>();
        page->setUserId(kOtherLearner);
        page->setHomeTitle("张三的主页");
        page->setSuperView(centre_->view());
        centre_->presentViewController(page, false);
        // The points label starts at "0", so this wait relies on the sample learner having some
        // points.
        if (!waitFor("the other learner's summary", [&] { return page->pointLabel && page->pointLabel->text() != "0"; })) return;
        shot("home-page");
        if (!page->sendBtn || !page->sendBtn->enabled()) {
            failure = "the flower button is off";
            return;
        }
        pf::ui::tap(*page->sendBtn);
        // Both signs are needed: the sending flag has dropped, and the count has moved from the 2
        // flowers the sample learner begins with. If the sample count changes, this text must
        // change with it.
        if (!waitFor("the flower sent", [&] { return !page->isSend && page->flowerLabel->text() != "2"; })) return;
        shot("home-page-flower-sent", 0.3);
        page->closeClick();
        settle();
    }

    // Not owned: the navigation stack keeps the screen alive, and the pointer serves to mark how
    // far to pop.
    pf::ui::ViewController* bottom_ = nullptr;
    std::shared_ptr<SettingViewController> centre_;
};

}  // namespace

PersonalCentreWalkResult walkPersonalCentre(pf::ui::Window& window, pf::ui::NavigationController& navigation,
                                            const std::filesystem::path& shots, double limitSeconds) {
    return PersonalCentreWalker(window, navigation, shots, limitSeconds).run();
}
