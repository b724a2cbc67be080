#pragma once
// A controller's entry in a tab bar.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Color.h"

namespace pf::ui {

class Image;

class TabBarItem {
public:
    std::optional<std::string> title;
    std::shared_ptr<Image> image;
    std::shared_ptr<Image> selectedImage;
    std::optional<std::string> badgeValue;
    int tag = 0;
    // Title colour and font size for the selected state; absent means the bar's default.
    std::optional<Color> selectedTitleColor;
    std::optional<double> selectedTitleFontSize;
    std::optional<Color> normalTitleColor;
};

}  // namespace pf::ui
