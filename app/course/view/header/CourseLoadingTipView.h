#pragma once
// The black cover with a turning spinner laid over the player area while a resource is prepared;
// the spinner stays centred however the owner sizes the cover.
#include <memory>
#include <string>

#include "app/screen/widget/CMActivityIndicatorView.h"
#include "platform/ui/View.h"

class CourseLoadingTipView : public pf::ui::View {
public:
    explicit CourseLoadingTipView(pf::ui::Rect frame = {});
    // A cover with a zero frame, for the caller to size and place.
    static std::shared_ptr<CourseLoadingTipView> creatSelf();
    std::string className() const override { return "CourseLoadingTipView"; }

    const std::shared_ptr<CMActivityIndicatorView>& spinner() const { return spinner_; }
    // Flexible margins alone cannot centre a spinner in a cover that started with no size.
    void layoutSubviews() override;

private:
    std::shared_ptr<CMActivityIndicatorView> spinner_;
};
