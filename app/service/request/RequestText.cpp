#include "app/service/request/RequestText.h"

#include <algorithm>
#include <cctype>

#include "platform/foundation/JsonPlain.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/Text.h"
#include "platform/net/HttpClient.h"

namespace {

constexpr std::string_view kFourQuotes = "\"\"\"\"";

std::string replaceQuadrupleQuotes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t from = 0;;) {
        std::size_t at = text.find(kFourQuotes, from);
        out.append(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) return out;
        out += "\"\"";
        from = at + kFourQuotes.size();
    }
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

bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Masks the value after every key naming a secret in one pass from left to right. The scan jumps
// from one "ecret" to the next, and the scans ahead (to a key's closing quote, to a word's end)
// only move forward, so the work stays linear in the text however many "secret"s it holds.
class SecretMasker {
public:
    explicit SecretMasker(const std::string& text) : t_(text) {}

    // Nothing when no value needed the mask.
    std::optional<std::string> masked() {
        for (std::size_t p = t_.find("ecret", 1); p != std::string::npos; p = t_.find("ecret", p)) {
            track(p);
            if (t_[p - 1] != 'S' && t_[p - 1] != 's') {
                ++p;
                continue;
            }
            std::size_t end = maskJsonValue(p);
            if (!end) end = maskDescribedValue(p);
            if (!end) {
                ++p;
                continue;
            }
            // A masked value is not looked into: neither its quotes nor its "secret"s count.
            p = end;
            tracked_ = end - 1;
        }
        if (!copied_) return std::nullopt;
        out_.append(t_, copied_);
        return std::move(out_);
    }

private:
    const std::string& t_;
    std::string out_;
    std::size_t copied_ = 0;
    std::size_t tracked_ = 0;   // quotes before this position have been looked for
    bool quoteSeen_ = false;    // a '"' stands before the scan position, outside masked values
    std::size_t nextQuote_ = 0;
    std::size_t wordEnd_ = 0;

    void track(std::size_t p) {
        if (!quoteSeen_ && tracked_ < p) quoteSeen_ = t_.find('"', tracked_) < p;
        tracked_ = std::max(tracked_, p);
    }
    std::size_t quoteAfter(std::size_t p) {
        if (nextQuote_ <= p) nextQuote_ = std::min(t_.find('"', p), t_.size());
        return nextQuote_;
    }
    std::size_t wordEndAfter(std::size_t p) {
        if (wordEnd_ <= p) {
            wordEnd_ = p;
            while (wordEnd_ < t_.size() && isWordChar(t_[wordEnd_])) ++wordEnd_;
        }
        return wordEnd_;
    }
    std::size_t skipSpaces(std::size_t p) const {
        while (p < t_.size() && isSpace(t_[p])) ++p;
        return p;
    }
    // The position after the separator that follows a key ending at `keyEnd`, or 0.
    std::size_t afterSeparator(std::size_t keyEnd, char separator) const {
        std::size_t at = skipSpaces(keyEnd);
        return at < t_.size() && t_[at] == separator ? skipSpaces(at + 1) : 0;
    }
    void replace(std::size_t from, std::size_t to, std::string_view mask) {
        out_.append(t_, copied_, from - copied_).append(mask);
        copied_ = to;
    }

    // "...secret...": "value" or a bare token; answers where the scan goes on, 0 for no match.
    std::size_t maskJsonValue(std::size_t p) {
        std::size_t close = quoteAfter(p);
        if (!quoteSeen_ || close >= t_.size()) return 0;
        std::size_t value = afterSeparator(close + 1, ':');
        if (!value || value >= t_.size()) return 0;
        std::size_t end = value;
        if (t_[value] == '"') {
            for (end = value + 1; end < t_.size() && t_[end] != '"'; ++end)
                if (t_[end] == '\\') ++end;
            end = std::min(end + 1, t_.size());
        } else {
            while (end < t_.size() && !isSpace(t_[end]) && t_[end] != ',' && t_[end] != '}' && t_[end] != ']') ++end;
            if (end == value) return 0;
        }
        replace(value, end, "\"******\"");
        return end;
    }

    // word_with_Secret = value up to ";", "}" or a line end.
    std::size_t maskDescribedValue(std::size_t p) {
        std::size_t value = afterSeparator(wordEndAfter(p + 5), '=');
        if (!value) return 0;
        std::size_t end = value;
        while (end < t_.size() && t_[end] != ';' && t_[end] != '}' && t_[end] != '\n') ++end;
        replace(value, end, "******");
        return std::max(end, value + 1);
    }
};

}  // namespace

std::optional<pf::Value> readAnswerJson(std::string_view answer, std::size_t* describedLength) {
    if (answer.empty()) return std::nullopt;
    // Four quotes in a row never stand in plain JSON (they would put two strings side by side),
    // so a text that reads plainly needs no repair, and the search for them is left to the rest.
    if (auto plain = pf::parsePlainJson(answer, describedLength)) return plain;
    if (answer.find(kFourQuotes) == std::string_view::npos) return pf::parseJson(answer);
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

std::string maskAnswerSecrets(std::string text) {
    std::optional<std::string> masked = SecretMasker(text).masked();
    if (masked) return std::move(*masked);
    return text;
}

namespace {

// Backslashes are few in an answer, and a search for one byte (memchr) passes over the text
// between them many times faster than a second memmem pass would look for the escape.
bool holdsLowEscape(std::string_view text) {
    for (std::size_t at = 0; (at = text.find('\\', at)) != std::string_view::npos; ++at)
        if (text.compare(at + 1, 3, "u00") == 0) return true;
    return false;
}

}  // namespace

bool answerMayNameSecrets(std::string_view answer) { return pf::contains(answer, "ecret") || holdsLowEscape(answer); }

std::string indentAnswerText(const std::string& text) {
    std::string broken = breakLines(text);
    return text.size() < 50000 ? indentLines(broken) : broken;
}
