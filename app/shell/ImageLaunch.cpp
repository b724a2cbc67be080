/*
 * Picks a launch picture name from the device kind, screen size, scale and orientation, then loads
 * it. getLaunchImageName sends everything but tablets to phoneName; for tablets it gives probe a
 * pair of names, and probe takes the second untested when the first does not load. The plain name
 * is answered even if only its project-numbered picture was found, so launchImage has to try the
 * numbered form again.
 */
#include "app/shell/ImageLaunch.h"

#include "app/service/config/AppConfig.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Image.h"
#include "platform/ui/MainScreen.h"

namespace ImageLaunch {
namespace {

// Entry i when it (or its project-numbered form) loads with a width, else entry j.
std::string probe(std::size_t i, std::size_t j) {
    const auto& names = launchImageNames();
    auto image = isVoidImageName(names[i], pf::ui::Image::named(names[i]));
    return image && image->size().width != 0 ? names[i] : names[j];
}

bool portrait(pf::DeviceOrientation orientation) {
    return orientation == pf::DeviceOrientation::Portrait || orientation == pf::DeviceOrientation::PortraitUpsideDown;
}

// The order of the tests matters: retina screens 480 high leave first, and others that
// isDeviceiPhone5 turns down get entry 0, so the width tests see only taller phones.
std::string phoneName() {
    if (isDeviceiPhone4() && isDeviceRetina()) return probe(1, 2);
    if (!isDeviceiPhone5()) return launchImageNames()[0];
    const double width = pf::ui::mainScreenBounds().size.width;
    if (width == 375) return kLaunchImage667;
    if (width == 414) return kLaunchImage736;
    // Entry 1 only decides between the two 568h names: entry 3 when it loads, else entry 4,
    // neither of them tested here.
    const auto& names = launchImageNames();
    auto image = isVoidImageName(names[1], pf::ui::Image::named(names[1]));
    return image && image->size().width != 0 ? names[3] : names[4];
}

}  // namespace

const std::vector<std::string>& launchImageNames() {
    // The code above and below picks these by position, so the order must stay and new names go at
    // the end.
    static const std::vector<std::string> names = {
        "LaunchImage.png",
        "LaunchImage@2x.png",
        "LaunchImage-700@2x.png",
        "LaunchImage-568h@2x.png",
        "LaunchImage-700-568h@2x.png",
        "LaunchImage-700-Portrait@2x~ipad.png",
        "LaunchImage-Portrait@2x~ipad.png",
        "LaunchImage-700-Portrait~ipad.png",
        "LaunchImage-Portrait~ipad.png",
        "LaunchImage-Landscape@2x~ipad.png",
        "LaunchImage-700-Landscape@2x~ipad.png",
        "LaunchImage-Landscape~ipad.png",
        "LaunchImage-700-Landscape~ipad.png",
    };
    return names;
}

std::string getLaunchImageName() {
    if (isDeviceiPhone()) return phoneName();
    // Any orientation but the two portrait ones takes the landscape names.
    const bool upright = portrait(pf::Device::current().orientation());
    if (upright) return isDeviceRetina() ? probe(5, 6) : probe(7, 8);
    return isDeviceRetina() ? probe(9, 10) : probe(11, 12);
}

std::string setImageName(const std::string& name) {
    const auto id = pf::Value(AppConfig::shareInstance().vistProjectId.value_or("")).toInt();
    const std::string rest = name.size() > 11 ? name.substr(11) : std::string();
    return pf::format("LaunchImage-%@%@", pf::Value(id), rest);
}

std::shared_ptr<pf::ui::Image> isVoidImageName(const std::string& name, std::shared_ptr<pf::ui::Image> image) {
    if (image) return image;
    return pf::ui::Image::named(setImageName(name));
}

std::shared_ptr<pf::ui::Image> launchImage() {
    const std::string name = getLaunchImageName();
    if (auto image = pf::ui::Image::named(name)) return image;
    return pf::ui::Image::named(setImageName(name));
}

bool isDeviceiPhone() { return pf::Device::current().idiom() != pf::InterfaceIdiom::Tablet; }

bool isDeviceiPhone4() { return pf::ui::mainScreenBounds().size.height == 480; }

bool isDeviceRetina() {
    const auto& device = pf::Device::current();
    return device.supportsDisplayLink() && device.screenScale() == 2.0;
}

bool isDeviceiPhone5() { return pf::Device::current().idiom() == pf::InterfaceIdiom::Phone && pf::ui::mainScreenBounds().size.height > 480; }

}  // namespace ImageLaunch
