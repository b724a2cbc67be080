#pragma once
// A font as screens name it. The name is kept for inspection; every font measures and draws with
// "Noto Sans CJK SC", bold when asked for bold or when the name contains "Bold".
#include <string>

namespace pf::ui {

struct FontMetrics {
    double ascender = 0;   // above the baseline, positive
    double descender = 0;  // below the baseline, negative as the platform reports it
    double leading = 0;
    double lineHeight = 0;  // ascender - descender + leading
};

class Font {
public:
    Font() = default;  // the default label font: system 17
    static Font systemFont(double size) { return Font({}, size, false); }
    static Font boldSystemFont(double size) { return Font({}, size, true); }
    static Font named(const std::string& name, double size);
    static Font defaultLabelFont() { return systemFont(17); }

    const std::string& name() const { return name_; }  // empty for the system font
    double pointSize() const { return size_; }
    bool isBold() const { return bold_; }
    Font withSize(double size) const { return Font(name_, size, bold_); }

    FontMetrics metrics() const;
    double lineHeight() const { return metrics().lineHeight; }
    double ascender() const { return metrics().ascender; }
    double descender() const { return metrics().descender; }
    double leading() const { return metrics().leading; }

    // The key used to cache measurements: measuring depends on size and weight only.
    std::string key() const;

    friend bool operator==(const Font&, const Font&) = default;

private:
    Font(std::string name, double size, bool bold) : name_(std::move(name)), size_(size), bold_(bold) {}
    std::string name_;
    double size_ = 17;
    bool bold_ = false;
};

}  // namespace pf::ui
