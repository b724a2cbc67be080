/*
 * Declares a bar view whose colours and images are plain members, while progress goes through a
 * setter that keeps it in range and asks for a redraw.
 */
#pragma once
// A bar of progress 0..1.
#include <memory>

#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace pf::ui {

class ProgressView : public View {
public:
    static constexpr double kHeight = 2;
    explicit ProgressView(Rect frame = {});
    std::string className() const override { return "ProgressView"; }

    double progress() const { return progress_; }
    void setProgress(double progress, bool animated = false);  // clamped to 0..1
    // Assigning this or the members below does not call setNeedsDisplay.
    Color progressTintColor = Color::hex(0x007AFF);
    Color trackTintColor = Color::white(0.72);
    std::shared_ptr<Image> progressImage, trackImage;

    // The filled part of the bounds.
    Rect progressRect() const;
    pf::Value inspect() const override;

private:
    double progress_ = 0;
};

}  // namespace pf::ui
