/*
 * Opens four kinds of reading screen one after another: an image group, the same pictures without
 * course details, a three-screen package and an html document. Except for the second, a step first
 * asks for the document's address record and takes from it what the reader is to load. It then
 * pushes the reader, waits until the content is there, draws it and leaves again, waiting for the
 * transition to end. The first failure stops the chain, and its text is returned beside the
 * pictures taken so far.
 */
#include "app/client/media/DocumentReadersWalk.h"

#include <memory>
#include <optional>

#include "app/client/ShotSteps.h"
#include "app/reader/model/DocumentModels.h"
#include "app/reader/view/imagegroup/ImageGroupReader.h"
#include "app/reader/view/web/HtmlReadViewController.h"
#include "app/reader/view/web/ShowTXTDocumentViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "platform/ui/Window.h"

namespace {

constexpr std::int64_t kCourse = 101;
constexpr std::int64_t kImageGroup = 7102, kReaderThreeScreen = 7103, kHtml = 7104;
// The image group is asked for under the first catalog, the three-screen and html documents under
// the second.
constexpr std::int64_t kImageCatalog = 11, kPageCatalog = 12;

class DocumentReadersWalker : public ShotSteps {
public:
    DocumentReadersWalker(pf::ui::Window& window, pf::ui::NavigationController& navigation, std::filesystem::path shots, double limit)
        : ShotSteps(window, std::move(shots), "doc-readers", limit), navigation_(navigation) {}

    // The order matters: articlePictures() shows the addresses that imageGroup() stored in urls_.
    bool run() { return imageGroup() && articlePictures() && threeScreen() && htmlDocument(); }

private:
    // Returns null both when no answer came in time and when the answer held no data; the second
    // case writes its own failure text.
    std::shared_ptr<CDocumentData> record(std::int64_t document, std::int64_t catalog) {
        auto listener = std::make_shared<FinishedRoutineListener>();
        auto model = askDocumentAddresses(listener, kCourse, catalog, document);
        if (!waitFor("the addresses of document " + std::to_string(document), [&] { return listener->finished; }))
            return nullptr;
        if (!model->documentData) failure = "the addresses of document " + std::to_string(document) + " did not come";
        return model->documentData;
    }
    bool fail(const std::string& why) {
        failure = why;
        return false;
    }
    bool picturesShown(ImageGroupReader& reader) {
        // Reads the current index anew at each check, so after a swipe it follows the new page. A
        // page counts only once its photo has an actual image behind it.
        return waitFor("the image group's pictures", [&] {
            auto page = reader.pageAtIndex(reader.currentIndex());
            return page && page->photo() && page->photo()->underlyingImage();
        });
    }
    // Being off the top is not enough: the transition must be over too, so that the next reader is
    // not pushed in the middle of an animation. The caller still owns the screen, so its address
    // stays valid for the comparison.
    bool left(pf::ui::ViewController& screen) {
        return waitFor("the reader's leaving", [&] {
            return navigation_.topViewController().get() != &screen && !navigation_.isTransitioning();
        });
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
        settle();
        // A first reading: the alert is drawn, then closed as a person would.
        if (auto notice = pf::ui::findViewsByText(window_, "我知道了"); !notice.empty()) {
            // The notice is optional. If it does not come up, this picture is simply missing and
            // the walk goes on.
            shot("image-group-first-reading");
            pf::ui::tap(*notice.front());
        }
        const double width = reader->pagingScrollView()->bounds().width();
        // Drags to the left by 60% of the page width, 192 on a page 320 wide, which is over half a
        // page and brings up the next picture.
        pf::ui::drag(reader->pagingScrollView(), -width * 0.6, 0, {800, 0});
        settle();
        // Waits a second time, because the picture now current is another one and may still be
        // loading.
        if (!picturesShown(*reader)) return false;
        // The swipe faded the controls; a tap on the picture brings them back.
        if (reader->areControlsHidden()) {
            pf::ui::tapAt(window_, {window_.bounds().midX(), window_.bounds().midY()});
            settle();
        }
        shot("image-group");
        pf::ui::tap(*reader->headerView->btnBack);
        return left(*reader);
    }

