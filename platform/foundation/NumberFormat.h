#pragma once
// Numbers written with decimal patterns through ICU, and whole-text number scanning.
#include <memory>
#include <string>
#include <string_view>

namespace pf {

// Rounds half-even (2.5 -> "2", 3.5 -> "4" with "0"; 0.125 -> "0.12" with "0.00"), in the
// device's locale symbols. The default formatter writes plain digits rounded to an integer, as the
// platform's style-less formatter does. A float input is formatted from its exact double value.
// One formatter serves one thread at a time.
class NumberFormatter {
public:
    explicit NumberFormatter(std::string positivePattern = "0");
    ~NumberFormatter();
    NumberFormatter(const NumberFormatter& other);
    NumberFormatter& operator=(const NumberFormatter& other);

    // "0", "0.0", "0.00", "#,##0.00", ... A pattern that does not compile writes empty texts.
    void setPositivePattern(std::string pattern);
    const std::string& positivePattern() const { return pattern_; }

    std::string format(double number) const;

private:
    struct Engine;
    Engine& engine() const;

    std::string pattern_;
    mutable std::unique_ptr<Engine> engine_;
};

// Appends `value` with `decimals` digits after the point exactly as printf's "%.<decimals>f" writes
// it in the C locale (std::to_chars promises the same text), at a fraction of printf's cost: the
// form of cache keys built on every frame.
void appendFixed(std::string& out, double value, int decimals);

// The whole text (blanks and line breaks around it allowed) is one number: an optional sign and
// digits; for a float also a fraction and an exponent ("-1.5e3", ".5", "2.").
bool isPureInteger(std::string_view text);
bool isPureFloat(std::string_view text);

}  // namespace pf
