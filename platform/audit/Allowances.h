#pragma once
// What the audit may find on a screen because the screen's own design asks for it, each with the
// reason. One allowance a line: "SCREEN | CHECK | TEXT OR CLASS | REASON"; blank lines and lines
// starting with "#" are skipped. An allowance covers the findings of that check on that screen
// whose view shows that text, spaces around it aside (or, named by class, every view of that class
// there).
#include <optional>
#include <string>
#include <vector>

#include "platform/audit/AuditFinding.h"

namespace pf::audit {

struct Allowance {
    std::string screen;
    Check check = Check::CutText;
    std::string subject;
    std::string reason;
};

class Allowances {
public:
    // Answers the error (with its line) in `error` and no allowances when a line is malformed.
    static Allowances parse(const std::string& text, std::string* error);
    static Allowances load(const std::string& path, std::string* error);

    // The allowance covering the finding on the screen, if any.
    const Allowance* find(const std::string& screen, const Finding& finding) const;
    const std::vector<Allowance>& all() const { return allowances_; }

private:
    std::vector<Allowance> allowances_;
};

}  // namespace pf::audit
