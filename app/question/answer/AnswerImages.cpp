#include "app/question/answer/AnswerImages.h"

#include "app/screen/extension/ImageExtensions.h"
#include "app/screen/util/QLImgServer.h"
#include "app/shell/CommonData.h"

namespace answer_ui {

std::shared_ptr<pf::ui::Image> image(const std::string& name) {
    return QLImgServer::shareInstance().getImageByName(CommonData::chgResourceName(name), std::string("png"));
}

std::shared_ptr<pf::ui::Image> stretched(const std::string& name) { return ImageZTImage::stretchAtCenter(image(name)); }

}  // namespace answer_ui
