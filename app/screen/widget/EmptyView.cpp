/*
 * Shows a white page with an image and two texts, grouped in a panel that moves as a whole. The
 * constructor places everything once; the setters then fill in the contents and lay the texts out
 * again from the image's bottom edge, so the image's frame has to be settled first. Showing the
 * view also brings it in front of its siblings.
 */
#include "app/screen/widget/EmptyView.h"

#include "app/screen/extension/ViewFrameUtil.h"

using pf::ui::Color;
using pf::ui::Label;
using pf::ui::Rect;

namespace {

const Color kGreyText = Color::white(0.6);

std::shared_ptr<Label> centredLabel(double width, double height, pf::ui::Point centre, double fontSize,
                                    const Color& color) {
    auto label = pf::ui::make<Label>(Rect(0, 0, width, height));
    label->setCenter(centre);
    label->numberOfLines = 0;
    label->textColor = color;
    label->textAlignment = pf::ui::TextAlignment::Center;
    label->setFont(pf::ui::Font::systemFont(fontSize));
    label->setBackgroundColor(Color::clear());
    return label;
}

}  // namespace

EmptyView::EmptyView(Rect frame) : View(frame) {
    const double w = frame.width(), h = frame.height();
    setBackgroundColor(Color::whiteColor());
    centerView_ = pf::ui::make<View>(Rect(0, 0, w, kPanelHeight));
    centerView_->setCenter({w / 2, h / 3});
    centerView_->setBackgroundColor(Color::clear());
    addSubview(centerView_);

    // It has no size yet; setEmptyImg gives it the size of its image.
    emptyImgView_ = pf::ui::make<pf::ui::ImageView>();
    emptyImgView_->setCenter({w / 2, 10});
    emptyImgView_->setBackgroundColor(Color::clear());
    centerView_->addSubview(emptyImgView_);

    textLab_ = centredLabel(w, 52, {w / 2, 70}, 17, Color::blue());
    textLab_->setText("暂无数据");
    centerView_->addSubview(textLab_);

    subTextLab_ = centredLabel(w, 42, {w / 2, 90}, 15, Color::gray());
    centerView_->addSubview(subTextLab_);
}

// The texts' centres hang from the image: a bottom edge at 100 puts them at 140 and 170.
void EmptyView::placeTextsUnderImage() {
    const double midX = bounds().width() / 2;
    const double imageBottom = ViewFrameUtil::bottom(emptyImgView_.get());
    textLab_->setCenter({midX, imageBottom + 40});
    subTextLab_->setCenter({midX, imageBottom + 70});
}

void EmptyView::setEmptyImg(const std::optional<std::string>& imgName, const std::optional<std::string>& text,
                            const std::optional<std::string>& subText) {
    auto image = imgName ? pf::ui::Image::named(*imgName) : nullptr;
    emptyImgView_->setImage(image);
    textLab_->setText(text.value_or(""));
    // The colour goes by the name, not the image: a name that finds no image still gives grey
    // text.
    textLab_->textColor = imgName ? kGreyText : Color::black();
    subTextLab_->setText(subText.value_or(""));

    const pf::ui::Size size = image ? image->size() : pf::ui::Size{};
    // Resizing from the old origin shifts the centre, so the centre is set afterwards. Without an
    // image the view shrinks to nothing there, and the texts follow it.
    emptyImgView_->setFrame(Rect(emptyImgView_->frame().origin, size));
    emptyImgView_->setCenter({bounds().width() / 2, centerView_->bounds().height() / 2});
    placeTextsUnderImage();
}

void EmptyView::setEmptyImg(const std::optional<std::string>& imgName, const std::optional<std::string>& text) {
    setEmptyImg(imgName, text, std::nullopt);
}

void EmptyView::setTrainEmptyText(const std::optional<std::string>& text, const std::optional<std::string>& subText) {
    for (auto* label : {textLab_.get(), subTextLab_.get()}) {
        // The size stays 18 after later setEmptyImg calls, which set no font.
        label->setFont(pf::ui::Font::systemFont(18));
        label->textColor = kGreyText;
    }
    textLab_->setText(text.value_or(""));
    subTextLab_->setText(subText.value_or(""));
    placeTextsUnderImage();
}

void EmptyView::setHidden(bool hidden) {
    if (!hidden)
        if (auto* parent = superview()) parent->bringSubviewToFront(this);
    View::setHidden(hidden);
}

void EmptyView::setFrame(const Rect& frame) {
    // Centres the panel at half the height, where the constructor used a third: 300 instead of 200
    // for a height of 600.
    centerView_->setCenter({frame.width() / 2, frame.height() / 2});
    View::setFrame(frame);
}
