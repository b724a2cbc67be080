#pragma once
// Remembers when a list last refreshed, per account and screen (or, with the flag forms, once for
// the whole application), so that a screen refreshes again only after 300 seconds.
#include <cstdint>
#include <optional>
#include <string>

class RefreshConfig {
public:
    static constexpr std::int64_t kRefreshSeconds = 300;
    static constexpr const char* kFullKey = "REFRESH_TIMEOUT_USERDEFAULT_FULL";
    static constexpr const char* kPartKey = "REFRESH_TIMEOUT_USERDEFAULT";

    std::optional<std::string> className;
    void setClassName(const std::optional<std::string>& name) { className = name; }

    // MD5 (upper-case hex) of "RefreshConfig&<account>&<className>", the account as stored now.
    std::string getCacheKey() const;
    // Whole seconds since 1970 of the wall clock, stored in the user defaults.
    void saveTimeToUserDefault() const;
    std::optional<std::int64_t> getTimeFromUserDefault() const;
    // Nothing stored, or at least 300 seconds since the stored time.
    bool isRefresh() const;

    // The application-wide forms: the full key for yes, the partial key for no.
    void saveTimeToUserDefault(bool full) const;
    std::optional<std::int64_t> getTimeFromUserDefault(bool full) const;
    bool isRefresh(bool full) const;

private:
    static void saveNow(const std::string& key);
    static std::optional<std::int64_t> storedTime(const std::string& key);
    static bool isDue(const std::optional<std::int64_t>& stored);
};
