#pragma once
// Text helpers over UTF-8 texts with the platform's semantics: Unicode trimming and case mapping,
// comparisons, splitting, path and URL helpers, and a seedable random source. UTF-16 counting
// and ranges are in Utf8.h.
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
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

// URLs.
struct UrlParts {
    std::string scheme;
    std::string host;
    std::optional<int> port;
    std::string path;
    std::string query;     // without "?"
    std::string fragment;  // without "#"
};
// Nothing for a text without "scheme:".
std::optional<UrlParts> parseUrl(std::string_view url);

// Keeps only A-Z a-z 0-9 - . _ ~ and writes every other byte as %XX (upper-case hex), so "+",
// "/", "=", "&", "#" and every non-ASCII character come out encoded.
std::string percentEncodeQueryComponent(std::string_view text);
// %XX sequences decoded; a malformed one stays as written. plusAsSpace for form bodies.
std::string percentDecode(std::string_view text, bool plusAsSpace = false);
// "a=1&b=x%26y" from pairs, each name and value encoded.
std::string buildQuery(const std::vector<std::pair<std::string, std::string>>& pairs);
// The decoded pairs of a URL's query (or of a bare query text), in order.
std::vector<std::pair<std::string, std::string>> queryParameters(std::string_view urlOrQuery);
// Sets the first parameter called name to the encoded value (others of that name removed), or
// appends it; the fragment stays last.
std::string replacingQueryParameter(std::string_view url, std::string_view name, std::string_view value);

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
