#pragma once
// Toasts on a view: a text shown for a given time at the top, centre or bottom of a host view, in
// a dark box sized to the text (wrapped at kWidthRatio of the host's width less the padding),
// centred across the host and kMargin from the edge it keeps to. The box takes no touches, so
// taps reach what lies below; it is removed once its time has passed on the loop clock, each
// toast on its own. Every toast is recorded.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/View.h"

namespace pf::ui {

enum class ToastPosition { Top, Center, Bottom };

class ToastView : public View {
public:
    ToastView(std::string text, ToastPosition position);
    std::string className() const override { return "ToastView"; }
    const std::string& text() const { return text_; }
    ToastPosition position() const { return position_; }

private:
    std::string text_;
    ToastPosition position_;
};

struct ToastRecord {
    int id = 0;
    std::string text;
    const View* host = nullptr;  // identity only; the view may be gone
    ToastPosition position = ToastPosition::Bottom;
    double shownAt = 0;          // loop clock
    double duration = 0;
    std::optional<double> removedAt;
};

class ToastCenter {
public:
    static constexpr double kMargin = 10;      // from the top or bottom edge of the host
    static constexpr double kPadding = 10;     // around the text inside the box
    static constexpr double kWidthRatio = 0.8;  // of the host, the widest a box grows
    static constexpr double kHeightRatio = 0.8;
    static constexpr double kCornerRadius = 10;
    static constexpr double kFontSize = 16;

    static ToastCenter& shared();

    std::shared_ptr<ToastView> makeToast(View& host, const std::string& text, double duration, ToastPosition position);

    const std::vector<ToastRecord>& records() const { return records_; }
    // Removes every toast still shown and forgets the records.
    void resetForTests();

private:
    struct Live {
        int id;
        std::weak_ptr<ToastView> view;
        RunLoop::TaskId removal;
    };
    void remove(int id);

    std::vector<Live> live_;
    std::vector<ToastRecord> records_;
    int nextId_ = 1;
};

}  // namespace pf::ui
