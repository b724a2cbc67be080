/*
 * Drives the app's document readers one after another: it fetches a document's addresses, pushes
 * the reader, waits for its content, saves a picture of the window and goes back. Waiting is done
 * by running the main run loop in place, so loading and animations go on meanwhile. The steps
 * depend on their order, because the second shows the pictures fetched by the first. The first
 * failure ends the walk and its reason is returned with the pictures saved so far.
 */
#include "app/client/DocumentReadersWalk.h"

#include <functional>
#include <memory>
#include <optional>

#include "app/reader/model/DocumentModels.h"
#include "app/reader/view/imagegroup/ImageGroupReader.h"
#include "app/reader/view/web/HtmlReadViewController.h"
#include "app/reader/view/web/ShowTXTDocumentViewController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Renderer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "platform/ui/Window.h"

namespace {

constexpr std::int64_t kCourse = 101;
// Documents with these ids must be available in the course: the first with pictures, the second
// with a package address, the third with an html address. Otherwise the walk fails at that step.
constexpr std::int64_t kImageGroup = 7102, kThreeScreen = 7103, kHtml = 7104;
constexpr std::int64_t kImageCatalog = 11, kPageCatalog = 12;

// Observes one request and notes whether the latest message reports it finished. `record` holds it
// in a local pointer for as long as it waits.
class AddressListener : public pf::fw::Responder {
public:
    AddressListener() {
        registerHandler("ApiRoutine:", [this](pf::fw::Message& m) { finished = m.isFinished(); });
    }
    bool finished = false;
};

// Lets the run loop turn for a fixed time so that animations can play out. The condition ends the
// wait; the extra second is only an upper bound, so `settle(0.5)` has a cap of 1.5.
void settle(double seconds) {
    const double until = pf::RunLoop::main().now() + seconds;
    pf::RunLoop::main().runUntil([&] { return pf::RunLoop::main().now() >= until; }, seconds + 1);
}

class Walk {
public:
    Walk(pf::ui::Window& window, pf::ui::NavigationController& navigation, std::filesystem::path shots, double limit)
        : window_(window), navigation_(navigation), shots_(std::move(shots)), limit_(limit) {}

    DocumentReadersWalkResult run() {
        // The chain stops at the first step that returns false, and `shown` becomes true only when
        // all four have passed.
        if (!imageGroup() || !articlePictures() || !threeScreen() || !htmlDocument()) return result_;
        result_.shown = true;
        return result_;
    }

private:
    std::shared_ptr<CDocumentData> record(std::int64_t document, std::int64_t catalog) {
        auto listener = std::make_shared<AddressListener>();
        auto model = pf::fw::Model::modelWithObserver<GetDocumentUrlModel>(listener);
        model->courseId = kCourse;
        model->catalogId = catalog;
        model->documentId = document;
        model->firstPage();
        pf::RunLoop::main().runUntil([&] { return listener->finished; }, limit_);
        // The result of the wait is not looked at, since missing data covers both a timeout and a
        // reply without addresses. Callers must expect null.
        if (!model->documentData) fail("the addresses of document " + std::to_string(document) + " did not come");
        return model->documentData;
    }
    // Keeps the first reason only. When `record` fails, the broader message its caller adds
    // afterwards does not replace the real cause. Returning false lets a step end with `return
    // fail(...)`.
    bool fail(std::string why) {
        if (result_.failure.empty()) result_.failure = std::move(why);
        return false;
    }
    bool until(const std::function<bool()>& done, const std::string& why) {
        return pf::RunLoop::main().runUntil(done, limit_) || fail(why);
    }
    void shoot(const std::string& file) {
        std::filesystem::create_directories(shots_);
        // An empty return counts as success and puts the file on the list. A picture that could
        // not be written is left out without ending the walk.
        if (pf::render::Renderer::renderToPng(window_, shots_ / file).empty()) result_.shots.push_back(file);
    }
    // Looks up the current page anew on each check, so it also serves after a swipe, when the
    // index has changed.
    bool picturesShown(ImageGroupReader& reader) {
        return until([&] {
            auto page = reader.pageAtIndex(reader.currentIndex());
            return page && page->photo() && page->photo()->underlyingImage();
        }, "the image group's pictures did not load");
    }
    // Waits for the transition to end as well as for the screen to go, so the next reader is not
    // pushed in the middle of an animation.
    bool backTo(pf::ui::ViewController& screen) {
        return until([&] { return navigation_.topViewController().get() != &screen && !navigation_.isTransitioning(); },
                     "a reader did not leave");
    }

