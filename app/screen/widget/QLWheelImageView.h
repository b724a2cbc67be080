#pragma once
// The wrap-around image carousel: a horizontally paged strip, one page per element, with page
// dots, a step to the next picture 4 s after the strip last moved, and taps reported to a
// delegate. Element 0 repeats the last item (the sentinel), so n pictures take n + 1 elements.
//
// The automatic step is one delayed call at a time, which holds the carousel until it runs;
// turning isAutoWheel off ends the chain after at most one more step. So no step is pending when
// a carousel is destroyed.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

class QLWheelImageItem {
public:
    QLWheelImageItem() = default;
    QLWheelImageItem(std::optional<std::string> title, std::optional<std::string> imageName,
                     std::optional<std::string> studyHour, std::optional<std::string> studyNum, std::int64_t tag);

    std::optional<std::string> title;
    std::optional<std::string> subTitle;
    std::optional<std::string> imageName;
    std::optional<std::string> studyHour;
    std::optional<std::string> studyNum;
    std::int64_t tag = 0;
    bool isCurrent = false;
};

class QLWheelImageView;

class QLWheelImageViewDelegate {
public:
    virtual ~QLWheelImageViewDelegate() = default;
    // Not implementing it is the same as not being told.
    virtual void foucusImageView_didSelectItem(QLWheelImageView& /*view*/, QLWheelImageItem& /*item*/) {}
};

class QLWheelImageView : public pf::ui::View, public pf::ui::ScrollViewDelegate {
public:
    using Items = std::vector<std::shared_ptr<QLWheelImageItem>>;
    static constexpr double kStepDelay = 4.0;
    static constexpr const char* kStepName = "switchFocusImageItems";
    static constexpr const char* kDefaultImageName = "course_listBg_default";
    // The most pictures a carousel shows, whatever a server lists: each is a page and an image
    // request, and the page dots of more no longer fit a phone's width.
    static constexpr std::size_t kMostPictures = 10;

    explicit QLWheelImageView(const pf::ui::Rect& frame = {});
    std::string className() const override { return "QLWheelImageView"; }

    // The base creation: the items as they are (no sentinel added), automatic switching on, the
    // pages built, then the delegate set.
    static std::shared_ptr<QLWheelImageView> initWithFrame_delegate_focusImageItems(
        const pf::ui::Rect& frame, std::weak_ptr<QLWheelImageViewDelegate> delegate, Items items);

    std::shared_ptr<pf::ui::ScrollView> scrollView;
    std::shared_ptr<pf::ui::PageControl> pageControl;
    Items focusItemArray;
    bool isAutoWheel = false;
    std::weak_ptr<QLWheelImageViewDelegate> delegate;
    std::optional<std::string> defaultImageName;

    // Builds the strip from the current list; once, after the list and flags are set. A longer
    // list is cut to its first kMostPictures pictures first, the sentinel then repeating the last
    // one kept.
    virtual void setupViews();
    void switchFocusImageItems();
    void moveToTargetPosition(double targetX);
    void scrollViewDidScroll(pf::ui::ScrollView* scrollView) override;
    // A step that came due during a drag waited for the finger to lift; the lift counts as the
    // strip moving, so the step comes 4 s later instead of at once.
    void scrollViewDidEndDragging(pf::ui::ScrollView* scrollView, bool willDecelerate) override;
    void clickPageImage();

private:
    void keepMostPictures();
    void addPage(std::size_t index, const QLWheelImageItem& item, pf::ui::Size page);
    void scheduleStep();
    void cancelStep();
};
