/*
 * Finds resources, property lists and image variants in a folder and reads their basic facts. The
 * shared state holds the chosen folder, the main bundle made from it at first use, and the screen
 * traits that the short form of `imageNamed` passes on to the long one. File lookups go through
 * `pathForResource`, which keeps them inside the folder; an image found that way gets its size
 * from the PNG header.
 */
#include "platform/foundation/Bundle.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/foundation/CommandLine.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/PropertyList.h"

namespace pf {
namespace fs = std::filesystem;
namespace {

// Image loading asks for the main bundle off the main thread too, so its creation is guarded.
struct MainBundleState {
    // Guards `folder` and `bundle`, which must change together: a bundle belongs to the folder it
    // was built from.
    std::mutex mutex;
    std::optional<fs::path> folder;
    std::unique_ptr<Bundle> bundle;
    double scale = 2;
    bool pad = false;
};

MainBundleState& state() {
    static MainBundleState s;
    return s;
}

fs::path sourceTreeBundle() { return TC_SOURCE_BUNDLE_DIR; }

fs::path defaultFolder() {
    if (const char* env = std::getenv("TC_BUNDLE_DIR"); env && *env) return env;
    return sourceTreeBundle();
}

std::optional<fs::path> folderFromArguments(int argc, const char* const* argv) {
    auto folder = commandLineOption(argc, argv, "--bundle");
    return folder ? std::optional<fs::path>(*folder) : std::nullopt;
}

bool staysInside(const fs::path& relative) {
    // An absolute path must be refused before joining, since `folder_ / "/x"` would be just "/x".
    if (relative.empty() || relative.is_absolute()) return false;
    for (const auto& part : relative)
        if (part == "..") return false;
    return true;
}

std::uint32_t bigEndian32(const unsigned char* p) {
    // Each byte is widened before its shift; a top byte of 0x80 or more would not fit a signed
    // int.
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// The scale a file name carries before its idiom suffix and extension ("a@2x~ipad.png" is 2).
std::optional<int> scaleInName(std::string_view base) {
    for (int s : {2, 3})
        if (base.find("@" + std::to_string(s) + "x") != std::string_view::npos) return s;
    return std::nullopt;
}

// The screen's scale first, then the higher ones ascending, then the lower ones descending.
std::vector<int> scaleOrder(double scale) {
    // Rounded to the nearest whole scale and held to 1 to 3. A scale of 2 gives the order 2, 3, 1;
    // a scale of 1 gives 1, 2, 3.
    const int own = std::clamp(static_cast<int>(std::lround(scale)), 1, 3);
    std::vector<int> order{own};
    for (int s = own + 1; s <= 3; ++s) order.push_back(s);
    for (int s = own - 1; s >= 1; --s) order.push_back(s);
    return order;
}

}  // namespace

std::optional<PixelSize> pngPixelSize(const fs::path& file) {
    // Signature (8 bytes), IHDR length and type (8 bytes), then width and height.
    static constexpr std::array<unsigned char, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::array<unsigned char, 24> head{};
    std::ifstream in(file, std::ios::binary);
    // A file shorter than these 24 bytes fails the read and counts as no PNG.
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
    if (!std::equal(signature.begin(), signature.end(), head.begin())) return std::nullopt;
    if (std::string_view(reinterpret_cast<const char*>(head.data()) + 12, 4) != "IHDR") return std::nullopt;
    return PixelSize{bigEndian32(head.data() + 16), bigEndian32(head.data() + 20)};
}

Bundle& Bundle::main() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // Without a set folder, the environment is read at this moment, not at program start.
    if (!s.bundle) s.bundle = std::make_unique<Bundle>(s.folder.value_or(defaultFolder()));
    return *s.bundle;
}

void Bundle::configure(int argc, const char* const* argv) {
    setMainFolder(folderFromArguments(argc, argv).value_or(defaultFolder()));
}

void Bundle::setMainFolder(const Path& folder) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.folder = folder;
    // Destroys the current main bundle, so references taken from `main()` before this call must
    // not be used after it. The next `main()` builds one from the new folder.
    s.bundle.reset();
}

void Bundle::resetForTests() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.folder.reset();
    s.bundle.reset();
    s.scale = 2;
    s.pad = false;
}

