/*
 * Unpacks an archive in two passes over one minizip handle. The first collects the name and kind
 * of the entries and stops at the first one it refuses; the second turns each name into a path
 * under the destination, makes the folders leading there and streams the data out. The handle has
 * a single current entry, so its position is state that the helpers share. Failures travel up as a
 * FileResult, and the first one ends the work.
 */
#include "platform/foundation/ZipArchive.h"

#include <fcntl.h>
#include <minizip/unzip.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

namespace pf {
namespace fs = std::filesystem;
namespace {

constexpr unsigned long unixHost = 3;  // "version made by" high byte of archives made on Unix

struct Entry {
    std::string name;
    bool isFolder = false;
};

// Lets the unique_ptr close the handle on each way out of unpack.
struct UnzClose {
    void operator()(void* file) const { unzClose(file); }
};
using Archive = std::unique_ptr<void, UnzClose>;

// Backslashes count as separators too: some packers write them.
std::vector<std::string> components(const std::string& name) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : name) {
        if (c == '/' || c == '\\') {
            parts.push_back(part);
            part.clear();
        } else {
            part.push_back(c);
        }
    }
    parts.push_back(part);
    return parts;
}

// ".." is refused only as a whole component: "a/../b" fails, "a..b" passes.
bool isSafeName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
    if (name.size() > 1 && name[1] == ':') return false;  // a drive letter
    if (name.find('\0') != std::string::npos) return false;
    for (const std::string& part : components(name))
        if (part == "..") return false;
    return true;
}

bool isSymlink(const unz_file_info64& info) {
    // The upper half of external_fa holds a Unix mode only for archives made on Unix. There
    // 0xA1FF0000 shifts down to 0120777, a link.
    if ((info.version >> 8) != unixHost) return false;
    const auto mode = static_cast<mode_t>(info.external_fa >> 16);
    return S_ISLNK(mode);
}

// Reads every entry's header; nothing is written unless all of them are acceptable.
FileResult listEntries(void* zip, std::vector<Entry>& entries) {
    std::vector<char> name(65536);  // the largest name the format can hold
    for (int rc = unzGoToFirstFile(zip); rc != UNZ_END_OF_LIST_OF_FILE; rc = unzGoToNextFile(zip)) {
        if (rc != UNZ_OK) return FileResult::failure("damaged archive");
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(zip, &info, name.data(), name.size(), nullptr, 0, nullptr, 0) != UNZ_OK)
            return FileResult::failure("damaged archive");
        // Built from the header's length, not up to the first zero byte, so that a zero inside the
        // name reaches isSafeName and is refused.
        std::string entryName(name.data(), info.size_filename);
        if (!isSafeName(entryName)) return FileResult::failure("refused entry name: " + entryName);
        if (isSymlink(info)) return FileResult::failure("refused symbolic link: " + entryName);
        // back() needs a name that is not empty, which isSafeName has just ensured.
        const bool folder = entryName.back() == '/' || entryName.back() == '\\';
        entries.push_back({entryName, folder});
    }
    return {};
}

// Doubled separators and "." vanish: "a//./b\c" becomes a/b/c under the folder. A ".." would be
// kept, so names must have passed isSafeName.
fs::path targetFor(const fs::path& folder, const std::string& name) {
    fs::path target = folder;
    for (const std::string& part : components(name))
        if (!part.empty() && part != ".") target /= part;
    return target;
}

// Every folder from the destination down to `dir` must be a real folder, not a link; missing
// ones are made.
FileResult prepareFolders(const fs::path& folder, const fs::path& dir) {
    fs::path current = folder;
    // Both paths must be absolute and normal for this to give just the parts below the
    // destination. When dir is the destination itself the result is ".", which is skipped.
    for (const auto& part : dir.lexically_relative(folder)) {
        if (part == ".") continue;
        current /= part;
        std::error_code ec;
        auto status = fs::symlink_status(current, ec);
        if (fs::is_symlink(status)) return FileResult::failure("refused link in the way: " + current.string());
        if (!fs::exists(status) && !fs::create_directory(current, ec))
            return FileResult::failure("cannot create folder " + current.string());
        // The status is read anew because the folder may have been made just above; a plain file
        // in the way ends here.
        if (!fs::is_directory(fs::symlink_status(current, ec)))
            return FileResult::failure("not a folder: " + current.string());
    }
    return {};
}

FileResult writeCurrentEntry(void* zip, const fs::path& target) {
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(target, ec)) || fs::is_directory(fs::symlink_status(target, ec)))
        return FileResult::failure("refused to overwrite " + target.string());
    if (unzOpenCurrentFile(zip) != UNZ_OK) return FileResult::failure("cannot read entry " + target.string());
    // O_NOFOLLOW makes the open itself fail if a link has taken the place since the check above.
    // O_TRUNC keeps a shorter entry from leaving the old file's tail.
    int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    FileResult result = fd < 0 ? FileResult::failure("cannot write " + target.string()) : FileResult{};
    std::vector<char> buffer(64 * 1024);
    // Skipped when the open failed. A read of 0 is the end of the entry, a negative one an error,
    // and a short write counts as a failure too.
    while (result) {
        int n = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()));
        if (n == 0) break;
        if (n < 0 || ::write(fd, buffer.data(), static_cast<std::size_t>(n)) != n)
            result = FileResult::failure("cannot unpack " + target.string());
    }
    if (fd >= 0) ::close(fd);
    // A bad checksum shows up only here, once the whole entry was read.
    if (unzCloseCurrentFile(zip) != UNZ_OK && result) result = FileResult::failure("damaged entry " + target.string());
    return result;
}

FileResult extract(void* zip, const std::vector<Entry>& entries, const fs::path& folder) {
    std::size_t index = 0;
    // Walks the archive in the same order as listEntries, so index and the current entry stay in
    // step; a continue still advances both. Files written before a failure remain.
    for (int rc = unzGoToFirstFile(zip); rc == UNZ_OK && index < entries.size(); rc = unzGoToNextFile(zip), ++index) {
        const Entry& entry = entries[index];
        const fs::path target = targetFor(folder, entry.name);
        // A name such as "./" stands for the destination, which is there already.
        if (target == folder) continue;
        if (FileResult ok = prepareFolders(folder, entry.isFolder ? target : target.parent_path()); !ok) return ok;
        if (entry.isFolder) continue;
        if (FileResult ok = writeCurrentEntry(zip, target); !ok) return ok;
    }
    return {};
}

}  // namespace

FileResult ZipArchive::unpack(const fs::path& archive, const fs::path& folder) {
    Archive zip(unzOpen64(archive.c_str()));
    if (!zip) return FileResult::failure("cannot open archive " + archive.string());
    std::vector<Entry> entries;
    if (FileResult listed = listEntries(zip.get(), entries); !listed) return listed;
    // Comes after the listing, so a refused archive does not even create the folder.
    if (FileResult made = FileManager::createFolder(folder); !made) return made;
    return extract(zip.get(), entries, fs::absolute(folder).lexically_normal());
}

}  // namespace pf
