#pragma once
// The head of a section of the task list: its name at the left, "%d条" at the right.
#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class MyStudyHeadView : public pf::ui::View {
public:
    static double getMyheight() { return 32; }

    explicit MyStudyHeadView(pf::ui::Rect frame = {});
    std::string className() const override { return "MyStudyHeadView"; }

    std::shared_ptr<pf::ui::Label> leftLabel;
    std::shared_ptr<pf::ui::Label> rightLabel;
};
