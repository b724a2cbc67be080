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

#include "platform/foundation/Value.h"

namespace pf {

class FormatArg {
public:
    FormatArg(const Value& v) : value_(v) {}
    FormatArg(const std::optional<Value>& v) : value_(v) {}
    FormatArg(const Value* v) : value_(v ? std::optional<Value>(*v) : std::nullopt) {}
    FormatArg(const char* s) : value_(s ? std::optional<Value>(Value(s)) : std::nullopt) {}
    FormatArg(const std::string& s) : value_(Value(s)) {}
    FormatArg(std::string_view s) : value_(Value(s)) {}
    FormatArg(bool b) : value_(Value(b ? 1 : 0)) {}  // printed as 1 or 0, as a C bool would be
    FormatArg(char c) : value_(Value(static_cast<int>(static_cast<unsigned char>(c)))) {}
    FormatArg(int i) : value_(Value(i)) {}
    FormatArg(long i) : value_(Value(i)) {}
    FormatArg(long long i) : value_(Value(i)) {}
    FormatArg(unsigned i) : value_(Value(i)) {}
    FormatArg(unsigned long i) : value_(Value(i)) {}
    FormatArg(unsigned long long i) : value_(Value(i)) {}
    FormatArg(float d) : value_(Value(static_cast<double>(d))) {}
    FormatArg(double d) : value_(Value(d)) {}

    // The "%@" text: the value's display text, "(null)" when absent.
    std::string text() const;
    std::int64_t integer() const;
    double number() const;

private:
    std::optional<Value> value_;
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
