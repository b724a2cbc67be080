/*
 * Translates between checks and their report names through one table and prints a finding as a
 * single line. Both lookups search the same rows, so a name that was printed reads back as the
 * check it came from.
 */
#include "platform/audit/AuditFinding.h"

#include <array>
#include <utility>

namespace pf::audit {

namespace {

// The size is spelled out: a row removed without lowering it leaves a zeroed pair, and the empty
// name would then read as CutText.
constexpr std::array<std::pair<Check, std::string_view>, 6> checkNames{{
    {Check::CutText, "cut-text"},
    {Check::LowContrast, "contrast"},
    {Check::OverlappingText, "overlap"},
    {Check::CoveredControl, "covered"},
    {Check::OffScreen, "off-screen"},
    {Check::SmallTarget, "small-target"},
}};

}  // namespace

std::string_view checkName(Check check) {
    for (const auto& [each, name] : checkNames)
        if (each == check) return name;
    return "?";
}

std::optional<Check> checkNamed(std::string_view name) {
    for (const auto& [each, named] : checkNames)
        if (named == name) return each;
    return std::nullopt;
}

std::string describe(const Finding& finding) {
    return std::string(checkName(finding.check)) + " " + finding.className + " \"" + finding.subject + "\": " +
           finding.detail;
}

}  // namespace pf::audit