    bool imageGroup() {
        auto data = record(kImageGroup, kImageCatalog);
        if (!data) return false;
        urls_ = data->getImageGroupPackageUrls();
        if (urls_.empty()) return fail("the image group has no pictures");
        auto source = std::make_shared<ImageGroupPhotoList>(urls_, std::string("课程图集"));
        auto reader = ImageGroupReader::initWithDelegate(source);
        reader->isImgGroup = true;
        reader->courseId = kCourse;
        reader->catalogId = kImageCatalog;
        reader->documentId = kImageGroup;
        reader->courseTitle = "课程图集";
        reader->setCurrentPhotoIndex(0);
        navigation_.pushViewController(reader, true);
        if (!picturesShown(*reader)) return false;
        settle(0.5);
        // The notice may or may not appear. When it does, it gets a picture of its own and is
        // tapped away before the swipe.
        if (auto notice = pf::ui::findViewsByText(window_, "我知道了"); !notice.empty()) {
            shoot("doc-readers-image-group-first-reading.png");
            pf::ui::tap(*notice.front());
            settle(0.3);
        }
        const double width = reader->pagingScrollView()->bounds().width();
        // Drags left by 60 percent of the page, more than half, to turn to the next picture: on a
        // width of 375 that is 225.
        pf::ui::drag(reader->pagingScrollView(), -width * 0.6, 0, {800, 0});
        settle(0.6);
        if (!picturesShown(*reader)) return false;
        shoot("doc-readers-image-group.png");
        pf::ui::tap(*reader->headerView->btnBack);
        return backTo(*reader);
    }

    // Opens the same pictures without a title, ids or the group flag, starting from the second
    // one. It leaves by popping the screen instead of tapping a back button.
    bool articlePictures() {
        auto source = std::make_shared<ImageGroupPhotoList>(urls_);
        auto reader = ImageGroupReader::initWithDelegate(source);
        reader->setCurrentPhotoIndex(1);
        navigation_.pushViewController(reader, true);
        if (!picturesShown(*reader)) return false;
        settle(0.5);
        if (reader->actionButton()) pf::ui::tap(*reader->actionButton());
        settle(0.6);
        shoot("doc-readers-article-picture.png");
        navigation_.popViewControllerAnimated(true);
        return backTo(*reader);
    }

    bool threeScreen() {
        auto data = record(kThreeScreen, kPageCatalog);
        const auto address = data ? data->getThreeScreenPackageUrl() : std::nullopt;
        if (!address) return fail("the three-screen document has no package address");
        auto reader = HtmlReadViewController::init();
        reader->courseId = kCourse;
        reader->catalogId = kPageCatalog;
        reader->documentId = kThreeScreen;
        navigation_.pushViewController(reader, true);
        settle(0.5);
        // The page is loaded only after the push has had half a second; a hidden loading view is
        // then taken as the sign that it is done.
        reader->loadHtmlFile(*address);
        if (!until([&] { return reader->loadingView() && reader->loadingView()->hidden(); },
                   "the three-screen page did not load"))
            return false;
        shoot("doc-readers-three-screen.png");
        pf::ui::tap(*reader->viewHeader->btnBack);
        return backTo(*reader);
    }

    bool htmlDocument() {
        auto data = record(kHtml, kPageCatalog);
        // Null data gives an empty list and so ends the step below, which is why `data` can be
        // used without a check further on.
        const auto urls = data ? data->getDocumentUrlArrWithType("html") : std::vector<std::string>();
        if (urls.empty()) return fail("the html document has no address");
        std::string address = urls.front();
        // Points an address at the first page by replacing the last "/html" in it: "files/html"
        // becomes "files/html/1.html". An address without that part is used as it is.
        if (const auto at = address.rfind("/html"); at != std::string::npos) address.replace(at, 5, "/html/1.html");
        auto reader = ShowTXTDocumentViewController::init();
        reader->txtUrl = address;
        reader->documentName = data->SourceFileName;
        reader->courseId = kCourse;
        reader->catalogId = kPageCatalog;
        reader->documentId = kHtml;
        navigation_.pushViewController(reader, true);
        if (!until([&] { return reader->pageView() && !reader->pageView()->loadedHTML().empty(); },
                   "the html document did not load"))
            return false;
        shoot("doc-readers-text.png");
        pf::ui::tap(*reader->headView->btnBack);
        return backTo(*reader);
    }

    pf::ui::Window& window_;
    pf::ui::NavigationController& navigation_;
    std::filesystem::path shots_;
    double limit_;
    // Filled by `imageGroup` and read by `articlePictures`, so those two cannot change places.
    std::vector<std::string> urls_;
    DocumentReadersWalkResult result_;
};

}  // namespace

// Returns only when the walk has ended, with the run loop turning inside the call. The limit
// applies to each wait for content separately, not to the walk as a whole.
DocumentReadersWalkResult walkDocumentReaders(pf::ui::Window& window, pf::ui::NavigationController& navigation,
                                              const std::filesystem::path& shots, double limitSeconds) {
    return Walk(window, navigation, shots, limitSeconds).run();
}
