/*
 * Backs str() with one static empty string, so an absent text still yields a lasting reference.
 */
#include "platform/framework/TextRef.h"

namespace pf::fw {

const std::string& TextRef::str() const {
    static const std::string empty;
    return text_ ? *text_ : empty;
}

bool operator==(const TextRef& a, const TextRef& b) {
    if (!a.text_ || !b.text_) return !a.text_ && !b.text_;
    return *a.text_ == *b.text_;
}

}  // namespace pf::fw
