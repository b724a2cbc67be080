#pragma once
// The author's menu of the learner's question detail and of its own answer rows: an edit and a
// delete button on a stretched backing that slides in from the right over its area in 0.5 s and
// slides out to the left 3 s later by itself. A menu (or its owner) that has gone stops its timer.
#include <functional>
#include <memory>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

class QASlideMenu : public pf::ui::ImageView {
public:
    static constexpr double kSlideSeconds = 0.5;
    static constexpr double kShowSeconds = 3.0;

    explicit QASlideMenu(pf::ui::Rect frame) : ImageView(frame) {}
    ~QASlideMenu() override;
    std::string className() const override { return "QASlideMenu"; }

    // A menu over `area` (in its parent's coordinates), out of sight to its right.
    static std::shared_ptr<QASlideMenu> create(pf::ui::Rect area, std::function<void()> onDelete,
                                               std::function<void()> onEdit);

    std::shared_ptr<pf::ui::Button> deleteButton;
    std::shared_ptr<pf::ui::Button> editButton;
    std::shared_ptr<pf::Timer> timer;

    // With answers the question cannot be deleted: only edit shows, at the delete button's place.
    void setHasReply(bool hasReply);
    // The area's height changed: the menu follows and its buttons stay centred.
    void setAreaHeight(double height);
    void moveOutFromRight();
    void hideToLeft();
    bool isShowing() const { return frame().origin.x == area_.origin.x; }

private:
    void placeButtons();
    void slideTo(double x, std::function<void()> done);
    pf::ui::Rect area_;
    bool hasReply_ = false;
};
