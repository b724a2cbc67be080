#include "app/article/view/party/RurIviduArticleDetailView.h"

#include "platform/ui/TextMetrics.h"

using pf::ui::Rect;

namespace {
constexpr double kTitleFont = 18;
constexpr double kBodyFont = 15;
constexpr double kTitleGap = 15;
}  // namespace

RurIviduArticleDetailView::RurIviduArticleDetailView(Rect frame) : ScrollView(frame) {}

std::shared_ptr<RurIviduArticleDetailView> RurIviduArticleDetailView::initWithFrame(Rect frame) {
    auto view = pf::ui::make<RurIviduArticleDetailView>(frame);
    view->setBackgroundColor(pf::ui::Color::whiteColor());
    return view;
}

void RurIviduArticleDetailView::initUIWithInfo(const std::shared_ptr<RurIviduDetailUnit>& detail) {
    info = detail;
    if (titleLabel) titleLabel->removeFromSuperview();
    if (contentLabel) contentLabel->removeFromSuperview();
    const double width = frame().size.width - 2 * paddingX;
    const std::string title = detail ? detail->Title.value_or("") : std::string();
    const double titleHeight =
        pf::ui::TextMetrics::sizeOf(title, pf::ui::Font::boldSystemFont(kTitleFont), {width, 0}).height;
    titleLabel = pf::ui::make<pf::ui::Label>(Rect(paddingX, paddingY, width, titleHeight));
    titleLabel->setFont(pf::ui::Font::boldSystemFont(kTitleFont));
    titleLabel->textColor = pf::ui::Color::hex(0x333333);
    titleLabel->numberOfLines = 0;
    titleLabel->setText(title);
    addSubview(titleLabel);

    contentLabel = pf::ui::make<pf::ui::RichTextLabel>(Rect(paddingX, titleLabel->frame().maxY() + kTitleGap, width, 0));
    contentLabel->setFont(pf::ui::Font::systemFont(kBodyFont));
    contentLabel->setTextColor(pf::ui::Color::hex(0x555555));
    contentLabel->setText(detail ? detail->RichTextContent.value_or("") : std::string());
    Rect body = contentLabel->frame();
    body.size.height = contentLabel->optimumSize().height;
    contentLabel->setFrame(body);
    addSubview(contentLabel);

    myHeight = contentLabel->frame().maxY() + paddingY;
    setContentSize({frame().size.width, myHeight});
}
