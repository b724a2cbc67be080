/*
 * Keeps one process-wide root path and derives the app's folders from it. A root is set either by
 * `configure` or `setRoot`, or by the first call that needs it through `root()`, and setting it
 * also creates the folders. The two conversion methods at the end translate between full paths and
 * root-relative texts and refuse what leaves the root.
 */
#include "platform/foundation/AppPaths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <string_view>

#include "platform/foundation/CommandLine.h"

namespace pf {
namespace fs = std::filesystem;
namespace {

std::optional<fs::path>& configuredRoot() {
    static std::optional<fs::path> root;
    return root;
}

fs::path homeFolder() {
    // An empty HOME counts as unset, and the user database is asked next.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return fs::temp_directory_path();
}

fs::path rootFromEnvironment() {
    if (const char* env = std::getenv("TC_DATA_ROOT"); env && *env) return env;
    return homeFolder() / ".local" / "share" / "training-client";
}

std::optional<fs::path> rootFromArguments(int argc, const char* const* argv) {
    auto root = commandLineOption(argc, argv, "--data-root");
    return root ? std::optional<fs::path>(*root) : std::nullopt;
}

// The folders exist from the start, as they do in a phone app's container.
void createFolders(const fs::path& root) {
    // The error code keeps `create_directories` from throwing, so one folder's failure does not
    // stop the others.
    std::error_code ec;
    for (const char* sub : {"Documents", "Library/Caches", "tmp"}) fs::create_directories(root / sub, ec);
}

bool climbsOut(const fs::path& relative) {
    // A single ".." is enough, wherever it stands: `fromRootRelative` checks before normalizing,
    // so it refuses even "a/../b".
    for (const auto& part : relative)
        if (part == "..") return true;
    return false;
}

}  // namespace

void AppPaths::configure(int argc, const char* const* argv) {
    setRoot(rootFromArguments(argc, argv).value_or(rootFromEnvironment()));
}

void AppPaths::setRoot(const fs::path& root) {
    // Made absolute and normal here because `relativeToRoot` compares path parts as text, without
    // asking the file system.
    configuredRoot() = fs::absolute(root).lexically_normal();
    createFolders(*configuredRoot());
}

const fs::path& AppPaths::root() {
    static std::mutex mutex;  // background transfers may ask first
    std::lock_guard lock(mutex);
    if (!configuredRoot()) setRoot(rootFromEnvironment());
    return *configuredRoot();
}

fs::path AppPaths::documents() { return root() / "Documents"; }
fs::path AppPaths::library() { return root() / "Library"; }
fs::path AppPaths::caches() { return root() / "Library" / "Caches"; }
fs::path AppPaths::tmp() { return root() / "tmp"; }

std::optional<std::string> AppPaths::relativeToRoot(const fs::path& path) {
    // With the root /data/app, "/data/app/tmp/../Library/x" gives "Library/x", while "/data/other"
    // gives "../other" and is refused.
    fs::path relative = fs::absolute(path).lexically_normal().lexically_relative(root());
    if (relative.empty() || climbsOut(relative)) return std::nullopt;
    return relative.generic_string();
}

std::optional<fs::path> AppPaths::fromRootRelative(const std::string& relative) {
    fs::path rel(relative);
    if (rel.is_absolute() || climbsOut(rel)) return std::nullopt;
    return (root() / rel).lexically_normal();
}

void AppPaths::resetForTests() { configuredRoot().reset(); }

}  // namespace pf
