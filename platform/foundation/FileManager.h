#pragma once
// Files and folders: the operations the app's code asks of the platform's file manager, all on
// std::filesystem paths. Failures answer false / nothing and, where the caller shows or logs
// them, an error text.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/foundation/Value.h"

namespace pf {

// The outcome of a change on disk; `error` says why it failed.
struct FileResult {
    bool ok = true;
    std::string error;
    explicit operator bool() const { return ok; }
    static FileResult failure(std::string why) { return {false, std::move(why)}; }
};

// statfs(2) of a path: free blocks count the ones reserved for root (f_bfree).
struct FileSystemStats {
    std::uint64_t blockSize = 0;
    std::uint64_t freeBlocks = 0;
    std::uint64_t totalBlocks = 0;
};

class FileManager {
public:
    using Path = std::filesystem::path;
    using StatsSource = std::function<std::optional<FileSystemStats>(const Path&)>;
    // Called after an atomic write's temporary file is written and flushed, before the rename;
    // answering false stops the write there, as a crash at that moment would.
    using BeforeRenameHook = std::function<bool(const Path& temporary, const Path& destination)>;

    static bool exists(const Path& path);  // a file or a folder
    static bool isFolder(const Path& path);

    static FileResult createFolder(const Path& path);  // with intermediate folders
    static FileResult remove(const Path& path);        // a file, or a folder with its contents
    static FileResult move(const Path& from, const Path& to);
    // Moves a file that cannot be used to "<file>.<mark>" beside it, or "<file>.<mark>-2", "-3"...
    // when earlier ones stand there; gives where it went, or nothing (and why in `error`).
    static std::optional<Path> moveAside(const Path& file, std::string_view mark, std::string& error);
    static FileResult copy(const Path& from, const Path& to);  // folders recursively
    // Temporary file beside the destination, fsync, rename, fsync of the folder: a crash leaves
    // the old file or the new one. The file gets `mode` whatever the umask.
    static FileResult writeAtomically(const Path& path, std::string_view bytes, mode_t mode = 0644);
    // Adds the bytes at the end of the file (made with `mode` when missing) in one write; with
    // `durable` they are on the disk when it answers. A file shorter than `start` (new, empty, or
    // cut off while it was being begun) is begun again: emptied, then given `start` and the bytes
    // in that one write. An append that fails (a full disk, a failed sync) is cut off again, so
    // that it leaves no part of the bytes for later appends to follow.
    static FileResult append(const Path& path, std::string_view bytes, mode_t mode, bool durable,
                             std::string_view start = {});
    // Cuts a regular file to its first `size` bytes.
    static FileResult truncate(const Path& path, std::uint64_t size);
    // Removes what interrupted atomic writes left in `folder`: the temporaries of `fileName`, or of
    // every file when it is empty. Stores call it when they open. Answers how many went.
    static std::size_t removeTemporaryLeftovers(const Path& folder, std::string_view fileName = {});
    static std::optional<std::string> read(const Path& path);
    // The same, telling why nothing was read: no_such_file_or_directory for a missing file, which
    // a store takes as "nothing kept yet", unlike any other failure.
    static std::optional<std::string> read(const Path& path, std::error_code& error);

    static std::optional<std::uint64_t> size(const Path& path);  // of a regular file
    // Opens the file for reading and seeks to its end; 0 when it cannot be opened.
    static std::int64_t sizeBySeeking(const Path& path);
    // Every regular file below the folder, at any depth; 0 for a missing folder.
    static std::uint64_t folderSize(const Path& path);
    // Names in the folder, not recursive, sorted; empty for a missing folder.
    static std::vector<std::string> list(const Path& path);
    // The last component as shown to a person ("/" for the root folder).
    static std::string displayName(const Path& path);
    // One display name per component of the path, the root first for an absolute path.
    static std::vector<std::string> componentDisplayNames(const Path& path);

    static std::optional<FileSystemStats> fileSystemStats(const Path& path);
    static void setStatsSourceForTests(StatsSource source);

    // Extended attributes in the "user." name space: `name` is stored as "user." + name.
    // Both fail honestly where the file system keeps no user attributes.
    static FileResult setExtendedAttribute(const Path& path, const std::string& name, const Bytes& value);
    static std::optional<Bytes> extendedAttribute(const Path& path, const std::string& name);

    static void setBeforeRenameHookForTests(BeforeRenameHook hook);
    static void resetForTests();
};

// One file that appends go to through a descriptor kept open while the file stands: a journal
// added to after every answer pays the open and the close once. Appends behave as
// FileManager::append's; a file removed or replaced meanwhile is opened anew at its path.
class AppendingFile {
public:
    explicit AppendingFile(std::filesystem::path path) : path_(std::move(path)) {}
    AppendingFile(const AppendingFile&) = delete;
    AppendingFile& operator=(const AppendingFile&) = delete;
    ~AppendingFile() { close(); }

    const std::filesystem::path& path() const { return path_; }
    FileResult append(std::string_view bytes, mode_t mode, bool durable, std::string_view start = {});
    void close();

private:
    std::filesystem::path path_;
    int fd_ = -1;
};

// A single file-name component made from outside text (account names, server file names, image
// addresses): text of letters, digits, "_", "-", "." and "@" not starting with "." stays as it is;
// anything else has those characters replaced by "_" and a short digest of the original added
// before the extension, so two different texts never share a name. Never empty, never "." or "..",
// never holds "/".
std::string safeFileName(std::string_view text);

}  // namespace pf
