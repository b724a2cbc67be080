#pragma once
// The title and description block of the task detail; `reset` sizes it to its texts and ends it
// 15 points below the description, or below the title when there is none.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class MyStudyDetailHeadView : public pf::ui::View {
public:
    explicit MyStudyDetailHeadView(pf::ui::Rect frame = {});
    std::string className() const override { return "MyStudyDetailHeadView"; }

    std::optional<std::string> title;
    std::optional<std::string> text;

    std::shared_ptr<pf::ui::Label> titleLable;
    std::shared_ptr<pf::ui::Label> label_title;
    std::shared_ptr<pf::ui::View> line;

    void reset();
};
