#pragma once
// Credential masking: the one helper every logging path (debug sink, logging framework, recorder
// dumps, error texts) runs its text through, so no token, password or code reaches an output.
#include <span>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace pf {

// What a masked value reads as.
inline constexpr std::string_view kCredentialMask = "******";

// The names whose values are credentials (exact, case-sensitive, as clients spell them).
std::span<const std::string_view> credentialNames();
bool isCredentialName(std::string_view name);

// Replaces the value of every credential name found in the text, wherever it stands as
//   a form field or URL query parameter   accessToken=abc&x=1      -> accessToken=******&x=1
//   a header line                         token: abc               -> token: ******
//   a JSON key (also escaped JSON)        "pwd":"abc" / "pwd": 12  -> "pwd":"******"
//   a description dump                    {password = abc; x = 1;} -> {password = ******; x = 1;}
// A name only counts as a whole word: "mytoken=1" and "tokenType=1" are left alone.
// An empty value stays empty.
std::string maskCredentials(std::string_view text);
// The same in place; a text with nothing to mask is left as it is, in its own buffer.
void maskCredentialsInPlace(std::string& text);

// Same rule over a value tree: credential keys of objects get the mask as their value, and every
// text inside is masked as above (a URL kept in a parameter map, a header dump).
Value maskCredentialValues(const Value& value);

}  // namespace pf
