#pragma once
// The theory home's tab bar: one title per tab in a sideways row under the navigation bar, with a
// red underline under the chosen title. A tap tells the delegate, brings the title into view and
// slides the underline there in 0.2 s, during which further taps are ignored; the host moves the
// choice with selectNum: while the learner drags its pages, which the delegate never hears of.
//
// Host order: create, set dataArray and delegate, call set (which loads the view), add the view.
#include <memory>
#include <string>
#include <vector>

#include "app/article/view/theory/SegmentCollectionViewCell.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ViewController.h"

class SegmentCollectionViewController;

class SegmentCollectionViewControllerDelegate {
public:
    virtual ~SegmentCollectionViewControllerDelegate() = default;
    virtual void segmentCollectionViewController_selectNum(SegmentCollectionViewController& bar, std::int32_t num) = 0;
};

class SegmentCollectionViewController : public pf::ui::ViewController,
                                        public pf::ui::CollectionViewDataSource,
                                        public pf::ui::CollectionViewDelegate {
public:
    static constexpr double kHeight = 44.5;
    static constexpr double kItemHeight = 44;
    static constexpr double kTitleRoom = 30;
    static constexpr double kEdge = 15;
    static constexpr double kSlideSeconds = 0.2;

    std::string className() const override { return "SegmentCollectionViewController"; }

    std::vector<std::string> dataArray;
    std::weak_ptr<SegmentCollectionViewControllerDelegate> delegate;
    std::shared_ptr<pf::ui::View> line;
    std::shared_ptr<pf::ui::CollectionView> collectionView;
    std::shared_ptr<pf::ui::CollectionViewFlowLayout> layout;
    std::shared_ptr<SegmentCollectionViewCell> segmentCell;
    bool animFinish = true;
    pf::ui::IndexPath selectIndexPath{0, 0};
    std::shared_ptr<pf::ui::View> redline;
    bool isSelectNum = false;

    void setDataArray(std::vector<std::string> titles) { dataArray = std::move(titles); }
    void setDelegate(std::weak_ptr<SegmentCollectionViewControllerDelegate> d) { delegate = std::move(d); }
    // Right below the navigation bar, as wide as the screen, 44.5 high.
    void set();
    void selectNum(std::int32_t num);
    void reloadData();

    void viewDidLoad() override;

    int collectionView_numberOfItemsInSection(pf::ui::CollectionView*, int) override;
    std::shared_ptr<pf::ui::CollectionViewCell> collectionView_cellForItemAtIndexPath(pf::ui::CollectionView*,
                                                                                      const pf::ui::IndexPath&) override;
    std::optional<pf::ui::Size> collectionView_layout_sizeForItemAtIndexPath(pf::ui::CollectionView*,
                                                                            pf::ui::CollectionViewFlowLayout*,
                                                                            const pf::ui::IndexPath&) override;
    void collectionView_didSelectItemAtIndexPath(pf::ui::CollectionView*, const pf::ui::IndexPath& path) override;

    // The width of a title's item: half the screen in a bar of two, else its text plus 30.
    double itemWidth(int index) const;

private:
    void addCollectionView();
    void addRedline();
    // Brings the title into view when the titles do not fit (three or more).
    void scrollToTitle(int index);
};
