#pragma once
// The one URL toolkit: percent-encoding, form bodies, queries and the parts of a URL, shared by
// the HTTP clients, the image fetcher and the app. Texts are UTF-8; encoding works on bytes.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pf {

using QueryPairs = std::vector<std::pair<std::string, std::string>>;

// What a "+" in an encoded text stands for. Form bodies (and the queries the HTTP clients send)
// read it as a space; a URL taken apart elsewhere keeps it. The two readings give different
// answers for "a+b", so every decoder is told which one applies.
enum class PlusSign { Literal, Space };

// The marks RFC 3986 leaves unreserved; letters and digits are always kept.
inline constexpr std::string_view kUnreservedMarks = "-._~";

// The value of a hexadecimal digit, or -1.
int hexValue(char c);

// Keeps ASCII letters, digits and the bytes of `keep`; writes every other byte as %XX (upper-case
// hex). With the default, "+", "/", "=", "&", "#" and every non-ASCII character come out encoded.
std::string percentEncode(std::string_view text, std::string_view keep = kUnreservedMarks);
// %XX sequences decoded; a malformed one stays as written.
std::string percentDecode(std::string_view text, PlusSign plus);

// name=value pairs joined by "&", every name and value percent-encoded ("a=1&b=x%26y").
std::string formEncode(const QueryPairs& pairs);
// The decoded pairs of a form body or a query text, in order; empty pieces are skipped.
QueryPairs formDecode(std::string_view body, PlusSign plus);
// The decoded pairs of a URL's query (or of a bare query text), in order.
QueryPairs queryParameters(std::string_view urlOrQuery, PlusSign plus);
// Appends the encoded pairs to the URL's query, introduced by "?" when it has none yet and "&"
// otherwise; the fragment stays last.
std::string appendQuery(std::string_view url, const QueryPairs& pairs);
// Sets the first parameter called name to the encoded value (others of that name removed), or
// appends it; the fragment stays last.
std::string replacingQueryParameter(std::string_view url, std::string_view name, std::string_view value);

struct UrlParts {
    std::string scheme;
    std::string host;
    std::optional<int> port;
    std::string path;
    std::string query;     // without "?", still encoded
    std::string fragment;  // without "#"

    // host[:port], as a URL writes it.
    std::string authority() const;
};
// Nothing for a text without "scheme:".
std::optional<UrlParts> parseUrl(std::string_view url);

// A leading "/" added when missing ("a/b" -> "/a/b", "" -> "/"): the form in which the HTTP
// clients match paths.
std::string normalisePath(std::string_view path);

// What the HTTP clients match a request by: its path (normalised) and its query read as a form,
// from a full URL or a bare "path?query" alike.
struct RequestTarget {
    std::string path;
    QueryPairs query;
};
RequestTarget requestTarget(std::string_view url);

}  // namespace pf
