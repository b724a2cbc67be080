#pragma once
// The on-screen keyboard and the one input that has the focus. Inputs take and give up the focus
// through Keyboard::focus/unfocus and then show or hide it; the keyboard posts its notifications synchronously on the main loop:
//   shown (it was down):         will-change-frame, will-show, did-change-frame, did-show
//   focus moves while it is up:  will-change-frame, will-show, did-change-frame, did-show again
//   the last input resigns:      will-change-frame, will-hide, did-change-frame, did-hide
// Frames are in the screen's portrait coordinates, so in landscape the keyboard's frame is taller
// than wide (it lies along the screen's long side).
#include <memory>
#include <optional>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/TextInput.h"

namespace pf::ui {

class Keyboard {
public:
    static constexpr const char* willShowNotification = "UIKeyboardWillShowNotification";
    static constexpr const char* didShowNotification = "UIKeyboardDidShowNotification";
    static constexpr const char* willHideNotification = "UIKeyboardWillHideNotification";
    static constexpr const char* didHideNotification = "UIKeyboardDidHideNotification";
    static constexpr const char* willChangeFrameNotification = "UIKeyboardWillChangeFrameNotification";
    static constexpr const char* didChangeFrameNotification = "UIKeyboardDidChangeFrameNotification";
    static constexpr const char* frameBeginKey = "UIKeyboardFrameBeginUserInfoKey";
    static constexpr const char* frameEndKey = "UIKeyboardFrameEndUserInfoKey";
    static constexpr const char* animationDurationKey = "UIKeyboardAnimationDurationUserInfoKey";
    static constexpr const char* animationCurveKey = "UIKeyboardAnimationCurveUserInfoKey";

    // Defaults: a phone keyboard 216 points high in portrait, 162 in landscape, moving in 0.25 s
    // on the keyboard's own curve (7).
    static constexpr double defaultPortraitHeight = 216;
    static constexpr double defaultLandscapeHeight = 162;
    static constexpr double defaultDuration = 0.25;
    static constexpr int defaultCurve = 7;

    static Keyboard& shared();
    void resetForTests();

    bool isVisible() const { return visible_; }
    // Where the keyboard is (or would be) when up, in portrait screen coordinates.
    Rect frame() const;
    double portraitHeight = defaultPortraitHeight;
    double landscapeHeight = defaultLandscapeHeight;
    double duration = defaultDuration;
    // Set by the rotation driver or tests; by default follows the status bar's orientation.
    std::optional<bool> landscapeOverride;

    // The focused input, if any (it must stay alive to stay focused).
    TextInput* focusedInput() const;
    // Moves the focus to `input`, asking the current one to end first; false when it refuses.
    bool focus(TextInput& input);
    // Takes the focus away from `input`, if it has it.
    void unfocus(TextInput& input);
    // An input no one can see any more cannot be typed into: a focused one leaving its window
    // ends editing (or, when its delegate refuses, loses the focus anyway) and the keyboard goes down.
    void viewLeftWindow(View& view);
    // Posts the show sequence (an input took the focus), or the hide sequence when it is up. An
    // input focused before its screen is on a window (an editor building its views) brings the
    // keyboard up when it gets there, once the screen has begun to appear.
    void show();
    void viewEnteredWindow(View& view);
    void hide();

    // Test helpers: post a show or hide with a chosen end frame and duration.
    void postShow(const Rect& endFrame, double durationSeconds);
    void postHide(const Rect& endFrame, double durationSeconds);

    // Reading the user information of a keyboard notification.
    static Rect endFrame(const Notification& n);
    static Rect beginFrame(const Notification& n);
    static double animationDuration(const Notification& n);
    static Value rectValue(const Rect& r);
    static Rect rectFrom(const Value* v);

private:
    Keyboard() = default;
    bool landscape() const;
    Rect hiddenFrame(const Rect& shown) const;
    void post(bool showing, const Rect& begin, const Rect& end, double seconds);

    bool visible_ = false;
    bool showPending_ = false;  // the focused input waits for a window to show the keyboard in
    std::weak_ptr<View> focused_;
    TextInput* focusedInput_ = nullptr;
};

// Resigns the focused input when it lies inside `root` (the platform's endEditing); answers whether
// no focused input is left there.
bool endEditing(View& root);

}  // namespace pf::ui
