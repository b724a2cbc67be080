#include "app/client/UprightPicture.h"

#include <cstring>
#include <memory>

#include "platform/render/Renderer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/Window.h"

namespace {

// The picture turned a quarter: counter-clockwise undoes an interface turned to the right
// (its content drawn turned clockwise), clockwise one turned to the left.
std::shared_ptr<pf::ui::Image> quarterTurned(const pf::ui::Image& image, bool counterClockwise) {
    const int w = image.pixelWidth();
    const int h = image.pixelHeight();
    auto turned = std::make_shared<pf::ui::Image>(h, w, image.scale());
    const auto& from = image.pixels();
    auto& to = turned->mutablePixels();
    to.resize(from.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int tx = counterClockwise ? y : h - 1 - y;
            const int ty = counterClockwise ? w - 1 - x : x;
            std::memcpy(&to[(static_cast<std::size_t>(ty) * h + tx) * 4], &from[(static_cast<std::size_t>(y) * w + x) * 4], 4);
        }
    return turned;
}

}  // namespace

std::string drawUpright(pf::ui::Window& window, const std::filesystem::path& file) {
    const auto orientation = pf::ui::Application::shared().statusBar().orientation;
    if (!pf::ui::isLandscape(orientation)) return pf::render::Renderer::renderToPng(window, file);
    auto screen = pf::render::Renderer::renderScreen(window);
    auto turned = quarterTurned(*screen, orientation == pf::ui::InterfaceOrientation::LandscapeRight);
    return pf::render::Renderer::writePng(*turned, file);
}
