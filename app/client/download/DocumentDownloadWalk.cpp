/*
 * Follows one sample document from the request for its addresses, through a slowed download, into
 * the reader and out again. The steps depend on each other: the addresses must have come before
 * the download is queued, and the reader is closed only if follow() saw it open. follow() leaves
 * the download screen in screen_, which closeReader() needs to tell that this screen has gone too.
 */
#include "app/client/download/DocumentDownloadWalk.h"

#include "app/client/SampleRecords.h"
#include "app/client/ShotSteps.h"
#include "app/download/model/QLDownloadManage.h"
#include "app/reader/model/DocumentModels.h"
#include "app/reader/view/DocumentDownloadViewController.h"
#include "app/service/config/AppConfig.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "platform/ui/Window.h"

namespace {

// Long enough for the progress to be seen on the way.
constexpr const char* kPacedFile = "/downloads/file/guide.pdf?pace=3";

class DocumentDownloadWalker : public ShotSteps {
public:
    DocumentDownloadWalker(pf::ui::Window& window, pf::ui::NavigationController& navigation, const std::filesystem::path& shots, double limit)
        : ShotSteps(window, shots, "document-download", limit), navigation_(navigation) {
        // An existing folder is accepted; a folder that cannot be created throws here, before any
        // step runs.
        std::filesystem::create_directories(shots);
    }

    DocumentDownloadWalkResult run() {
        if (keepAddresses() && follow()) closeReader();
        return {shots, failure};
    }

private:
    bool keepAddresses() {
        auto addresses = askSampleDocumentAddresses();
        if (!addresses) return false;
        if (addresses->documentData) return true;
        failure = "the sample document's addresses did not come";
        return false;
    }

    bool follow() {
        const std::string base = AppConfig::shareInstance().httpUrlBase.value_or("");
        // The task's key is the document id as text. The screen below gets the same text as its
        // documentId, which ties it to this task.
        QLDownloadManage::sharedInstance().addDownloadTask_KeyWithUerId(std::to_string(kSampleDocument), {base + kPacedFile},
                                                                        "安全用电", "课程讲义", 2);
        screen_ = DocumentDownloadViewController::create();
        screen_->documentId = std::to_string(kSampleDocument);
        navigation_.pushViewController(screen_, true);
        if (!waitFor("the download half way", [&] {
                // atoi reads leading digits, so "45%" gives 45, while a text without digits gives
                // 0 and the wait goes on. The range from 20 to 90 keeps the picture away from both
                // ends of the download.
                const int shown = std::atoi(screen_->precentLabel->text().c_str());
                return shown >= 20 && shown <= 90;
            }))
            return false;
        shot("half-way");
        // The reader is presented over the navigation controller, not pushed, so the presented
        // controller is what shows that it has opened.
        if (!waitFor("the reader", [&] { return navigation_.presentedViewController() != nullptr; })) return false;
        settle(1);
        // A first reading of the sample starts with its notice, closed as a person would.
        if (auto notice = pf::ui::findViewsByText(window_, "我知道了"); !notice.empty()) pf::ui::tap(*notice.front());
        shot("reader");
        return true;
    }

    // The last step, so it returns nothing; what goes wrong is told through the failure text
    // alone.
    void closeReader() {
        auto back = pf::ui::findViewsByAccessibility(window_, "返回");
        if (back.empty()) {
            failure = "the reader shows no back button";
            return;
        }
        pf::ui::tap(*back.front());
        settle();
        // Leaving may raise an alert, which would stay in the way of the closing. It is answered
        // only if one is up.
        if (pf::ui::AlertCenter::shared().top()) pf::ui::AlertCenter::shared().pressButton("下次再看");
        // Both must hold: the reader is no longer presented, and the download screen beneath it is
        // no longer on top. screen_ still owns that screen, so the comparison is with a live
        // object.
        if (waitFor("the download screen closing with the reader",
                    [&] { return !navigation_.presentedViewController() && navigation_.topViewController() != screen_; }))
            shot("closed");
    }

    pf::ui::NavigationController& navigation_;
    std::shared_ptr<DocumentDownloadViewController> screen_;
};

}  // namespace

DocumentDownloadWalkResult walkDocumentDownload(pf::ui::Window& window, pf::ui::NavigationController& navigation,
                                                const std::filesystem::path& shots, double limitSeconds) {
    return DocumentDownloadWalker(window, navigation, shots, limitSeconds).run();
}
