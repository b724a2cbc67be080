#include "app/client/UprightPicture.h"

#include "platform/render/Renderer.h"
#include "platform/ui/Window.h"

// The renderer itself draws a screen turned to landscape as the turned phone shows it.
std::string drawUpright(pf::ui::Window& window, const std::filesystem::path& file) {
    return pf::render::Renderer::renderToPng(window, file);
}
