#include "app/client/ShotChecks.h"

#include <cstdio>

#include "platform/audit/ScreenAudit.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Window.h"

namespace {

// The pictures are compared at scale 1: small enough to keep in the project, fine enough to show
// a spoilt look.
constexpr double pictureScale = 1;

// The turned view drawn last: a landscape view on its side in the portrait window.
pf::ui::View* turnedView(pf::ui::View& view, pf::ui::Size landscape) {
    if (view.hidden()) return nullptr;
    const auto subviews = view.subviews();
    for (auto it = subviews.rbegin(); it != subviews.rend(); ++it)
        if (pf::ui::View* found = turnedView(**it, landscape)) return found;
    const bool turned = !view.transform().isIdentity() && view.bounds().size == landscape;
    return turned ? &view : nullptr;
}

// The view whose coordinates the picture shows: a screen turned to landscape in a portrait window
// is drawn upright, as its turned view (the root view, or a player's own) lays it out.
pf::ui::View& auditedRoot(pf::ui::Window& frontmost) {
    const pf::ui::Size size = frontmost.bounds().size;
    if (!frontmost.showsTurnedScreen()) return frontmost;
    if (pf::ui::View* view = turnedView(frontmost, {size.height, size.width})) return *view;
    return frontmost;
}

std::string field(std::string text) {
    for (char& c : text)
        if (c == '\t' || c == '\n') c = ' ';
    return text;
}

}  // namespace

ShotChecks::ShotChecks(ShotCheckOptions options) : options_(std::move(options)) {
    if (!options_.writeReferences || options_.references.empty()) return;
    // Written afresh: a reference of a picture the tour no longer draws does not stay behind.
    std::error_code error;
    std::filesystem::remove_all(options_.references, error);
    std::filesystem::create_directories(options_.references, error);
}

void ShotChecks::check(pf::ui::Window& window, const std::string& screen, const std::string& picture) {
    ShotRecord& record = records_.emplace_back();
    record.screen = screen;
    record.picture = picture;
    const auto drawn = pf::render::Renderer::renderScreen(window, pictureScale);
    if (options_.allowances) audit(window, *drawn, record);
    if (!options_.references.empty()) comparePicture(*drawn, record);
    std::fflush(stdout);
}

void ShotChecks::audit(pf::ui::Window& window, const pf::ui::Image& drawn, ShotRecord& record) {
    pf::ui::Window* frontmost = pf::ui::Window::frontmostWindow();
    pf::ui::View& root = auditedRoot(frontmost ? *frontmost : window);
    pf::audit::AuditOptions options;
    // The keyboard is drawn over the window, from outside its tree.
    if (pf::ui::Keyboard::shared().isVisible() && root.asWindow())
        options.coveredAreas.push_back(pf::ui::Keyboard::shared().frame());
    for (auto& finding : pf::audit::auditScreen(root, &drawn, options)) {
        const pf::audit::Allowance* allowance = options_.allowances->find(record.screen, finding);
        // What the design asks for stays in the audit log; only what fails the tour is printed.
        if (!allowance) std::printf("    audit %s: %s\n", record.screen.c_str(), pf::audit::describe(finding).c_str());
        record.findings.push_back({std::move(finding), allowance ? allowance->reason : std::string()});
    }
}

void ShotChecks::comparePicture(const pf::ui::Image& drawn, ShotRecord& record) {
    const auto file = options_.references / record.picture;
    if (options_.writeReferences) {
        const auto error = pf::render::Renderer::writePng(drawn, file);
        record.pictureFailed = !error.empty();
        record.pictureCheck = error.empty() ? "reference written" : error;
    } else if (const auto reference = pf::ui::Image::fromFile(file); !reference) {
        record.pictureFailed = true;
        record.pictureCheck = "no reference picture " + file.string();
    } else {
        const auto difference = pf::audit::comparePictures(*reference, drawn);
        record.pictureFailed = !difference.within({});
        record.pictureCheck = (record.pictureFailed ? "unlike its reference: " : "like its reference: ") +
                              difference.describe();
        if (record.pictureFailed)
            record.pictureCheck += " (a change meant so: scripts/run --tour " + options_.references.filename().string() +
                                   " --write-references, and look at the new picture)";
        if (record.pictureFailed && !options_.unlike.empty()) {
            const auto unlike = options_.unlike / (std::filesystem::path(record.picture).stem().string() + ".unlike.png");
            if (pf::render::Renderer::writePng(drawn, unlike).empty()) record.pictureCheck += "; drawn: " + unlike.string();
        }
    }
    std::printf("    picture %s: %s\n", record.screen.c_str(), record.pictureCheck.c_str());
}

int ShotChecks::failures() const {
    int failed = 0;
    for (const ShotRecord& record : records_) {
        failed += record.pictureFailed;
        for (const AuditedFinding& audited : record.findings) failed += audited.allowance.empty();
    }
    return failed;
}

std::string auditLines(const std::string& tour, const std::vector<ShotRecord>& records) {
    std::string lines;
    for (const ShotRecord& record : records) {
        const std::string head = field(tour) + "\t" + field(record.screen) + "\t";
        if (record.findings.empty()) lines += head + "none\t\t\t\n";
        for (const AuditedFinding& audited : record.findings) {
            const auto& f = audited.finding;
            lines += head + std::string(pf::audit::checkName(f.check)) + "\t" + field(f.className + " \"" + f.subject + "\"") +
                     "\t" + field(f.detail) + "\t" + field(audited.allowance) + "\n";
        }
    }
    return lines;
}
