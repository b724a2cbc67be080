#pragma once
// A course row with a grey band under its card, so that the courses of one group are kept apart
// while the last one runs straight into the next group's head.
#include <memory>
#include <string>

#include "app/plan/cell/MyStudyDetailCell.h"

class MyStudyDetailFootCell : public MyStudyDetailCell {
public:
    static constexpr const char* kReuseIdentifier = "MyStudyDetailFootCell";
    static double getMyheight() { return 113; }
    static double getMyFootheight() { return 10; }

    MyStudyDetailFootCell();
    std::string className() const override { return "MyStudyDetailFootCell"; }

    std::shared_ptr<pf::ui::View> footView;
};
