#include "app/question/answer/AnswerImages.h"

#include "app/screen/extension/ImageExtensions.h"
#include "app/shell/CommonData.h"

namespace answer_ui {

// Named images keep their name, which the screen tests read back.
std::shared_ptr<pf::ui::Image> image(const std::string& name) {
    const std::string mapped = CommonData::chgResourceName(name);
    return pf::ui::Image::named(mapped.substr(0, mapped.find('.')));
}

std::shared_ptr<pf::ui::Image> stretched(const std::string& name) { return ImageZTImage::stretchAtCenter(image(name)); }

}  // namespace answer_ui
