#pragma once
// A small popover menu: titles (with optional images) in a dark list, under an arrow that points
// at a point of the window. A tap outside, a chosen row or dismiss closes it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"

class PopoverView : public pf::ui::View, public pf::ui::TableViewDataSource, public pf::ui::TableViewDelegate {
public:
    static constexpr double kRowHeight = 44;
    static constexpr double kShowDuration = 0.2;
    static constexpr double kSettleDuration = 0.08;
    static constexpr double kDismissDuration = 0.3;

    // One element of the outline the popover draws.
    struct PathElement {
        enum class Kind { Move, Line, Curve, Close } kind;
        pf::ui::Point to;
        pf::ui::Point control1, control2;  // curves only
    };

    explicit PopoverView(const pf::ui::Rect& frame = {});
    static std::shared_ptr<PopoverView> initWithPoint_titles_images(pf::ui::Point point, std::vector<std::string> titles,
                                                                    std::vector<std::string> images);
    std::string className() const override { return "PopoverView"; }

    std::optional<pf::ui::Color> borderColor;
    std::function<void(long row)> selectRowAtIndex;
    std::vector<std::string> titleArray;
    std::vector<std::string> imageArray;
    std::shared_ptr<pf::ui::Button> handerView;
    pf::ui::Point showPoint;

    void setSelectRowAtIndex(std::function<void(long row)> callback) { selectRowAtIndex = std::move(callback); }
    void setBorderColor(std::optional<pf::ui::Color> color) { borderColor = std::move(color); }

    // Made on first use.
    const std::shared_ptr<pf::ui::TableView>& tableView();
    pf::ui::Rect getViewFrame() const;
    void show();
    void dismiss() { dismiss(true); }
    void dismiss(bool animated);
    // The shape: a rectangle from y = 10 to the height + 2 with the arrow on its top edge, tip at
    // the show point in this view's coordinates.
    std::vector<PathElement> shapePath() const;

    int tableView_numberOfRowsInSection(pf::ui::TableView*, int section) override;
    std::shared_ptr<pf::ui::TableViewCell> tableView_cellForRowAtIndexPath(pf::ui::TableView*,
                                                                          const pf::ui::IndexPath& path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath&) override {
        return kRowHeight;
    }
    void tableView_didSelectRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath& path) override;

private:
    bool showsImages() const { return imageArray.size() == titleArray.size(); }
    pf::ui::Point arrowTip() const;

    std::shared_ptr<pf::ui::TableView> tableView_;
};
