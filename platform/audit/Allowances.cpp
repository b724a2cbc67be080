#include "platform/audit/Allowances.h"

#include <fstream>
#include <sstream>

namespace pf::audit {

namespace {

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    std::size_t start = 0;
    // The reason, last, may hold the separator itself.
    while (out.size() < 3) {
        const auto bar = line.find('|', start);
        if (bar == std::string::npos) break;
        out.push_back(trimmed(line.substr(start, bar - start)));
        start = bar + 1;
    }
    out.push_back(trimmed(line.substr(start)));
    return out;
}

// Why the line is no allowance, empty when it is one.
std::string read(const std::string& line, Allowance& into) {
    const auto parts = fields(line);
    if (parts.size() != 4) return "takes \"SCREEN | CHECK | TEXT OR CLASS | REASON\"";
    const auto check = checkNamed(parts[1]);
    if (!check) return "no check \"" + parts[1] + "\"";
    for (const auto& part : parts)
        if (part.empty()) return "a field is empty: every allowance names its screen, check, view and reason";
    into = {parts[0], *check, parts[2], parts[3]};
    return {};
}

}  // namespace

Allowances Allowances::parse(const std::string& text, std::string* error) {
    Allowances out;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        const std::string content = trimmed(line);
        if (content.empty() || content.front() == '#') continue;
        Allowance allowance;
        if (auto why = read(content, allowance); !why.empty()) {
            if (error) *error = "line " + std::to_string(number) + ": " + why;
            return {};
        }
        out.allowances_.push_back(std::move(allowance));
    }
    if (error) error->clear();
    return out;
}

Allowances Allowances::load(const std::string& path, std::string* error) {
    std::ifstream file(path);
    if (!file) {
        if (error) *error = "cannot read " + path;
        return {};
    }
    std::ostringstream text;
    text << file.rdbuf();
    Allowances out = parse(text.str(), error);
    if (error && !error->empty()) *error = path + ": " + *error;
    return out;
}

const Allowance* Allowances::find(const std::string& screen, const Finding& finding) const {
    // One naming the view's text says more than one naming its class. A line names a text without
    // the spaces around it (a title may open with spaces that leave room for a mark).
    const std::string text = trimmed(finding.subject);
    for (const std::string* subject : {&text, &finding.className})
        for (const Allowance& allowance : allowances_)
            if (allowance.screen == screen && allowance.check == finding.check && allowance.subject == *subject)
                return &allowance;
    return nullptr;
}

}  // namespace pf::audit
