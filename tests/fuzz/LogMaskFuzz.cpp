// Answers as the debug log writes them: any text, and the description of any JSON answer, masked
// as every log line is. A credential planted beside the answer never shows; masking again changes
// nothing; the in-place form masks as the copying one; a bounded line masks what it keeps.
#include <string>

#include "platform/foundation/Log.h"
#include "platform/foundation/Mask.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

constexpr std::string_view kSecret = "S3cr3tPlanted";

std::size_t count(std::string_view text, std::string_view part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

void checkMasked(const std::string& line, std::size_t allowed) {
    const std::string masked = pf::maskCredentials(line);
    fuzz::check(count(masked, kSecret) <= allowed, "a planted credential is masked");
    fuzz::check(pf::maskCredentials(masked) == masked, "masking a masked text changes nothing");
    std::string inPlace = line;
    pf::maskCredentialsInPlace(inPlace);
    fuzz::check(inPlace == masked, "masking in place masks as the copy does");
    fuzz::check(count(pf::maskedLogLine(line, 64), kSecret) <= allowed, "a bounded line masks what it keeps");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::text(data, size);
    const std::size_t inInput = count(text, kSecret);
    const std::string secret(kSecret);
    checkMasked("accessToken=" + secret + "&" + std::string(text), inInput);
    checkMasked(std::string(text) + " password: " + secret + "\n", inInput);
    if (auto answer = pf::parseJson(text)) {
        const pf::Value planted = pf::Value::object({{"Data", *answer}, {"accessToken", secret}});
        checkMasked(planted.description(), inInput);
        checkMasked(pf::writeJson(planted), inInput);
        const pf::Value maskedTree = pf::maskCredentialValues(planted);
        fuzz::check(count(maskedTree.description(), kSecret) <= inInput, "a masked tree hides a planted credential");
    }
    return 0;
}
