#pragma once
// printf-style formatting with the platform's "%@" (the display text of any value or text).
//
//   pf::format("[%@ %d]\t%@ ", file, line, message);          // variadic form
//   pf::format("%@ of %lu", {title, count});                   // initializer-list form
//
// Conversions: %@ %s (texts and values), %d %i %ld %lld %u %lu %llu %x %X %o %c, %f %e %g (with
// %.0f, %.1f, %0.2f ...), %%, with the usual flags (- + space 0 #), width and precision. Integer
// conversions take the argument as a 64-bit integer whatever the length modifier, so a value is
// never cut; %u and %x print its unsigned 64-bit form. Numbers convert across kinds (a double for
// %d is cut toward zero, a text for %d reads its leading integer), so a mismatch never crashes.
// A missing argument gives "(null)" for %@ and %s and 0 for numbers. Rounding of %.Nf is C's.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "platform/foundation/Value.h"

namespace pf {

// An argument borrows what its caller holds (texts, values) and owns only what it makes itself
// (numbers, and texts or values handed over as temporaries), so a long text is never copied on
// its way into the result.
class FormatArg {
public:
    FormatArg(const Value& v) : arg_(&v) {}
    FormatArg(Value&& v) : arg_(std::move(v)) {}
    FormatArg(const std::optional<Value>& v) : arg_(v ? Arg(&*v) : Arg()) {}
    FormatArg(std::optional<Value>&& v) : arg_(v ? Arg(std::move(*v)) : Arg()) {}
    FormatArg(const Value* v) : arg_(v ? Arg(v) : Arg()) {}
    FormatArg(const char* s) : arg_(s ? Arg(std::string_view(s)) : Arg()) {}
    FormatArg(const std::string& s) : arg_(std::string_view(s)) {}
    FormatArg(std::string&& s) : arg_(Value(std::move(s))) {}
    FormatArg(std::string_view s) : arg_(s) {}
    FormatArg(bool b) : arg_(Value(b ? 1 : 0)) {}  // printed as 1 or 0, as a C bool would be
    FormatArg(char c) : arg_(Value(static_cast<int>(static_cast<unsigned char>(c)))) {}
    FormatArg(int i) : arg_(Value(i)) {}
    FormatArg(long i) : arg_(Value(i)) {}
    FormatArg(long long i) : arg_(Value(i)) {}
    FormatArg(unsigned i) : arg_(Value(i)) {}
    FormatArg(unsigned long i) : arg_(Value(i)) {}
    FormatArg(unsigned long long i) : arg_(Value(i)) {}
    FormatArg(float d) : arg_(Value(static_cast<double>(d))) {}
    FormatArg(double d) : arg_(Value(d)) {}

    // The "%@" text: the value's display text, "(null)" when absent.
    std::string text() const;
    void appendText(std::string& out) const;
    std::int64_t integer() const;
    double number() const;

private:
    using Arg = std::variant<std::monostate, std::string_view, const Value*, Value>;
    Arg arg_;

    const Value* value() const;
};

std::string formatArgs(std::string_view fmt, std::span<const FormatArg> args);

inline std::string format(std::string_view fmt, std::initializer_list<FormatArg> args) {
    return formatArgs(fmt, std::span<const FormatArg>(args.begin(), args.size()));
}

template <typename... Args>
std::string format(std::string_view fmt, const Args&... args) {
    const FormatArg list[] = {FormatArg(args)..., FormatArg(std::optional<Value>())};  // never empty
    return formatArgs(fmt, std::span<const FormatArg>(list, sizeof...(Args)));
}

}  // namespace pf
