#pragma once
// The localised-string table, keyed by the English phrase ("Loading...", "Done", "of"). It is
// read from the bundle's Localizable.json: one JSON object whose keys are the English phrases and
// whose values are the texts to show. A phrase missing from the table answers itself.
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace pf {

class LocalizedStrings {
public:
    static LocalizedStrings& shared();

    // Adds the entries of the file (later loads win); false when it cannot be read or is not a
    // JSON object, and the table is then unchanged.
    bool load(const std::filesystem::path& file);
    void set(std::string key, std::string text);
    std::string lookup(std::string_view key) const;
    void resetForTests();

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::string, std::less<>> table_;
};

// The shared table's text for a phrase.
std::string localized(std::string_view key);

}  // namespace pf
