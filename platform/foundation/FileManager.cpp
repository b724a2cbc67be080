/*
 * Reads, writes, moves, copies and measures files, reporting failure through results and not
 * exceptions for the file system calls. A whole-file write goes to a new temporary in the
 * destination's folder, is synced and then renamed into place, so a reader finds either the old
 * content or the new. Appends share one routine, whether the descriptor is opened for one call or
 * kept by AppendingFile, and that routine cuts a failed append off again. Two process-wide hooks
 * let tests supply the file system figures or stop a write just before its rename.
 */
#include "platform/foundation/FileManager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>

#include "platform/foundation/Digest.h"

namespace pf {
namespace fs = std::filesystem;
namespace {

std::optional<FileSystemStats> statfsStats(const fs::path& path) {
    struct statfs st {};
    if (statfs(path.c_str(), &st) != 0) return std::nullopt;
    // Block size, free blocks and total blocks. The counts are in blocks, so a size of 4096 with
    // 1000 free means 4,096,000 bytes.
    return FileSystemStats{static_cast<std::uint64_t>(st.f_bsize), static_cast<std::uint64_t>(st.f_bfree),
                           static_cast<std::uint64_t>(st.f_blocks)};
}

// Never destroyed: stores flushing at exit still write through here after other statics are gone.
FileManager::StatsSource& statsSource() {
    static auto* source = new FileManager::StatsSource;
    return *source;
}

FileManager::BeforeRenameHook& beforeRenameHook() {
    static auto* hook = new FileManager::BeforeRenameHook;
    return *hook;
}

// Reads errno, so it has to run before any cleanup call, such as unlink or ftruncate, can
// overwrite the cause.
FileResult errnoFailure(const std::string& what, const fs::path& path) {
    return FileResult::failure(what + " " + path.string() + ": " + std::strerror(errno));
}

FileResult codeFailure(const std::string& what, const fs::path& path, const std::error_code& ec) {
    return FileResult::failure(what + " " + path.string() + ": " + ec.message());
}

constexpr std::string_view kTemporaryMark = ".tmp-";

std::string temporaryName(const fs::path& destination) {
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
    // A fuzzing run repeats exactly for its seed only when nothing it reaches draws at random.
    static std::mt19937_64 generator{1};
#else
    static std::mt19937_64 generator{std::random_device{}()};
    // A forked child would draw the names its parent draws, and fail to create one that a
    // sibling killed in mid-write left behind.
    static pid_t drawnBy = ::getpid();
    if (const pid_t process = ::getpid(); process != drawnBy) {
        drawnBy = process;
        generator.seed(std::random_device{}());
    }
#endif
    // "list.db" becomes ".list.db.tmp-" and a number. isTemporaryName takes this form apart again,
    // so the two must change together.
    return "." + destination.filename().string() + std::string(kTemporaryMark) + std::to_string(generator());
}

// ".<file>.tmp-<digits>", as temporaryName makes them; with `file` empty, of any file.
bool isTemporaryName(std::string_view name, std::string_view file) {
    // The last mark counts, because the file's own name may contain ".tmp-" too. A mark below
    // position 2 would leave no file name after the leading dot: ".a.tmp-5" has it at 2.
    std::size_t mark = name.rfind(kTemporaryMark);
    if (!name.starts_with('.') || mark == std::string_view::npos || mark < 2) return false;
    std::string_view digits = name.substr(mark + kTemporaryMark.size());
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return false;
    return file.empty() || name.substr(1, mark - 1) == file;
}

// One write may take only part of the bytes, so the rest goes again until none is left. A signal's
// interruption is retried; a write of zero bytes counts as failure, or the loop might never end.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The rename itself is made durable by syncing the folder that holds the entry.
void syncFolder(const fs::path& folder) {
    // A bare file name has an empty parent path, which stands for the current folder. Failure is
    // not reported: the entry is already in place and only its durability is open.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

FileResult writeTemporary(const fs::path& temporary, std::string_view bytes, mode_t mode) {
    // O_EXCL turns a name already taken into an error, so no existing file is overwritten through
    // a temporary name.
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd < 0) return errnoFailure("cannot create", temporary);
    // The umask trims the mode given to open, for example 0666 to 0644 under 022, so fchmod sets
    // it in full. The sync comes before the caller's rename, or a crash could leave the final name
    // on incomplete data.
    bool ok = ::fchmod(fd, mode) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    FileResult result = ok ? FileResult{} : errnoFailure("cannot write", temporary);
    // A close error is reported only when nothing failed earlier, so the first cause is kept.
    if (::close(fd) != 0 && ok) result = errnoFailure("cannot close", temporary);
    if (!result) ::unlink(temporary.c_str());
    return result;
}

// ASCII only and independent of the locale: a slash, a space and each byte of a multi-byte UTF-8
// character are not plain.
bool isPlainNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.' || c == '@';
}

// The extension of the text's last component, kept so a safe name still opens as its kind.
std::string_view extensionOf(std::string_view text) {
    const std::size_t slash = text.find_last_of('/');
    std::string_view last = slash == std::string_view::npos ? text : text.substr(slash + 1);
    std::size_t dot = last.find_last_of('.');
    // A leading dot starts a hidden name, not an extension, so ".profile" has none. The limit of
    // 11 is the dot and up to ten characters.
    if (dot == std::string_view::npos || dot == 0 || last.size() - dot > 11) return {};
    std::string_view ext = last.substr(dot);
    for (char c : ext.substr(1))
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return {};
    return ext.size() > 1 ? ext : std::string_view{};
}

}  // namespace

