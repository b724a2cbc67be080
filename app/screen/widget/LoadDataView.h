#pragma once
// The loading placeholder: a spinning image beside "  正在加载" on a light grey page. Showing the
// view starts the spinner and brings the view to the front; hiding stops it.
#include <memory>

#include "app/screen/widget/CMActivityIndicatorView.h"
#include "platform/ui/View.h"

class LoadDataView : public pf::ui::View {
public:
    static constexpr const char* kLoadingText = "  正在加载";

    explicit LoadDataView(pf::ui::Rect frame = {});
    std::string className() const override { return "LoadDataView"; }

    void setHidden(bool hidden);
    // Re-centres the panel in the new size, then takes the frame.
    void setFrame(const pf::ui::Rect& frame);

    const std::shared_ptr<pf::ui::View>& centerView() const { return centerView_; }
    const std::shared_ptr<CMActivityIndicatorView>& activityIndicatorView() const { return activityIndicatorView_; }

private:
    std::shared_ptr<pf::ui::View> centerView_;
    std::shared_ptr<CMActivityIndicatorView> activityIndicatorView_;
};
