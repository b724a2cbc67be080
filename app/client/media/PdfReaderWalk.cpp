/*
 * Takes a sample PDF from server to screen: asks for its addresses, downloads the first one of
 * type "pdf", opens the file full screen, turns a page, leaves with the back button and shows the
 * same file again as a strip. Both openings are given the same description of the file. Each step
 * needs the one before it, so the first that fails puts its reason in the result and returns, and
 * shown turns true only at the very end. Each wait gets the whole limit: with 20 seconds, the
 * addresses, the download and the closing may together take 60.
 */
#include "app/client/media/PdfReaderWalk.h"

#include "app/client/SampleRecords.h"
#include "app/client/ShotSteps.h"
#include "app/reader/model/DocumentModels.h"
#include "app/reader/view/DocumentViewController.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/Download.h"
#include "platform/render/Renderer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "platform/ui/Window.h"

namespace {



// The folder is made on each call, which does nothing when it exists. An empty return from the
// renderer counts as drawn; otherwise the name stays out of the list and the walk carries on.
bool shootReader(pf::ui::Window& window, const std::filesystem::path& shots, const std::string& file, PdfReaderWalkResult& result) {
    std::filesystem::create_directories(shots);
    if (!pf::render::Renderer::renderToPng(window, shots / file).empty()) return false;
    result.shots.push_back(file);
    return true;
}

// Blocks by running the main loop until a callback sets done or the limit passes. An empty failure
// is what marks success at the end, so the caller must pass in an empty string. For document 7101
// the file is MyDownload/7101.pdf under the caches folder.
std::optional<std::filesystem::path> download(const std::string& url, double limitSeconds, std::string& failure) {
    const auto folder = pf::AppPaths::caches() / "MyDownload";
    pf::FileManager::createFolder(folder);
    const auto destination = folder / (std::to_string(kSampleDocument) + ".pdf");
    pf::net::DownloadRequest request;
    request.url = url;
    request.destination = destination;
    request.timeout = limitSeconds;
    request.tag = kSampleDocument;
    auto transfer = pf::net::Download::create(request);
    bool done = false;
    transfer->onFinished = [&](pf::net::Download&) { done = true; };
    transfer->onFailed = [&](pf::net::Download&, const std::string& error) {
        failure = "the sample document did not download: " + error;
        done = true;
    };
    transfer->start();
    pf::RunLoop::main().runUntil([&] { return done; }, limitSeconds);
    if (!done) failure = "the sample document's download did not end";
    return failure.empty() ? std::optional(destination) : std::nullopt;
}

pf::Value openerInfo(const std::filesystem::path& file) {
    return pf::Value::object({{"fileTitle", pf::Value("课程讲义")},
                              {"path", pf::Value(file.string())},
                              {"courseId", pf::Value(kSampleCourse)},
                              {"catalogId", pf::Value(kSampleCatalog)},
                              {"documentId", pf::Value(kSampleDocument)}});
}

}  // namespace

PdfReaderWalkResult walkToPdfReader(pf::ui::Window& window, pf::ui::NavigationController& navigation,
                                    const std::filesystem::path& shots, double limitSeconds) {
    PdfReaderWalkResult result;
    auto host = navigation.topViewController();
    if (!host) {
        result.failure = "no screen to open the document over";
        return result;
    }
    auto listener = std::make_shared<FinishedRoutineListener>();
    auto addresses = askDocumentAddresses(listener, kSampleCourse, kSampleCatalog, kSampleDocument);
    pf::RunLoop::main().runUntil([&] { return listener->finished; }, limitSeconds);
    // The wait's own result is not looked at: a timeout and an answer without PDF addresses both
    // end as an empty list here.
    const auto urls = addresses->documentData ? addresses->documentData->getDocumentUrlArrWithType("pdf")
                                              : std::vector<std::string>();
    if (urls.empty()) {
        result.failure = "the sample document's addresses did not come";
        return result;
    }
    const auto file = download(urls.front(), limitSeconds, result.failure);
    if (!file) return result;

    auto full = DocumentViewController::create(openerInfo(*file));
    host->presentViewController(full, true);
    ShotSteps::settle(0.6);
    // A first reading of the sample: the notice comes first and is closed as a person would.
    auto notice = pf::ui::findViewsByText(window, "我知道了");
    // A missing notice is no failure; the walk then goes straight to turning the page.
    if (!notice.empty()) {
        shootReader(window, shots, "pdf-reader-first-reading.png", result);
        pf::ui::tap(*notice.front());
        ShotSteps::settle(0.3);
    }
    // The tap waits out a double tap before the page turns.
    pf::ui::tapAt(window, {window.bounds().maxX() - 20, window.bounds().midY()});
    ShotSteps::settle(1.2);
    shootReader(window, shots, "pdf-reader-full.png", result);
    auto back = pf::ui::findViewsByAccessibility(window, "返回");
    if (back.empty()) {
        result.failure = "the document shows no back button";
        return result;
    }
    pf::ui::tap(*back.front());
    // The host must have nothing presented before the strip is added to its view, or the
    // full-screen reader would still cover it.
    if (!pf::RunLoop::main().runUntil([&] { return !host->presentedViewController(); }, limitSeconds)) {
        result.failure = "the back button did not close the document";
        return result;
    }

    auto mini = DocumentViewController::create(openerInfo(*file));
    // Set before view() is first asked for, so the view is made with the mode already known.
    mini->isMiniShowMode = true;
    auto strip = mini->view();
    strip->setFrame({0, 20, window.bounds().width(), DocumentViewController::kMiniHeight});
    host->view()->addSubview(strip);
    ShotSteps::settle(0.6);
    shootReader(window, shots, "pdf-reader-embedded.png", result);
    // Taken out again so that the host's screen is left without the strip.
    strip->removeFromSuperview();
    result.shown = true;
    return result;
}