// Follows links, so a link whose target is gone does not exist here; a path that cannot be
// examined also gives false.
bool FileManager::exists(const Path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool FileManager::isFolder(const Path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

// Makes missing parents too, and a folder already there is a success. The check afterwards refuses
// a path that is in place as something else.
FileResult FileManager::createFolder(const Path& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec) return codeFailure("cannot create folder", path, ec);
    if (!isFolder(path)) return FileResult::failure("not a folder: " + path.string());
    return {};
}

FileResult FileManager::remove(const Path& path) {
    std::error_code ec;
    // Looks at the link itself, so a dangling link can be removed; remove_all likewise takes away
    // a link and not its target.
    if (!fs::exists(fs::symlink_status(path, ec))) return FileResult::failure("no such file: " + path.string());
    fs::remove_all(path, ec);
    if (ec) return codeFailure("cannot remove", path, ec);
    return {};
}

FileResult FileManager::move(const Path& from, const Path& to) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(from, ec))) return FileResult::failure("no such file: " + from.string());
    // A plain rename would silently replace an existing file, so the destination is checked first.
    if (fs::exists(fs::symlink_status(to, ec))) return FileResult::failure("already exists: " + to.string());
    fs::rename(from, to, ec);
    // A rename cannot cross file systems, so the content is copied and the source removed only
    // after the copy succeeded. If that removal fails, both exist and the failure is returned.
    if (ec == std::errc::cross_device_link) {
        if (FileResult copied = copy(from, to); !copied) return copied;
        return remove(from);
    }
    if (ec) return codeFailure("cannot move", from, ec);
    return {};
}

// Finds the first free name: "a.db" with mark "bad" becomes "a.db.bad", then "a.db.bad-2",
// "a.db.bad-3" and so on. Returns the name used; the error text is written only on failure.
std::optional<FileManager::Path> FileManager::moveAside(const Path& file, std::string_view mark, std::string& error) {
    std::error_code ec;
    const std::string stem = file.string() + "." + std::string(mark);
    Path aside = stem;
    for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n) aside = stem + "-" + std::to_string(n);
    FileResult moved = move(file, aside);
    if (!moved) {
        error = moved.error;
        return std::nullopt;
    }
    return aside;
}

FileResult FileManager::copy(const Path& from, const Path& to) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(from, ec))) return FileResult::failure("no such file: " + from.string());
    if (fs::exists(fs::symlink_status(to, ec))) return FileResult::failure("already exists: " + to.string());
    // Folders are copied with all they hold, and links stay links instead of becoming copies of
    // their targets.
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    if (ec) return codeFailure("cannot copy", from, ec);
    return {};
}

