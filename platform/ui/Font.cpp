#include "platform/ui/Font.h"

#include "platform/foundation/NumberFormat.h"
#include "platform/ui/TextMetrics.h"

namespace pf::ui {

Font Font::named(const std::string& name, double size) {
    return Font(name, size, name.find("Bold") != std::string::npos);
}

FontMetrics Font::metrics() const { return TextMetrics::metrics(*this); }

std::string Font::key() const {
    std::string key;
    pf::appendFixed(key, size_, 4);
    if (bold_) key += 'b';
    // As the 48-byte buffer it was first written into cut it.
    if (key.size() > 47) key.resize(47);
    return key;
}

}  // namespace pf::ui
