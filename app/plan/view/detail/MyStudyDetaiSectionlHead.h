#pragma once
// The head of a course group in the task detail: the group's name on grey, with a bottom hairline
// only for a group without courses (a group with courses runs into its first row).
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class MyStudyDetaiSectionlHead : public pf::ui::View {
public:
    static double getMyHeight() { return 32; }
    // Full screen width, 32 high.
    static std::shared_ptr<MyStudyDetaiSectionlHead> creatSelf();

    explicit MyStudyDetaiSectionlHead(pf::ui::Rect frame = {});
    std::string className() const override { return "MyStudyDetaiSectionlHead"; }

    std::optional<std::string> headTitle;
    bool hiddenLine = false;

    std::shared_ptr<pf::ui::Label> label_title;
    std::shared_ptr<pf::ui::View> line;

    void reset();
};
