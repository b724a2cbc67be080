#pragma once
// The thin progress bar of a course row: a grey track, the red fill and the whole percentage at
// its right. The fill follows the percentage without a cap, so a course studied past its hours
// runs past the track's end.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class MyStudyDetailProgressView : public pf::ui::View {
public:
    explicit MyStudyDetailProgressView(pf::ui::Rect frame = {});
    std::string className() const override { return "MyStudyDetailProgressView"; }

    // The percentage as decimal text; its leading whole number counts, absent as 0.
    std::optional<std::string> process;
    void setProcess(std::optional<std::string> text) { process = std::move(text); }

    std::shared_ptr<pf::ui::View> mybackImageView;
    std::shared_ptr<pf::ui::View> leftImageView;
    std::shared_ptr<pf::ui::Label> rightLabel;

    void reset();
};
