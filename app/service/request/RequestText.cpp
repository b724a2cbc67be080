#include "app/service/request/RequestText.h"

#include <algorithm>
#include <regex>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Locale.h"
#include "platform/net/HttpClient.h"

namespace {

std::string replaceQuadrupleQuotes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text.compare(i, 4, "\"\"\"\"") == 0) {
            out += "\"\"";
            i += 4;
        } else {
            out += text[i++];
        }
    }
    return out;
}

// An empty text counts as missing, as the bundle gives "" for an absent key.
std::string versionText(const pf::Bundle& bundle) {
    std::string shortVersion = bundle.shortVersion();
    std::string build = bundle.version();
    if (!shortVersion.empty() && !build.empty() && shortVersion != build) return shortVersion + " rv:" + build;
    return shortVersion.empty() ? build : shortVersion;
}

int depthChange(char c) {
    if (c == '{' || c == '[') return 1;
    if (c == '}' || c == ']') return -1;
    return 0;
}

std::string breakLines(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '}' || c == ']') out += '\n';
        out += c;
        bool commaBeforeQuote = c == ',' && i + 1 < text.size() && text[i + 1] == '"';
        if (c == '{' || c == '[' || commaBeforeQuote) out += '\n';
    }
    return out;
}

std::size_t indentFor(int depth) { return depth >= 2 && depth <= 4 ? static_cast<std::size_t>(depth - 1) * 4 : 0; }

std::string indentLines(const std::string& text) {
    std::string out;
    int depth = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = std::min(text.find('\n', start), text.size());
        std::string line = text.substr(start, end - start);
        int lineDepth = depth + (!line.empty() && depthChange(line.front()) < 0 ? -1 : 0);
        out += std::string(indentFor(lineDepth), ' ') + line;
        for (char c : line) depth += depthChange(c);
        if (end == text.size()) break;
        out += '\n';
        start = end + 1;
    }
    return out;
}

}  // namespace

std::optional<pf::Value> readAnswerJson(std::string_view answer) {
    if (answer.empty()) return std::nullopt;
    return pf::parseJson(replaceQuadrupleQuotes(answer));
}

std::string trainingUserAgentText() {
    const pf::Bundle& bundle = pf::Bundle::main();
    const pf::Device& device = pf::Device::current();
    std::string identifier = bundle.identifier().empty() ? bundle.name() : bundle.identifier();
    return "corvane_" + identifier + "/" + versionText(bundle) + " (" + device.model() + "; " + device.systemName() +
           " " + device.systemVersion() + "; " + pf::Locale::identifier() + ")";
}

void installTrainingUserAgent() {
    static const std::string agent = trainingUserAgentText();
    auto& client = pf::net::HttpClient::shared();
    if (client.userAgent() != agent) client.setUserAgent(agent);
}

std::string joinRequestUrl(const std::string& base, const std::string& path) {
    std::string joined = base + "/" + path;
    std::size_t scheme = joined.find("://");
    std::size_t from = scheme == std::string::npos ? 0 : scheme + 3;
    std::string out = joined.substr(0, from);
    for (std::size_t i = from; i < joined.size(); ++i) {
        if (joined[i] == '/' && !out.empty() && out.back() == '/' && out.size() > from) continue;
        out += joined[i];
    }
    return out;
}

std::string maskAnswerSecrets(const std::string& text) {
    static const std::regex jsonValue(R"re(("[^"]*[Ss]ecret[^"]*"\s*:\s*)("(?:[^"\\]|\\.)*"|[^,}\]\s]+))re");
    static const std::regex describedValue(R"re(([A-Za-z0-9_]*[Ss]ecret[A-Za-z0-9_]*\s*=\s*)([^;}\n]*))re");
    std::string masked = std::regex_replace(text, jsonValue, "$1\"******\"");
    return std::regex_replace(masked, describedValue, "$1******");
}

std::string indentAnswerText(const std::string& text) {
    std::string broken = breakLines(text);
    return text.size() < 50000 ? indentLines(broken) : broken;
}
