#pragma once
// The learner's state in the exam of an exam task: a picture over a short text. An unknown state
// keeps what the view showed.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class MyStudyRightView : public pf::ui::View {
public:
    explicit MyStudyRightView(pf::ui::Rect frame = {});
    std::string className() const override { return "MyStudyRightView"; }

    // 0 not started, 1 in progress, 2 waiting for marking, 3 passed, 4 not passed.
    std::optional<std::int64_t> ExamStatus;
    void setExamStatus(std::optional<std::int64_t> status) { ExamStatus = status; }

    std::shared_ptr<pf::ui::ImageView> imgView;
    std::shared_ptr<pf::ui::Label> label;

    void reset();
};