void Bundle::setScreenScale(double scale) { state().scale = scale; }
double Bundle::screenScale() { return state().scale; }
void Bundle::setPadIdiom(bool pad) { state().pad = pad; }
bool Bundle::isPadIdiom() { return state().pad; }

Bundle::Bundle(Path folder) : folder_(std::move(folder)) {
    // A missing list, or one whose top level is not a dictionary, leaves `info_` empty; the text
    // getters then return empty strings.
    if (auto info = readPropertyList(folder_ / "Info.plist"); info && info->isObject()) info_ = *info->objectValue();
}

std::string Bundle::infoText(std::string_view key) const {
    const Value* v = info_.find(key);
    return v ? v->textOr() : std::string();
}

std::string Bundle::identifier() const { return infoText("CFBundleIdentifier"); }
std::string Bundle::shortVersion() const { return infoText("CFBundleShortVersionString"); }
std::string Bundle::version() const { return infoText("CFBundleVersion"); }
std::string Bundle::name() const { return infoText("CFBundleName"); }

std::string Bundle::displayName() const {
    std::string shown = infoText("CFBundleDisplayName");
    return shown.empty() ? name() : shown;
}

bool Bundle::viewControllerBasedStatusBarAppearance() const {
    const Value* v = info_.find("UIViewControllerBasedStatusBarAppearance");
    return !v || v->toBool();
}

std::optional<fs::path> Bundle::pathForResource(std::string_view name, std::string_view type) const {
    std::string file(name);
    if (!type.empty()) file += "." + std::string(type);
    // Normalizing first lets a harmless "a/../b.png" through as "b.png", while "../b.png" keeps
    // its ".." and is refused below.
    const fs::path relative = fs::path(file).lexically_normal();
    if (!staysInside(relative)) return std::nullopt;
    fs::path full = folder_ / relative;
    std::error_code ec;
    // The form with an error code returns false instead of throwing; folders are not accepted
    // either.
    if (!fs::is_regular_file(full, ec)) return std::nullopt;
    return full;
}

std::optional<Value> Bundle::propertyList(std::string_view fileName) const {
    auto file = pathForResource(fileName);
    return file ? readPropertyList(*file) : std::nullopt;
}

std::optional<BundleImage> Bundle::imageNamed(std::string_view name) const {
    return imageNamed(name, screenScale(), isPadIdiom() ? InterfaceIdiom::Tablet : InterfaceIdiom::Phone);
}

std::optional<BundleImage> Bundle::imageNamed(std::string_view name, double scale, InterfaceIdiom idiom) const {
    if (name.empty()) return std::nullopt;
    const fs::path asGiven(name);
    std::string base(name);
    std::string ext = "png";
    // Splits "icons/star.jpg" into the base "icons/star" and the extension "jpg", so the scale and
    // idiom can be put between them.
    if (asGiven.has_extension()) {
        ext = asGiven.extension().string().substr(1);
        base = (asGiven.parent_path() / asGiven.stem()).string();
    }
    if (auto own = scaleInName(asGiven.filename().string())) {
        auto file = pathForResource(base + "." + ext);
        return file ? imageAt(*file, *own) : std::nullopt;
    }
    const std::array<std::string, 2> idioms{idiom == InterfaceIdiom::Tablet ? "~ipad" : "~iphone", ""};
    for (const std::string& idiom : idioms) {
        for (int s : scaleOrder(scale)) {
            const std::string suffix = s == 1 ? "" : "@" + std::to_string(s) + "x";
            // The image keeps the scale of the file found, not the one asked for, so a fallback
            // still has its right size in points.
            if (auto file = pathForResource(base + suffix + idiom + "." + ext)) return imageAt(*file, s);
        }
    }
    return std::nullopt;
}

std::optional<BundleImage> Bundle::imageAt(const Path& file, double scale) const {
    BundleImage image{file, scale, 0, 0};
    if (auto pixels = pngPixelSize(file)) {
        // A PNG 120 pixels wide at scale 2 is 60 points wide; the double divisor keeps fractions,
        // so 121 pixels give 60.5.
        image.width = pixels->width / scale;
        image.height = pixels->height / scale;
    }
    return image;
}

}  // namespace pf
