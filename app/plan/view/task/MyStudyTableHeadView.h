#pragma once
// The plan header of the task list: title, description, period and the fixed tip on compulsory
// tasks, each placed 15 points under the one before; `reset` sizes the header to them.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class MyStudyTableHeadView : public pf::ui::View {
public:
    static constexpr const char* kTip =
        "必修任务里面的课程都是必修课，请合理安排时间学习，并关注后续新的必修任务下发，直到完成必修学时。";

    explicit MyStudyTableHeadView(pf::ui::Rect frame = {});
    std::string className() const override { return "MyStudyTableHeadView"; }

    std::optional<std::string> title;
    std::optional<std::string> content;
    // Server date texts.
    std::optional<std::string> beginTime;
    std::optional<std::string> endTime;

    std::shared_ptr<pf::ui::Label> titleLabel;
    std::shared_ptr<pf::ui::Label> contentLabel;
    std::shared_ptr<pf::ui::Label> timeLabel;
    std::shared_ptr<pf::ui::View> otherView;
    std::shared_ptr<pf::ui::View> line;

    void reset();
};