FileResult FileManager::writeAtomically(const Path& path, std::string_view bytes, mode_t mode) {
    const fs::path folder = path.parent_path();
    // In the same folder, because a rename replaces a file in one step only within one file
    // system.
    const fs::path temporary = folder / temporaryName(path);
    if (FileResult written = writeTemporary(temporary, bytes, mode); !written) return written;
    // A hook that returns false imitates a crash at this point: the destination is untouched and
    // the temporary stays behind, as removeTemporaryLeftovers expects to find it.
    if (const auto& hook = beforeRenameHook(); hook && !hook(temporary, path))
        return FileResult::failure("write interrupted before rename: " + path.string());
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        FileResult failed = errnoFailure("cannot replace", path);
        ::unlink(temporary.c_str());
        return failed;
    }
    syncFolder(folder);
    return {};
}

namespace {

// O_APPEND puts each write at the file's current end, whatever the descriptor's position.
// O_NOFOLLOW makes the open fail when the last component is a link.
int openForAppend(const fs::path& path, mode_t mode) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, mode);
}

// Where the file ends: a seek costs a fraction of a stat.
off_t endBySeeking(int fd) { return ::lseek(fd, 0, SEEK_END); }

// One append through an open descriptor to a file `end` bytes long (negative when that could
// not be told); `created` tells that the file had nothing in it, so that a durable append also
// syncs the folder that holds its new entry.
FileResult appendThrough(int fd, off_t end, const fs::path& path, std::string_view bytes, mode_t mode, bool durable,
                         std::string_view start, bool& created) {
    // The end tells a new file (nothing in it yet) and whether it needs beginning.
    bool ok = end >= 0;
    const auto size = static_cast<std::uint64_t>(ok ? end : 0);
    created = ok && size == 0;
    std::string begun;
    off_t from = end;
    // A file shorter than its start text cannot hold all of it, so it is begun again. With a start
    // of 5 bytes and a file of 3, the file is emptied and start and bytes are written together;
    // failure then goes back to 0, leaving no start without its record.
    if (ok && size < start.size()) {
        begun.reserve(start.size() + bytes.size());
        begun.append(start).append(bytes);
        bytes = begun;
        from = 0;
        ok = size == 0 || ::ftruncate(fd, 0) == 0;
    }
    // Only an empty file gets the mode, in full despite the umask; a file with content keeps the
    // one it has.
    if (!ok || (created && ::fchmod(fd, mode) != 0)) return errnoFailure("cannot append to", path);
    if (writeAll(fd, bytes) && (!durable || ::fsync(fd) == 0)) return {};
    // A write cut short (a full disk) or not known to be on the disk goes again, so that what is
    // appended later follows the records before it and not a torn one.
    FileResult failed = errnoFailure("cannot append to", path);
    // A file of 100 bytes whose append failed at 130 is cut to 100 again.
    if (::ftruncate(fd, from) != 0) failed.error += ", and its torn end stays";
    return failed;
}

// The length of the open file while a path names it; once it was removed, or replaced by a
// rename, nothing.
std::optional<off_t> lengthWhileLinked(int fd) {
    // A descriptor still accepts writes after its file was removed, but no path would lead to
    // them. A link count of zero shows this.
    struct stat info {};
    if (::fstat(fd, &info) != 0 || info.st_nlink == 0) return std::nullopt;
    return info.st_size;
}

}  // namespace

FileResult FileManager::append(const Path& path, std::string_view bytes, mode_t mode, bool durable,
                               std::string_view start) {
    int fd = openForAppend(path, mode);
    if (fd < 0) return errnoFailure("cannot open", path);
    bool created = false;
    FileResult result = appendThrough(fd, endBySeeking(fd), path, bytes, mode, durable, start, created);
    // A close failure replaces a success only, so an earlier append error is kept.
    if (::close(fd) != 0 && result) result = errnoFailure("cannot close", path);
    // The folder needs a sync only for a new entry; for a file with content, syncing the file
    // itself is enough.
    if (result && durable && created) syncFolder(path.parent_path());
    return result;
}

// Keeps the descriptor between calls, which saves an open per record. Before each reuse it checks
// that the file still has a name and otherwise opens the path again, which creates a new file
// after a removal.
FileResult AppendingFile::append(std::string_view bytes, mode_t mode, bool durable, std::string_view start) {
    std::optional<off_t> end;
    if (fd_ >= 0 && !(end = lengthWhileLinked(fd_))) close();
    if (fd_ < 0) {
        fd_ = openForAppend(path_, mode);
        if (fd_ < 0) return errnoFailure("cannot open", path_);
        // A fresh descriptor has its end measured by seeking; a reused one got it from the link
        // check above, so the end is set on both ways to the append.
        end = endBySeeking(fd_);
    }
    bool created = false;
    FileResult result = appendThrough(fd_, *end, path_, bytes, mode, durable, start, created);
    // After a failure the next append starts from a fresh open.
    if (!result) close();
    else if (durable && created) syncFolder(path_.parent_path());
    return result;
}

