#pragma once
// The general pasteboard: one string, kept in memory for the process.
#include <optional>
#include <string>

namespace pf::ui {

class Pasteboard {
public:
    static Pasteboard& general();
    void resetForTests() { string_.reset(); }

    const std::optional<std::string>& string() const { return string_; }
    void setString(std::string text) { string_ = std::move(text); }

private:
    Pasteboard() = default;
    std::optional<std::string> string_;
};

}  // namespace pf::ui
