#include "platform/ui/Font.h"

#include <cstdio>

#include "platform/ui/TextMetrics.h"

namespace pf::ui {

Font Font::named(const std::string& name, double size) {
    return Font(name, size, name.find("Bold") != std::string::npos);
}

FontMetrics Font::metrics() const { return TextMetrics::metrics(*this); }

std::string Font::key() const {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.4f%s", size_, bold_ ? "b" : "");
    return buffer;
}

}  // namespace pf::ui