void AppendingFile::close() {
    if (fd_ >= 0) ::close(fd_);
    // The mark for closed: it makes a second close do nothing and the next append open the path.
    fd_ = -1;
}

// A size beyond the present end lengthens the file with zero bytes; the file must exist already.
FileResult FileManager::truncate(const Path& path, std::uint64_t size) {
    if (::truncate(path.c_str(), static_cast<off_t>(size)) != 0) return errnoFailure("cannot truncate", path);
    return {};
}

// Clears what interrupted atomic writes left and returns how many files went; an empty file name
// takes the temporaries of any file. A write still in progress has a matching name too, so this
// belongs where none is running in the folder.
std::size_t FileManager::removeTemporaryLeftovers(const Path& folder, std::string_view fileName) {
    std::size_t removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (isTemporaryName(name, fileName) && it->is_regular_file(ec) && ::unlink(it->path().c_str()) == 0) ++removed;
    }
    return removed;
}

namespace {

// Reads to the end whatever size the file told: it may grow meanwhile, and some tell none. One
// byte more than told, so that the read that finds the end needs no room of its own.
std::optional<std::string> readToEnd(int fd, std::size_t told) {
    // For a told size of 100 the buffer has 101 bytes: the first read can fill 100 and the next
    // finds the end in the spare one.
    std::string bytes(told + 1, '\0');
    std::size_t filled = 0;
    for (;;) {
        // A file that tells 0, as those under /proc do, starts with one byte and doubles from
        // there.
        if (filled == bytes.size()) bytes.resize(bytes.size() * 2);
        ssize_t n = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        filled += static_cast<std::size_t>(n);
    }
    bytes.resize(filled);
    return bytes;
}

}  // namespace

std::optional<std::string> FileManager::read(const Path& path) {
    std::error_code error;
    return read(path, error);
}

std::optional<std::string> FileManager::read(const Path& path, std::error_code& error) {
    // Cleared first, so afterwards an error is set exactly when nothing is returned. An empty file
    // is an empty string without an error.
    error.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error.assign(errno, std::generic_category());
        return std::nullopt;
    }
    struct stat info {};
    std::optional<std::string> bytes;
    if (::fstat(fd, &info) != 0) {
        error.assign(errno, std::generic_category());
    } else if (S_ISDIR(info.st_mode)) {
        // Opening a folder for reading succeeds, so it has to be told apart here.
        error = std::make_error_code(std::errc::is_a_directory);
    } else {
        bytes = readToEnd(fd, static_cast<std::size_t>(std::max<off_t>(info.st_size, 0)));
        // Taken before the close below, which may set errno itself.
        if (!bytes) error.assign(errno, std::generic_category());
    }
    ::close(fd);
    return bytes;
}

// Only regular files have a size here, links being followed; a folder, a device or a missing path
// gives nothing, which keeps them apart from an empty file.
std::optional<std::uint64_t> FileManager::size(const Path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    auto bytes = fs::file_size(path, ec);
    if (ec) return std::nullopt;
    return bytes;
}

// Gives 0 for a missing, unreadable or irregular file as well as for an empty one, so callers
// cannot tell these apart. The type is checked first because a seek to a folder's end tells no
// useful length.
std::int64_t FileManager::sizeBySeeking(const Path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    struct stat st {};
    off_t end = (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) ? ::lseek(fd, 0, SEEK_END) : 0;
    ::close(fd);
    return end < 0 ? 0 : static_cast<std::int64_t>(end);
}

// Adds up file lengths, not the disk blocks they occupy. Links are skipped, so a target is not
// counted through them, and a missing folder gives 0.
std::uint64_t FileManager::folderSize(const Path& path) {
    std::error_code ec;
    std::uint64_t total = 0;
    fs::recursive_directory_iterator it(path, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->is_symlink(ec)) continue;
        if (auto bytes = it->file_size(ec); !ec) total += bytes;
    }
    return total;
}

