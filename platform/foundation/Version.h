#pragma once
// Version texts compared numerically component by component: "10.0" > "7.0", "1.2" < "1.10",
// "8" == "8.0". A component compares by its leading number, then by the text after it
// ("1.0b" > "1.0a"); a missing component counts as 0.
#include <compare>
#include <string>
#include <string_view>
#include <vector>

namespace pf {

class Version {
public:
    explicit Version(std::string_view text);

    const std::string& text() const { return text_; }
    friend std::strong_ordering operator<=>(const Version& a, const Version& b);
    friend bool operator==(const Version& a, const Version& b) { return (a <=> b) == 0; }

private:
    struct Component {
        std::string digits;  // without leading zeros
        std::string rest;
    };
    std::string text_;
    std::vector<Component> components_;
};

// Negative, 0 or positive as a is below, equal to or above b.
int compareVersions(std::string_view a, std::string_view b);

}  // namespace pf
