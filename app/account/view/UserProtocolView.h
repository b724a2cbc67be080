#pragma once
// The user agreement panel: a dimmed cover over the whole screen with a rounded white panel (a red
// title bar, the agreement as scrolling read-only text, one "确定" button). The view stores
// nothing: its delegate records the confirmation and dismisses it.
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"

class UserProtocolDelegate {
public:
    virtual ~UserProtocolDelegate() = default;
    virtual void onCommitButtonPress() = 0;
};

class UserProtocolView : public pf::ui::View {
public:
    // The view covers the main screen whatever `panelFrame` is; `panelFrame` places the panel.
    UserProtocolView(pf::ui::Rect panelFrame, const std::string& title, const std::string& content,
                     std::weak_ptr<UserProtocolDelegate> delegate);
    std::string className() const override { return "UserProtocolView"; }

    std::weak_ptr<UserProtocolDelegate> delegate;

    // On top of the key window, where it takes every touch until it is dismissed.
    void show();
    void dismiss();
    void reloadTimerEvent() { dismiss(); }
    // The confirm button's action: tells the delegate, which dismisses the view.
    void onCommitButtonPress();

    const std::shared_ptr<pf::ui::View>& panel() const { return panel_; }
    const std::shared_ptr<pf::ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<pf::ui::TextView>& textView() const { return textView_; }
    const std::shared_ptr<pf::ui::Button>& commitButton() const { return commitButton_; }

private:
    void build(const std::string& title, const std::string& content);

    std::shared_ptr<pf::ui::View> panel_;
    std::shared_ptr<pf::ui::Label> titleLabel_;
    std::shared_ptr<pf::ui::TextView> textView_;
    std::shared_ptr<pf::ui::Button> commitButton_;
};
