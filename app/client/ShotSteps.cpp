/*
 * Gives scripted walks their common steps: wait for a condition, let the run loop go on, draw the
 * window, pop back to a known screen. One deadline, fixed when the object is built, bounds the
 * waits; settling and drawing use up the same time. A finished request reaches a walk through the
 * listener's flag, which a wait polls.
 */
#include "app/client/ShotSteps.h"

#include "app/client/SampleRecords.h"
#include "app/client/UprightPicture.h"
#include "app/reader/model/DocumentModels.h"
#include "platform/foundation/RunLoop.h"
#include "platform/framework/Message.h"
#include "platform/render/Renderer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

FinishedRoutineListener::FinishedRoutineListener() {
    // The flag follows the latest message, so the listener serves one request; a second one on it
    // would mix the two states.
    registerHandler("ApiRoutine:", [this](pf::fw::Message& m) { finished = m.isFinished(); });
}

ShotSteps::ShotSteps(pf::ui::Window& window, std::filesystem::path shots, std::string prefix, double limitSeconds)
    : window_(window), folder_(std::move(shots)), prefix_(std::move(prefix)),
      deadline_(pf::RunLoop::main().now() + limitSeconds) {}

bool ShotSteps::waitFor(const std::string& what, const std::function<bool()>& ready) {
    // With a limit of 60 seconds and 45 already gone, this wait gets at most 15. Once nothing is
    // left, the condition is not tried and the wait fails.
    const double left = deadline_ - pf::RunLoop::main().now();
    if (left > 0 && pf::RunLoop::main().runUntil(ready, left)) return true;
    failure = what + " did not come in time";
    return false;
}

std::shared_ptr<GetDocumentUrlModel> askDocumentAddresses(const std::shared_ptr<FinishedRoutineListener>& listener,
                                                          std::int64_t course, std::int64_t catalog, std::int64_t document) {
    auto addresses = pf::fw::Model::modelWithObserver<GetDocumentUrlModel>(listener);
    addresses->courseId = course;
    addresses->catalogId = catalog;
    addresses->documentId = document;
    addresses->firstPage();
    return addresses;
}

std::shared_ptr<GetDocumentUrlModel> ShotSteps::askSampleDocumentAddresses() {
    auto listener = std::make_shared<FinishedRoutineListener>();
    auto addresses = askDocumentAddresses(listener, kSampleCourse, kSampleCatalog, kSampleDocument);
    if (!waitFor("the sample document's addresses", [&] { return listener->finished; })) return nullptr;
    return addresses;
}

void ShotSteps::settle(double seconds) { pf::RunLoop::main().runFor(seconds); }

std::string ShotSteps::nextFile(const std::string& name, double settleFirst) const {
    if (settleFirst > 0) settle(settleFirst);
    // The number comes from the pictures drawn so far: with two in the list, "search" under
    // "theory" becomes "theory-3-search.png". A picture that fails is not listed, so the next one
    // takes its number.
    return prefix_ + "-" + std::to_string(shots.size() + 1) + "-" + name + ".png";
}

void ShotSteps::shot(const std::string& name, double settleFirst) {
    const std::string file = nextFile(name, settleFirst);
    if (pf::render::Renderer::renderToPng(window_, folder_ / file).empty()) shots.push_back(file);
}

void ShotSteps::turnedShot(const std::string& name, double settleFirst) {
    const std::string file = nextFile(name, settleFirst);
    if (drawUpright(window_, folder_ / file).empty()) shots.push_back(file);
}

std::shared_ptr<pf::ui::ViewController> StackSteps::topScreen() const { return navigation_.topViewController(); }

void StackSteps::popTo(pf::ui::ViewController* screen) {
    // The size check ends the loop at the bottom screen when `screen` is null or not on the stack.
    while (navigation_.topViewController().get() != screen && navigation_.viewControllers().size() > 1)
        navigation_.popViewControllerAnimated(false);
    settle();
}
