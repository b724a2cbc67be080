#pragma once
// Changes to the files of one folder, made by this process or any other, as the kernel's inotify
// reports them. A cache of what the files hold can then be trusted between changes without
// looking at each file again.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace pf {

class FolderWatch {
public:
    explicit FolderWatch(std::filesystem::path folder);
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    struct Changes {
        // Whether the watch stands: when not, nothing can be told, and what was cached must be
        // checked against the files themselves.
        bool watching = false;
        // Any file may have changed: the watch has just begun, or changes were lost.
        bool all = false;
        std::vector<std::string> names;  // the files changed, by name within the folder
    };
    // What changed since the last call. Starts the watch when it does not stand (the folder must
    // exist); a folder removed or moved away ends it.
    Changes take();

private:
    bool start();
    void readPending(Changes& changes);

    std::filesystem::path folder_;
    int fd_ = -1;
    int watch_ = -1;
    std::uint64_t owner_ = 0;  // the mark of the process that made the inotify instance
};

}  // namespace pf
