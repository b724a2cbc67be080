#pragma once
// The application bundle: a folder of resources with Info.plist. The main bundle's folder comes
// from the command-line option `--bundle`, else the environment variable TC_BUNDLE_DIR, else the
// source tree's bundle/ folder.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Device.h"
#include "platform/foundation/Value.h"

namespace pf {

struct PixelSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// Width and height from a PNG file's header; nothing for another kind of file.
std::optional<PixelSize> pngPixelSize(const std::filesystem::path& file);

// A named image found in the bundle: its file, the scale its name carries ("@2x" is 2) and its
// natural size in points (pixels / scale; 0 x 0 for files other than PNG, which the image loader
// measures itself).
struct BundleImage {
    std::filesystem::path file;
    double scale = 1;
    double width = 0;
    double height = 0;
};

class Bundle {
public:
    using Path = std::filesystem::path;

    static Bundle& main();
    // Reads `--bundle PATH` or `--bundle=PATH`; without it the environment and the source tree decide.
    static void configure(int argc, const char* const* argv);
    static void setMainFolder(const Path& folder);
    static void resetForTests();

    // The screen's traits that pick image variants. Defaults: scale 2, phone.
    static void setScreenScale(double scale);
    static double screenScale();
    static void setPadIdiom(bool pad);
    static bool isPadIdiom();

    explicit Bundle(Path folder);

    const Path& folder() const { return folder_; }
    const ValueObject& infoDictionary() const { return info_; }
    const Value* infoValue(std::string_view key) const { return info_.find(key); }
    std::string identifier() const;    // CFBundleIdentifier
    std::string shortVersion() const;  // CFBundleShortVersionString
    std::string version() const;       // CFBundleVersion
    std::string name() const;          // CFBundleName
    std::string displayName() const;   // CFBundleDisplayName, else the name
    // UIViewControllerBasedStatusBarAppearance; absent means true.
    bool viewControllerBasedStatusBarAppearance() const;

    // The file "name" or "name.type" (name may hold sub-folders); nothing when it is not a file
    // in the bundle or the name climbs out of it.
    std::optional<Path> pathForResource(std::string_view name, std::string_view type = {}) const;
    bool resourceExists(std::string_view fileName) const { return pathForResource(fileName).has_value(); }
    std::optional<Value> propertyList(std::string_view fileName) const;

    // ".png" is added to a name without an extension; a name that carries "@2x" or "@3x" is
    // taken as it is. Otherwise the variant of the screen's scale comes first, then higher
    // scales, then lower ones; on a tablet "~ipad" variants come before the plain ones, on a phone
    // "~iphone" variants do.
    std::optional<BundleImage> imageNamed(std::string_view name) const;
    std::optional<BundleImage> imageNamed(std::string_view name, double scale, InterfaceIdiom idiom) const;

private:
    std::optional<BundleImage> imageAt(const Path& file, double scale) const;
    std::string infoText(std::string_view key) const;

    Path folder_;
    ValueObject info_;
};

}  // namespace pf
