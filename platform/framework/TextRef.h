#pragma once
// A shared, immutable text object. Copies of one TextRef are the same object; two TextRefs made
// separately from equal texts are equal in content but not the same object. Message tags are
// matched by object (`same`), the way a model hands its own class-name constant to both the send
// and the cancel.
#include <memory>
#include <string>
#include <string_view>

namespace pf::fw {

class TextRef {
public:
    TextRef() = default;  // absent
    TextRef(std::string text) : text_(std::make_shared<const std::string>(std::move(text))) {}
    TextRef(const char* text) : TextRef(std::string(text)) {}

    explicit operator bool() const { return text_ != nullptr; }
    bool isAbsent() const { return !text_; }
    // The text; empty when absent.
    const std::string& str() const;
    bool same(const TextRef& other) const { return text_ && text_ == other.text_; }

    // Content comparison (absent equals only absent).
    friend bool operator==(const TextRef& a, const TextRef& b);
    friend bool operator==(const TextRef& a, std::string_view b) { return a.text_ && *a.text_ == b; }

private:
    std::shared_ptr<const std::string> text_;
};

}  // namespace pf::fw
