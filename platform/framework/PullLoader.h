#pragma once
// The framework's pull loader: a view shown above a scroll view's content that follows the pull.
// While the content is dragged down past the trigger height it is pulling; let go there, it is
// loading until finishLoading(). Every change of state runs stateChanged(), which a subclass
// overrides to give the loader its look; load() runs when the loader first enters a view tree
// and unload() when it leaves one.
#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace pf::ui {
class ActivityIndicator;
class ImageView;
class Label;
class ScrollView;
}  // namespace pf::ui

namespace pf::fw {

enum class PullLoaderState { Normal, Pulling, Loading };

class PullLoader : public ui::View {
public:
    static constexpr double kTriggerHeight = 60;

    explicit PullLoader(ui::Rect frame = {});
    ~PullLoader() override;
    std::string className() const override { return "PullLoader"; }

    // Follows the scroll view's offset (held weakly).
    void attachTo(const std::shared_ptr<ui::ScrollView>& scrollView);
    PullLoaderState state() const { return state_; }
    void setState(PullLoaderState state);
    void finishLoading() { setState(PullLoaderState::Normal); }

    // Whether state changes are animated by the subclass's look.
    bool animated = true;

    // What the framework lays out and loads resources for.
    virtual bool supportsAutoLayout() const { return false; }
    virtual bool supportsResourceLoading() const { return false; }
    virtual std::string resourceName() const { return className(); }
    virtual std::string resourceFolder() const { return {}; }

    virtual void load() {}
    virtual void unload() {}
    virtual void stateChanged() {}

    const std::shared_ptr<ui::ImageView>& arrow() const { return arrow_; }
    const std::shared_ptr<ui::ImageView>& logoImage() const { return logoImage_; }
    const std::shared_ptr<ui::ActivityIndicator>& indicator() const { return indicator_; }
    const std::shared_ptr<ui::Label>& status() const { return status_; }

protected:
    void didMoveToSuperview() override;
    void willMoveToSuperview(ui::View* newSuperview) override;

private:
    void follow(const ui::ScrollView& scrollView);

    PullLoaderState state_ = PullLoaderState::Normal;
    std::weak_ptr<ui::ScrollView> scrollView_;
    bool loaded_ = false;
    std::shared_ptr<ui::ImageView> arrow_;
    std::shared_ptr<ui::ImageView> logoImage_;
    std::shared_ptr<ui::ActivityIndicator> indicator_;
    std::shared_ptr<ui::Label> status_;
};

}  // namespace pf::fw
