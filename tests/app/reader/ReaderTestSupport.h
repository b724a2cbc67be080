#pragma once
// The ground of the reader tests: the screen fixture (test world, key window, blue style) with a
// host screen in the window, the sample course document that devserver/tools writes, and blank
// documents of any page count written here, plus the loop steps the screens need.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewController.h"
#include "tests/app/screen/ScreenFixture.h"
#include "tests/support/TestEnv.h"

namespace reader_test {

inline const std::filesystem::path kSample = std::filesystem::path(TC_SAMPLE_MEDIA_DIR) / "document" / "sample.pdf";

// A valid PDF of `pages` empty pages of 200 x 300 points.
inline std::filesystem::path writeBlankPdf(const std::filesystem::path& folder, int pages) {
    std::string out = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    auto object = [&](const std::string& body) {
        offsets.push_back(out.size());
        out += std::to_string(offsets.size()) + " 0 obj " + body + " endobj\n";
    };
    std::string kids;
    for (int i = 0; i < pages; ++i) kids += std::to_string(3 + i) + " 0 R ";
    object("<< /Type /Catalog /Pages 2 0 R >>");
    object("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>");
    for (int i = 0; i < pages; ++i) object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 300] >>");
    const std::size_t xref = out.size();
    out += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (std::size_t at : offsets) {
        std::string number = std::to_string(at);
        out += std::string(10 - number.size(), '0') + number + " 00000 n \n";
    }
    out += "trailer << /Size " + std::to_string(offsets.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    const auto file = folder / ("blank" + std::to_string(pages) + ".pdf");
    std::ofstream(file, std::ios::binary) << out;
    return file;
}

class ReaderFixture : public tc::test::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        host = pf::ui::make<pf::ui::ViewController>();
        window->setRootViewController(host);
    }
    void TearDown() override {
        host.reset();
        ScreenFixture::TearDown();
    }
    static void settle(double seconds = 0.1) { pf::RunLoop::main().advance(seconds); }
    // A single tap is told once a double tap can no longer come.
    void tapAt(pf::ui::Point point) {
        pf::ui::tapAt(*window, point);
        settle(0.4);
    }
    void doubleTapAt(pf::ui::Point point) {
        pf::ui::tapAt(*window, point, 2);
        settle(0.4);
    }

    tc::test::TempDir files;
    std::shared_ptr<pf::ui::ViewController> host;
};

}  // namespace reader_test
