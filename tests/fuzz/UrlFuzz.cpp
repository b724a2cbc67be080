// Addresses and forms as servers and stored records give them: every text parses as a URL or as
// nothing; a parsed URL's parts hold no separator of the next part; percent and form encoding
// read back as written; a request target's path starts at "/".
#include <string>

#include "platform/foundation/Url.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::text(data, size);
    if (auto url = pf::parseUrl(text)) {
        fuzz::check(url->query.find('#') == std::string::npos, "a query stops at the fragment");
        fuzz::check(url->path.find_first_of("?#") == std::string::npos, "a path stops at the query");
        fuzz::check(!url->port || *url->port >= 0, "a port is a number");
        url->authority();
    }
    fuzz::check(pf::percentDecode(pf::percentEncode(text), pf::PlusSign::Space) == text, "percent encoding reads back");
    const std::string half(text.substr(0, size / 2));
    const std::string rest(text.substr(size / 2));
    const pf::QueryPairs pairs{{half, rest}, {rest, half}};
    fuzz::check(pf::formDecode(pf::formEncode(pairs), pf::PlusSign::Space) == pairs, "a form reads back");
    pf::queryParameters(text, pf::PlusSign::Literal);
    pf::replacingQueryParameter(text, half, rest);
    fuzz::check(pf::requestTarget(text).path.starts_with("/"), "a request path starts at /");
    return 0;
}
