#pragma once
// The header above a special topic's articles: the head picture with the title on a dark strip,
// and under it the introduction in a grey box that opens with the summary icon. Its height follows
// the introduction and is final after reset; the setters only store.
#include <memory>
#include <optional>
#include <string>

#include "app/article/view/theory/TheoryTableViewCellConfig.h"
#include "platform/framework/CachingImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class SpecialTopicHeadView : public pf::ui::View {
public:
    static constexpr double kImageHeight = 115;
    static constexpr double kStripHeight = 30;
    static constexpr double kMargin = 15;
    static constexpr int kImageKind = 4;

    explicit SpecialTopicHeadView(const pf::ui::Rect& frame = {});
    std::string className() const override { return "SpecialTopicHeadView"; }

    std::optional<std::string> headImage;
    std::optional<std::string> title;
    std::optional<std::string> brief;
    std::shared_ptr<pf::fw::CachingImageView> imageView;
    std::shared_ptr<pf::ui::Label> titleLabel;
    std::shared_ptr<pf::ui::View> briefView;
    std::shared_ptr<pf::ui::View> briefLabelBackgroud;
    std::shared_ptr<pf::ui::ImageView> stickImageView;
    std::shared_ptr<pf::ui::Label> briefLabel;
    std::shared_ptr<TheoryTableViewCellConfig> configer;
    std::string emptyStr;
    std::shared_ptr<pf::ui::View> line;

    void setHeadImage(std::optional<std::string> address) { headImage = std::move(address); }
    void setTitle(std::optional<std::string> text) { title = std::move(text); }
    void setBrief(std::optional<std::string> text) { brief = std::move(text); }
    void reset();

    // The picture's address at the image view's whole-point size.
    std::optional<std::string> imageAddress() const;

private:
    void addImage();
    void addBrief();
    void addSeparatorLine();
    void loadImage();
    void setHeight(pf::ui::View& view, double height);
};
