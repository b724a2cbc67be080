#pragma once
// The ground of the image-group reader's tests: a navigation controller in the key window with a
// list screen below, pictures served by the stub as the training server's media area serves them
// (each a PNG of its own size), and the reader opened as the course page or an article screen
// opens it.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/account/ZAVIRO.h"
#include "app/reader/view/imagegroup/ImageGroupReader.h"
#include "app/service/config/AppConfig.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/StubHttpClient.h"
#include "platform/ui/NavigationController.h"
#include "tests/app/reader/ReaderTestSupport.h"

namespace reader_test {

class ImageGroupFixture : public ReaderFixture {
protected:
    void SetUp() override {
        ReaderFixture::SetUp();
        AppConfig::shareInstance().setProjectId("37");
        AppConfig::shareInstance().httpUrlBase = "http://server";
        pf::UserDefaults::standard().set("lastLoginAccount", pf::Value("li"));
        ZAVIRO::setAccessToken(std::string("tok"), std::string("r"), std::string("0"), std::string("7200"), std::string("1"));
        below = pf::ui::make<pf::ui::ViewController>();
        navigation = std::make_shared<pf::ui::NavigationController>(below);
        navigation->setNavigationBarHidden(true);
        window->setRootViewController(navigation);
        settle();
    }
    void TearDown() override {
        reader.reset();
        source.reset();
        navigation.reset();
        below.reset();
        ReaderFixture::TearDown();
    }
    static std::string picture(int n) { return "http://server/media/document/slides/" + std::to_string(n) + ".png"; }
    // `count` pictures, 200 points wide and 100 + 10 n high, answered at once unless `failing`.
    void servePictures(int count, std::vector<int> failing = {}) {
        for (int n = 1; n <= count; ++n) {
            const bool fails = std::find(failing.begin(), failing.end(), n) != failing.end();
            const auto bytes = pf::ui::Image::solid(pf::ui::Color::rgba(0.2, 0.4, 0.1 * n), {200, 100.0 + 10 * n})->pngData();
            stub->on("GET", "/media/document/slides/" + std::to_string(n) + ".png",
                     fails ? pf::net::StubAnswer::text("gone", 404)
                           : pf::net::StubAnswer::text(std::string(bytes.begin(), bytes.end())));
        }
    }
    std::vector<std::string> pictures(int count) const {
        std::vector<std::string> out;
        for (int n = 1; n <= count; ++n) out.push_back(picture(n));
        return out;
    }
    // As the article screens open it: pictures titled "%d/%d", the tapped one first.
    std::shared_ptr<ImageGroupReader> openArticle(int count, std::size_t start = 0) {
        source = std::make_shared<ImageGroupPhotoList>(pictures(count));
        reader = ImageGroupReader::initWithDelegate(source);
        reader->displayActionButton = true;
        reader->setCurrentPhotoIndex(start);
        return push();
    }
    // As the course page opens a course document of kind "imagegroup".
    std::shared_ptr<ImageGroupReader> openImageGroup(int count, std::size_t start = 0) {
        source = std::make_shared<ImageGroupPhotoList>(pictures(count), std::string("安全规程图解"));
        reader = ImageGroupReader::initWithDelegate(source);
        reader->isImgGroup = true;
        reader->courseId = 101;
        reader->catalogId = 11;
        reader->documentId = 7102;
        reader->courseTitle = "安全规程图解";
        reader->displayActionButton = true;
        reader->setCurrentPhotoIndex(start);
        return push();
    }
    std::shared_ptr<ImageGroupReader> push() {
        acceptReportsUnlessAnswered();
        navigation->pushViewController(reader, true);
        settle(0.5);
        return reader;
    }
    // A finger swipe to the next (+1) or previous (-1) page, coming to rest.
    void swipePage(int direction) {
        const double width = reader->pagingScrollView()->bounds().width();
        pf::ui::drag(reader->pagingScrollView(), -direction * width * 0.6, 0, {direction * 800.0, 0});
        settle(0.5);
    }
    // Reports are accepted unless the test answered them first (the stub's first rule holds).
    void acceptReportsUnlessAnswered() {
        if (reportsAnswered) return;
        stub->on("POST", "/v1/37/101/document/documentstat",
                 pf::net::StubAnswer::envelope(pf::Value::object({{"Result", true}})));
        reportsAnswered = true;
    }
    void failReports() {
        stub->on("POST", "/v1/37/101/document/documentstat", pf::net::StubAnswer::failure());
        reportsAnswered = true;
    }
    std::vector<std::string> requestedPaths(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& request : stub->requests())
            if (request.path.rfind(prefix, 0) == 0) out.push_back(request.path);
        return out;
    }

    std::shared_ptr<pf::ui::ViewController> below;
    std::shared_ptr<pf::ui::NavigationController> navigation;
    std::shared_ptr<ImageGroupPhotoList> source;
    std::shared_ptr<ImageGroupReader> reader;
    bool reportsAnswered = false;
};

}  // namespace reader_test