std::vector<std::string> FileManager::list(const Path& path) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(path, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        names.push_back(it->path().filename().string());
    // Folders are read in no set order; sorting by bytes makes the result repeatable, with "B"
    // before "a". A missing folder gives an empty list, like an empty one.
    std::sort(names.begin(), names.end());
    return names;
}

std::string FileManager::displayName(const Path& path) {
    // Resolved by text alone, without touching the disk: "a/x/../b" names b. The root has no file
    // name even after the step to its parent and is named "/".
    fs::path clean = path.lexically_normal();
    if (clean.has_filename()) return clean.filename().string();
    clean = clean.parent_path();  // "a/b/" names b
    if (clean.has_filename()) return clean.filename().string();
    return clean.empty() ? std::string() : clean.root_path().string();
}

std::vector<std::string> FileManager::componentDisplayNames(const Path& path) {
    std::vector<std::string> names;
    // "/a/b/" gives "/", "a" and "b": the root counts as a component, and the empty part after the
    // last slash is dropped.
    for (const auto& part : path.lexically_normal())
        if (!part.empty()) names.push_back(part.string());
    return names;
}

std::optional<FileSystemStats> FileManager::fileSystemStats(const Path& path) {
    // A source set by a test replaces the real query completely, and its empty answer is passed on
    // as it is.
    return statsSource() ? statsSource()(path) : statfsStats(path);
}

void FileManager::setStatsSourceForTests(StatsSource source) { statsSource() = std::move(source); }

FileResult FileManager::setExtendedAttribute(const Path& path, const std::string& name, const Bytes& value) {
    // Linux demands a namespace before the name, and "user." is the one for ordinary files' own
    // attributes. extendedAttribute adds the same prefix, so callers pass the bare name to both.
    const std::string attribute = "user." + name;
    if (::setxattr(path.c_str(), attribute.c_str(), value.data(), value.size(), 0) != 0)
        return errnoFailure("cannot set " + attribute + " on", path);
    return {};
}

std::optional<Bytes> FileManager::extendedAttribute(const Path& path, const std::string& name) {
    const std::string attribute = "user." + name;
    // An empty buffer asks only for the length. If the value grows before the second call, that
    // call fails and nothing is returned; if it shrinks, the resize below drops the surplus.
    ssize_t length = ::getxattr(path.c_str(), attribute.c_str(), nullptr, 0);
    if (length < 0) return std::nullopt;
    Bytes value(static_cast<std::size_t>(length));
    length = ::getxattr(path.c_str(), attribute.c_str(), value.data(), value.size());
    if (length < 0) return std::nullopt;
    value.resize(static_cast<std::size_t>(length));
    return value;
}

void FileManager::setBeforeRenameHookForTests(BeforeRenameHook hook) { beforeRenameHook() = std::move(hook); }

void FileManager::resetForTests() {
    statsSource() = nullptr;
    beforeRenameHook() = nullptr;
}

// Returns text that is already a plain name unchanged and rebuilds anything else as stem, hash and
// extension. The longest rebuilt name has 80 + 1 + 12 + 11 = 104 characters, all plain, so passing
// a result in again gives the same name.
std::string safeFileName(std::string_view text) {
    constexpr std::size_t plainLimit = 120;
    constexpr std::size_t stemLimit = 80;
    // Refusing a leading dot also rules out "." and "..", which would name folders.
    bool plain = !text.empty() && text.front() != '.' && text.size() <= plainLimit;
    for (char c : text) plain = plain && isPlainNameChar(c);
    if (plain) return std::string(text);

    const std::string_view ext = extensionOf(text);
    std::string stem;
    for (char c : text.substr(0, text.size() - ext.size())) {
        if (stem.size() == stemLimit) break;
        // Replaced byte by byte, dots included, so the only dot in a rebuilt name is its
        // extension's.
        stem.push_back(isPlainNameChar(c) && c != '.' ? c : '_');
    }
    // "a/b.png" and "a?b.png" both have the stem "a_b"; the hash of the whole text keeps them
    // apart, as it does for long texts that differ only after the stem's limit.
    return stem + "-" + sha1Lower(text).substr(0, 12) + std::string(ext);
}

}  // namespace pf
