/*
 * Fills one mutex-guarded phrase table from JSON files or single entries and answers lookups with
 * copies, which stay valid when the table changes.
 */
#include "platform/foundation/Localized.h"

#include <fstream>
#include <sstream>

#include "platform/foundation/Value.h"

namespace pf {

LocalizedStrings& LocalizedStrings::shared() {
    static LocalizedStrings table;
    return table;
}

bool LocalizedStrings::load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::stringstream content;
    content << in.rdbuf();
    std::optional<Value> json = parseJson(content.str());
    if (!json || !json->isObject()) return false;
    // Locked only after reading and parsing, so lookups wait just for the merge.
    std::lock_guard lock(mutex_);
    // Values that are not text are skipped without failing the load: {"Done": 1} returns true and
    // leaves any earlier "Done" entry.
    for (const auto& [key, text] : *json->objectValue())
        if (text.isText()) table_[key] = *text.text();
    return true;
}

void LocalizedStrings::set(std::string key, std::string text) {
    std::lock_guard lock(mutex_);
    table_[std::move(key)] = std::move(text);
}

std::string LocalizedStrings::lookup(std::string_view key) const {
    std::lock_guard lock(mutex_);
    auto found = table_.find(key);
    return found == table_.end() ? std::string(key) : found->second;
}

void LocalizedStrings::resetForTests() {
    std::lock_guard lock(mutex_);
    table_.clear();
}

std::string localized(std::string_view key) { return LocalizedStrings::shared().lookup(key); }

}  // namespace pf
