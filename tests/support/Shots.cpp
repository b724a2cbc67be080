/*
 * Renders a view to a PNG in the folder named by an environment variable, and does nothing when
 * that is unset or empty.
 */
#include "tests/support/Shots.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "platform/render/Renderer.h"

namespace tc::test {

namespace {

// The name never leaves the folder.
std::string safeName(const std::string& name) {
    std::string out;
    // "a/b.c" becomes "a_b_c", so separators and dots cannot form a path; different names may thus
    // share one file.
    for (unsigned char c : name) out += std::isalnum(c) || c == '-' || c == '_' ? static_cast<char>(c) : '_';
    return out.empty() ? std::string("shot") : out;
}

}  // namespace

bool shot(pf::ui::View& view, const std::string& name) {
    const char* dir = std::getenv("TC_SHOTS_DIR");
    if (!dir || !*dir) return false;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    auto file = std::filesystem::path(dir) / (safeName(name) + ".png");
    // An empty result from renderToPng counts as success.
    return pf::render::Renderer::renderToPng(view, file).empty();
}

}  // namespace tc::test