    bool articlePictures() {
        // No title, no course ids and no isImgGroup here: the reader is used as a plain viewer for
        // a list of pictures.
        auto source = std::make_shared<ImageGroupPhotoList>(urls_);
        auto reader = ImageGroupReader::initWithDelegate(source);
        reader->setCurrentPhotoIndex(1);
        navigation_.pushViewController(reader, true);
        if (!picturesShown(*reader)) return false;
        settle();
        // The reader may have no action button, so its absence is passed over and not treated as a
        // failure.
        if (reader->actionButton()) pf::ui::tap(*reader->actionButton());
        shot("article-picture");
        navigation_.popViewControllerAnimated(true);
        return left(*reader);
    }

    bool threeScreen() {
        auto data = record(kReaderThreeScreen, kPageCatalog);
        const auto address = data ? data->getThreeScreenPackageUrl() : std::nullopt;
        // When record() has already given a reason, that text is kept; the general one is set only
        // if the data came but held no address.
        if (!address) return failure.empty() ? fail("the three-screen document has no package address") : false;
        auto reader = HtmlReadViewController::init();
        reader->courseId = kCourse;
        reader->catalogId = kPageCatalog;
        reader->documentId = kReaderThreeScreen;
        navigation_.pushViewController(reader, true);
        settle(0.5);
        // The address is loaded only after the push and half a second of settling. The page then
        // counts as ready when the loading view exists and is hidden; a loading view not made yet
        // keeps the wait going.
        reader->loadHtmlFile(*address);
        if (!waitFor("the three-screen page", [&] { return reader->loadingView() && reader->loadingView()->hidden(); }))
            return false;
        shot("three-screen");
        pf::ui::tap(*reader->viewHeader->btnBack);
        return left(*reader);
    }

    bool htmlDocument() {
        auto data = record(kHtml, kPageCatalog);
        // Without a record the list is empty as well, so the check below covers both cases and
        // data can be used freely after it.
        const auto urls = data ? data->getDocumentUrlArrWithType("html") : std::vector<std::string>();
        if (urls.empty()) return failure.empty() ? fail("the html document has no address") : false;
        // The course page's page address: the "html" folder's first page.
        std::string address = urls.front();
        // Searches from the end, so an earlier folder of the same name is left alone. The five
        // characters of "/html" are replaced: "/files/7104/html" becomes
        // "/files/7104/html/1.html". An address without that part is used as it is.
        if (const auto at = address.rfind("/html"); at != std::string::npos) address.replace(at, 5, "/html/1.html");
        auto reader = ShowTXTDocumentViewController::init();
        reader->txtUrl = address;
        reader->documentName = data->SourceFileName;
        reader->courseId = kCourse;
        reader->catalogId = kPageCatalog;
        reader->documentId = kHtml;
        navigation_.pushViewController(reader, true);
        // The page view may not exist yet, and an empty text means that nothing has been loaded
        // into it.
        if (!waitFor("the html document's page",
                     [&] { return reader->pageView() && !reader->pageView()->loadedHTML().empty(); }))
            return false;
        shot("text");
        pf::ui::tap(*reader->headView->btnBack);
        return left(*reader);
    }

    pf::ui::NavigationController& navigation_;
    std::vector<std::string> urls_;
};

}  // namespace

DocumentReadersWalkResult walkDocumentReaders(pf::ui::Window& window, pf::ui::NavigationController& navigation,
                                              const std::filesystem::path& shots, double limitSeconds) {
    // Kept as a named object because its shots and failure text are read after run() has returned,
    // whether it succeeded or not.
    DocumentReadersWalker walk(window, navigation, shots, limitSeconds);
    DocumentReadersWalkResult result;
    result.shown = walk.run();
    result.shots = walk.shots;
    result.failure = walk.failure;
    return result;
}
