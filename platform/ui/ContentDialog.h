#pragma once
// A dialog around a content view of the caller's: the content on top, a row of equal-width
// buttons under it (numbered from 0 left to right, in the order of their titles), on a grey box
// centred over the dimmed alert window, which takes every touch while the dialog shows.
//
// A press tells the delegate (held weakly) the dialog and the index and closes nothing: the
// caller closes the dialog, at once or animated. The dialog is listed with the shown alerts, so
// tests and scripts press its buttons by title.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/AlertCenter.h"
#include "platform/ui/View.h"

namespace pf::ui {

class Button;
class ContentDialog;

class ContentDialogDelegate {
public:
    virtual ~ContentDialogDelegate() = default;
    virtual void contentDialog_clickedButtonAtIndex(ContentDialog&, int /*index*/) {}
};

class ContentDialog : public View, public ShownAlert {
public:
    static constexpr double buttonHeight = 44;
    static constexpr double cornerRadius = 7;
    // How long an animated close takes to fade the dialog out.
    static constexpr double closeDuration = 0.2;
    static const Color boxColor;  // grey 245, 245, 245

    ContentDialog();
    std::string className() const override { return "ContentDialog"; }

    // The content shown by the next show(); each opening takes a new one.
    void setContainerView(std::shared_ptr<View> content) { content_ = std::move(content); }
    const std::shared_ptr<View>& containerView() const { return content_; }
    std::vector<std::string> titles;
    std::weak_ptr<ContentDialogDelegate> delegate;

    void show();
    // Animated, the dialog fades for closeDuration and then leaves the window; its buttons take
    // no presses from the start of the fade.
    void close(bool animated = false);
    bool isVisible() const { return visible_; }

    // The box holding the content and the buttons, in the dialog's (the alert window's) space.
    View& dialogView() const { return *box_; }
    std::vector<Button*> buttons() const;

    // ShownAlert
    Kind alertKind() const override { return Kind::ContentDialog; }
    std::optional<std::string> alertTitle() const override { return std::nullopt; }
    std::optional<std::string> alertMessage() const override { return std::nullopt; }
    std::vector<std::string> buttonTitles() const override { return titles; }
    std::vector<AlertActionStyle> buttonStyles() const override;
    int alertTag() const override { return tag; }
    bool pressButtonAtIndex(int index) override;

private:
    void build();

    std::shared_ptr<View> content_;
    std::shared_ptr<View> box_;
    std::vector<std::shared_ptr<Button>> buttons_;
    bool visible_ = false;
};

}  // namespace pf::ui
