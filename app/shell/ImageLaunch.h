#pragma once
// The launch picture that fits the device, so the launch screen and the entry screen show the
// same picture as the system did while the process started. Every name has a project-numbered
// form ("LaunchImage-<visitor project><rest of the name>") so one bundle can carry the pictures
// of several projects.
#include <memory>
#include <string>
#include <vector>

namespace pf::ui {
class Image;
}

namespace ImageLaunch {

// The thirteen names, in their fixed order; the two taller phones' names stand outside it.
const std::vector<std::string>& launchImageNames();
inline constexpr const char* kLaunchImage667 = "LaunchImage-800-667h@2x.png";
inline constexpr const char* kLaunchImage736 = "LaunchImage-800-Portrait-736h@3x.png";

std::string getLaunchImageName();
std::string setImageName(const std::string& name);
// The image when there is one, else the project-numbered picture of the name (or nothing).
std::shared_ptr<pf::ui::Image> isVoidImageName(const std::string& name, std::shared_ptr<pf::ui::Image> image);
// The picture callers show: the answered name, else its project-numbered form.
std::shared_ptr<pf::ui::Image> launchImage();

bool isDeviceiPhone();
bool isDeviceiPhone4();
bool isDeviceRetina();
bool isDeviceiPhone5();

}  // namespace ImageLaunch
