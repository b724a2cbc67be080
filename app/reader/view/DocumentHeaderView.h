#pragma once
// The bar over the top of a document: back, note and question buttons, the reading-progress icon
// (disabled) and the title. It reports taps to its delegate and decides nothing itself. Built
// from the layout "DocumentHeaderView" (its first object), contents made at the awake step.
#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class DocumentHeaderViewDelegate {
public:
    virtual ~DocumentHeaderViewDelegate() = default;
    virtual void backTap() = 0;
    virtual void noteTap() = 0;
    virtual void questionTap() = 0;
};

class DocumentHeaderView : public pf::ui::View {
public:
    static constexpr const char* kLayout = "DocumentHeaderView";
    static constexpr double kHeight = 64;  // the 20-point status bar and the 44-point buttons

    // The first object of its layout.
    using pf::ui::View::View;
    static std::shared_ptr<DocumentHeaderView> load();
    std::string className() const override { return "DocumentHeaderView"; }

    std::shared_ptr<pf::ui::Button> btnBack, btnNote, btnQuestion, btnProgress;
    std::shared_ptr<pf::ui::Label> labelTitle;
    std::weak_ptr<DocumentHeaderViewDelegate> delegate;

    void awakeFromNib() override;

private:
    std::shared_ptr<pf::ui::Button> captionButton(double x, const char* title, const char* image, const char* pressed);
    void send(void (DocumentHeaderViewDelegate::*operation)());
};
