#pragma once
// A bar of equal text tabs with a red underline under the chosen one. The learner's taps reach
// the delegate (and slide the underline in 0.2 s, during which further taps are ignored); the
// host moves the choice with selectNum:, which the delegate never hears of.
//
// Host order: create, set dataArray and delegate, call set (which loads the view), add the view.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/CollectionView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ViewController.h"

class CourseSegmentCollectionViewController;

class CourseSegmentCollectionViewControllerDelegate {
public:
    virtual ~CourseSegmentCollectionViewControllerDelegate() = default;
    virtual void courseSegmentCollectionViewController_selectNum(CourseSegmentCollectionViewController& bar, int num) = 0;
};

class CourseSegmentCollectionViewController : public pf::ui::ViewController,
                                              public pf::ui::CollectionViewDataSource,
                                              public pf::ui::CollectionViewDelegate {
public:
    static constexpr double kHeight = 44.5;
    static constexpr double kAnimationSeconds = 0.2;

    std::string className() const override { return "CourseSegmentCollectionViewController"; }

    std::vector<std::string> dataArray;
    std::weak_ptr<CourseSegmentCollectionViewControllerDelegate> delegate;
    std::shared_ptr<pf::ui::View> line;
    std::shared_ptr<pf::ui::CollectionView> collectionView;
    std::shared_ptr<pf::ui::CollectionViewFlowLayout> layout;
    std::shared_ptr<pf::ui::View> redline;
    pf::ui::IndexPath selectIndexPath{0, 0};
    bool animFinish = true;
    bool isSelectNum = false;

    void setDataArray(std::vector<std::string> titles) { dataArray = std::move(titles); }
    void setDelegate(std::weak_ptr<CourseSegmentCollectionViewControllerDelegate> d) { delegate = std::move(d); }
    // Right below the navigation bar, screen-wide, 44.5 high.
    void set();
    // The host's choice: the tab and underline move at once, the delegate hears nothing.
    void selectNum(int num);
    void reloadData();

    void viewDidLoad() override;

    int collectionView_numberOfItemsInSection(pf::ui::CollectionView*, int) override;
    std::shared_ptr<pf::ui::CollectionViewCell> collectionView_cellForItemAtIndexPath(pf::ui::CollectionView*,
                                                                                      const pf::ui::IndexPath&) override;
    std::optional<pf::ui::Size> collectionView_layout_sizeForItemAtIndexPath(pf::ui::CollectionView*,
                                                                            pf::ui::CollectionViewFlowLayout*,
                                                                            const pf::ui::IndexPath&) override;
    void collectionView_didSelectItemAtIndexPath(pf::ui::CollectionView*, const pf::ui::IndexPath& path) override;

private:
    void placeUnderline();
    pf::ui::Size tabSize() const;
};
