#pragma once
// The comment strip at the bottom of the comment lists and the topic detail: a rounded one-line
// field over a hairline. The bars are passive: a bar controller creates them, wires their buttons
// and follows the field's focus through the keyboard notifications.
#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

class ReplyView : public pf::ui::View {
public:
    static constexpr double kHeight = 45.5;
    static constexpr const char* kPlaceholder = "    发表评论";

    using pf::ui::View::View;
    std::string className() const override { return "ReplyView"; }

    // A bar of this kind along the parent's bottom, added last so it lies over the content.
    static std::shared_ptr<ReplyView> createSelf(pf::ui::View& parent);

    std::shared_ptr<pf::ui::TextField> replyTextField;
    std::shared_ptr<pf::ui::View> line;

    virtual void addsubViews();

protected:
    // Places a new bar of the given kind in the parent.
    template <class Bar>
    static std::shared_ptr<Bar> place(pf::ui::View& parent) {
        auto bar = pf::ui::make<Bar>(barFrame(parent));
        bar->setUp();
        parent.addSubview(bar);
        return bar;
    }
    // The rounded white look of the bar's buttons.
    static std::shared_ptr<pf::ui::Button> roundButton(pf::ui::Rect frame);

private:
    static pf::ui::Rect barFrame(const pf::ui::View& parent);
    void setUp();
};
