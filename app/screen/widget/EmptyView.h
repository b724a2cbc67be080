#pragma once
// The placeholder of a list or page with nothing to show: an image, a text and a sub-text in a
// panel centred across the view. The panel sits at a third of the height until the first frame
// change, and at half the height from then on.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class EmptyView : public pf::ui::View {
public:
    static constexpr double kPanelHeight = 100;

    explicit EmptyView(pf::ui::Rect frame = {});
    std::string className() const override { return "EmptyView"; }

    // Image (the bundle image of the name), text and sub-text, laid out under the image; the
    // text is grey with an image name given and black without.
    void setEmptyImg(const std::optional<std::string>& imgName, const std::optional<std::string>& text,
                     const std::optional<std::string>& subText);
    void setEmptyImg(const std::optional<std::string>& imgName, const std::optional<std::string>& text);
    // The grey 18-point texts, under the image where it is now.
    void setTrainEmptyText(const std::optional<std::string>& text, const std::optional<std::string>& subText);

    // Showing also brings the view to the front of its superview.
    void setHidden(bool hidden);
    // Re-centres the panel in the new size, then takes the frame.
    void setFrame(const pf::ui::Rect& frame);

    const std::shared_ptr<pf::ui::View>& centerView() const { return centerView_; }
    const std::shared_ptr<pf::ui::ImageView>& emptyImgView() const { return emptyImgView_; }
    const std::shared_ptr<pf::ui::Label>& textLab() const { return textLab_; }
    const std::shared_ptr<pf::ui::Label>& subTextLab() const { return subTextLab_; }

private:
    void placeTextsUnderImage();

    std::shared_ptr<pf::ui::View> centerView_;
    std::shared_ptr<pf::ui::ImageView> emptyImgView_;
    std::shared_ptr<pf::ui::Label> textLab_;
    std::shared_ptr<pf::ui::Label> subTextLab_;
};
