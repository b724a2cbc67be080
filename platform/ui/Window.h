#pragma once
// A window: the root of a view tree. It holds the root view controller (whose view fills it), is
// made key and visible, and answers the first responder of its tree. Every window is listed, in
// the order made, so the application can answer the key window and the frontmost one.
#include <memory>
#include <vector>

#include "platform/ui/View.h"

namespace pf::ui {

class ViewController;

enum class WindowLevel { Normal = 0, StatusBar = 1000, Alert = 2000 };

class Window : public View {
public:
    // The frame defaults to the main screen's bounds when empty.
    explicit Window(Rect frame = {});
    ~Window() override;

    std::string className() const override { return "Window"; }
    Window* asWindow() override { return this; }

    // Swapping the root takes the old root's view out and puts the new one in, filling the window;
    // on a visible window the old root disappears and the new one appears (not animated).
    std::shared_ptr<ViewController> rootViewController() const { return root_; }
    void setRootViewController(std::shared_ptr<ViewController> controller);

    void makeKeyAndVisible();
    void makeKeyWindow();
    bool isKeyWindow() const;
    // Visible: made visible and not hidden.
    bool isVisible() const { return shown_ && !hidden(); }
    void setWindowHidden(bool hidden);

    WindowLevel windowLevel = WindowLevel::Normal;

    // The view that receives typing, if it lies in this window: the keyboard's focused input.
    View* firstResponder() const;
    // Focuses a text input (false when it is none or refuses); null ends editing in the window.
    bool setFirstResponder(View* view);

    // Every window alive, in the order made; the key window; the window that takes touches (the
    // visible one of the highest level, the latest made among equals).
    static std::vector<Window*> windows();
    static Window* keyWindow();
    static Window* frontmostWindow();

    // The layout pass over the whole tree.
    void layoutSubviews() override;

    // Whether the window shows a screen turned to landscape, as a phone held sideways shows it: the
    // status bar is turned while the window stays upright, and what covers the window on top is
    // drawn on its side (not a view turned back upright over a turned player).
    bool showsTurnedScreen() const;

private:
    void appearRoot(bool appearing);

    std::shared_ptr<ViewController> root_;
    bool shown_ = false;
};

}  // namespace pf::ui
