#pragma once
// Text helpers over UTF-8 texts with the platform's semantics: Unicode trimming and case mapping,
// comparisons, splitting, path helpers, and a seedable random source. UTF-16 counting and ranges
// are in Utf8.h, URLs and percent-encoding in Url.h.
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace pf {

// Removes Unicode white space and line breaks (the White_Space property) at both ends.
std::string trim(std::string_view text);
// Locale-independent full case mapping ("Straße" upper-cases to "STRASSE").
std::string toLower(std::string_view text);
std::string toUpper(std::string_view text);
// Case-insensitive order by Unicode case folding: negative, 0 or positive.
int compareCaseInsensitive(std::string_view a, std::string_view b);
bool equalsCaseInsensitive(std::string_view a, std::string_view b);
// Plain order of UTF-16 code units (the platform's literal compare, used for sorts).
int compareCodeUnits(std::string_view a, std::string_view b);

bool hasPrefix(std::string_view text, std::string_view prefix);
bool hasSuffix(std::string_view text, std::string_view suffix);
bool contains(std::string_view text, std::string_view part);
// Every occurrence, left to right, non-overlapping; an empty target changes nothing.
std::string replaceAll(std::string_view text, std::string_view target, std::string_view replacement);
// "&", "<", ">", '"' and "'" as entities: for outside text placed into a page as plain text.
std::string escapeHtml(std::string_view text);
// "a@@b@@" by "@@" gives {"a", "b", ""}; an empty text gives {""}; an empty separator gives {text}.
std::vector<std::string> split(std::string_view text, std::string_view separator);
std::string join(const std::vector<std::string>& parts, std::string_view separator);

// Paths. "/a/b/" has components {"/", "a", "b", "/"}; "a//b" {"a", "b"}.
std::vector<std::string> pathComponents(std::string_view path);
// "/a/b.txt" -> "b.txt"; "/a/" -> "a"; "/" -> "/".
std::string lastPathComponent(std::string_view path);
// The extension of the path part only: "http://h.example.com/v/a.mp4?x=1" -> "mp4",
// "http://h.example.com" -> "" (never the host), ".profile" -> "".
std::string pathExtension(std::string_view pathOrUrl);
// "/a/b.txt" -> "/a/b"; for a URL the query and fragment are kept: "http://h/a.mp4?x" -> "http://h/a?x".
std::string deletingPathExtension(std::string_view pathOrUrl);
// Joins with exactly one "/" ("a/" + "b" and "a" + "/b" give "a/b"); an empty base gives the component.
std::string appendingPathComponent(std::string_view path, std::string_view component);
// "~" and "~/x" start from the home folder ($HOME unless given); other paths are unchanged.
std::string expandTilde(std::string_view path, std::optional<std::string> home = std::nullopt);

// A seedable source of random numbers; the shared one is seeded from the system unless a test
// seeds it.
class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed) : engine_(seed) {}
    static RandomSource& shared();
    void seed(std::uint64_t seed) { engine_.seed(seed); }
    std::uint32_t next();
    // Uniform in [0, bound); 0 for a bound of 0.
    std::uint32_t uniform(std::uint32_t bound);

private:
    std::mt19937_64 engine_;
};

}  // namespace pf
