#pragma once
// The framework's tip views: a message tip shown for a display time, failure and success tips (the
// success tip with the default success icon), and a loading tip kept until dismissed. A tip is
// asked for on a host (a view, a board's view, or none for the key window) and always lies on the
// host's window, above everything, so it covers the navigation bar; the loading tip's container
// covers the whole window and takes every touch. One loading tip at a time: a new one replaces it.
// Every tip is recorded.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace pf::ui {
class Image;
class Label;
}

namespace pf::fw {

enum class TipKind { Message, Failure, Success, Loading };

class TipView : public ui::View {
public:
    TipView(TipKind kind, std::string text, ui::Rect frame);
    std::string className() const override { return "TipView"; }
    TipKind kind() const { return kind_; }
    const std::string& text() const { return text_; }
    std::shared_ptr<ui::Image> icon;

private:
    TipKind kind_;
    std::string text_;
};

struct TipRecord {
    int id = 0;
    TipKind kind = TipKind::Message;
    std::string text;
    const ui::View* host = nullptr;  // identity only; null for the tip centre's own tips
    double shownAt = 0;              // loop clock
    double displayTime = 0;          // 0 for the loading tip (until dismissed)
    std::optional<double> dismissedAt;
};

class TipCenter {
public:
    static constexpr double kDefaultDisplayTime = 2.0;

    static TipCenter& shared();

    std::shared_ptr<TipView> presentMessageTips(const std::string& text, ui::View* host = nullptr,
                                                double displayTime = kDefaultDisplayTime);
    std::shared_ptr<TipView> presentFailureTips(const std::string& text, ui::View* host = nullptr,
                                                double displayTime = kDefaultDisplayTime);
    std::shared_ptr<TipView> presentSuccessTips(const std::string& text, ui::View* host = nullptr,
                                                double displayTime = kDefaultDisplayTime);
    // An empty text shows the spinner alone.
    std::shared_ptr<TipView> presentLoadingTips(const std::string& text = {}, ui::View* host = nullptr);
    // Dismisses the loading tip (of that host, when one is given).
    void dismissTips(const ui::View* host = nullptr);

    void setDefaultSuccessIcon(std::shared_ptr<ui::Image> icon) { successIcon_ = std::move(icon); }
    std::shared_ptr<ui::Image> defaultSuccessIcon() const { return successIcon_; }

    // The recorder.
    const std::vector<TipRecord>& records() const { return records_; }
    // The loading tip shown now, if any.
    const TipRecord* currentLoadingTip() const;
    // The text of the latest message, failure or success tip.
    std::optional<std::string> lastToastText() const;
    void clearRecords() { records_.clear(); }
    void resetForTests();

private:
    std::shared_ptr<TipView> show(TipKind kind, const std::string& text, ui::View* host, double displayTime);
    void dismiss(int id);
    TipRecord* record(int id);

    struct Live {
        int id;
        std::shared_ptr<TipView> view;
    };
    std::vector<Live> live_;
    std::vector<TipRecord> records_;
    std::shared_ptr<ui::Image> successIcon_;
    int nextId_ = 1;
    int loadingId_ = 0;
};

}  // namespace pf::fw
