#pragma once
// The module grid: two columns for one, two or four modules, else three; rows of 120 points (104
// on short screens); the hairlines draw every tile edge once. Under the tiles the project's
// footer, read from the stored project information, in a small centred rich-text label.
#include <memory>
#include <vector>

#include "app/shell/view/bottom/MainBottomItem.h"
#include "platform/ui/RichTextLabel.h"

class MainBottomViewDelegate {
public:
    virtual ~MainBottomViewDelegate() = default;
    virtual void btnClick(const ModuleDic& dic) = 0;
};

class MainBottomView : public pf::ui::View, public MainBottomItemDelegate {
public:
    static double rowHeight();
    // 2 for one, two or four modules, else 3.
    static int columns(int count);

    explicit MainBottomView(pf::ui::Rect frame);
    std::string className() const override { return "MainBottomView"; }

    std::weak_ptr<MainBottomViewDelegate> delegate;
    bool isVisit = false;
    std::vector<ModuleDic> dicArray;
    int count = 0;
    std::vector<std::shared_ptr<MainBottomItem>> btns;
    std::shared_ptr<pf::ui::RichTextLabel> bottomLabel;

    void setDicArray(std::vector<ModuleDic> items) { dicArray = std::move(items); }
    // Builds the tiles when their number changed, lays every tile out and places the footer; the
    // bar's height then ends at the footer.
    void reset();

    void btnClick(const ModuleDic& dic) override;

private:
    void buildTiles(int columns);
    void placeFooter();
};
