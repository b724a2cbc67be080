#pragma once
// A carousel variant that counts its pages ("2/5" in the bottom-right corner) instead of dots and
// does not switch by itself.
#include <memory>
#include <string>

#include "app/screen/widget/QLWheelImageView.h"

class HometownWheelImgView : public QLWheelImageView {
public:
    static constexpr int kPageLabelTag = 2000;

    explicit HometownWheelImgView(const pf::ui::Rect& frame = {}) : QLWheelImageView(frame) {}
    std::string className() const override { return "HometownWheelImgView"; }

    // The entries with the last one once more in front; the caller then calls setupViews.
    static std::shared_ptr<HometownWheelImgView> initWithFrame_delegate_focusImageItems(
        const pf::ui::Rect& frame, std::weak_ptr<QLWheelImageViewDelegate> delegate, Items items);

    void setupViews() override;
    void scrollViewDidScroll(pf::ui::ScrollView* scrollView) override;

    std::size_t pages = 0;

private:
    void showPage(int page);
};
