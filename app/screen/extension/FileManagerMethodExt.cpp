/*
 * Builds bundle paths for normal and double-resolution images, and keeps a one-byte backup mark on
 * files. A name first loses one "@2x", so both variants start from the same base name. The path
 * builders never look at the disk; isRetinaImageFileOnly does, testing both variants. The backup
 * functions share one attribute name, so the reader finds the byte that the writer stored.
 */
#include "app/screen/extension/FileManagerMethodExt.h"

#include <algorithm>
#include <cctype>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Text.h"

namespace FileManagerMethodExt {

namespace {

constexpr const char* kBackupAttribute = "com.apple.MobileBackup";

std::size_t findRetinaMark(std::string_view text) {
    auto it = std::search(text.begin(), text.end(), std::begin("@2x"), std::end("@2x") - 1, [](char a, char b) {
        // tolower is undefined for negative values other than EOF, so each char is made unsigned
        // first.
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
    return it == text.end() ? std::string_view::npos : static_cast<std::size_t>(it - text.begin());
}

std::string withoutFirstRetinaMark(std::string text) {
    std::size_t at = findRetinaMark(text);
    // The mark is three characters long and one occurrence goes: "a@2x@2x" becomes "a@2x".
    if (at != std::string::npos) text.erase(at, 3);
    return text;
}

std::filesystem::path resourceFolder() { return pf::Bundle::main().folder(); }

bool isFile(const std::filesystem::path& path) {
    std::error_code ec;
    // With an error_code a failed lookup gives false instead of throwing.
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

bool isRetinaFilePath(std::string_view path) {
    // A folder named with "@2x" does not count, as the path is cut to its last component first.
    return findRetinaMark(pf::lastPathComponent(path)) != std::string_view::npos;
}

std::optional<std::string> imageFilePathByFileName(const std::optional<std::string>& name,
                                                   const std::optional<std::string>& extension, bool isRetina) {
    if (!name || name->empty() || !extension || extension->empty()) return std::nullopt;
    std::string file = withoutFirstRetinaMark(*name) + (isRetina ? "@2x" : "") + "." + *extension;
    return (resourceFolder() / file).string();
}

std::optional<std::string> imageFilePathByName(const std::optional<std::string>& fileName, bool isRetina) {
    if (!fileName || fileName->empty()) return std::nullopt;
    std::size_t dot = fileName->rfind('.');
    // The empty extension makes the callee return nothing, so a name without a dot gets no path.
    if (dot == std::string::npos) return imageFilePathByFileName(*fileName, std::string(), isRetina);
    return imageFilePathByFileName(fileName->substr(0, dot), fileName->substr(dot + 1), isRetina);
}

bool isRetinaImageFileOnly(std::string_view fileName) {
    std::string extension = pf::pathExtension(fileName);
    if (extension.empty()) extension = "png";
    std::string base = withoutFirstRetinaMark(pf::deletingPathExtension(fileName));
    return isFile(resourceFolder() / (base + "@2x." + extension)) && !isFile(resourceFolder() / (base + "." + extension));
}

bool addSkipBackupAttributeToItemAtURL(std::string_view path) {
    if (!pf::FileManager::exists(path)) return false;
    return static_cast<bool>(pf::FileManager::setExtendedAttribute(path, kBackupAttribute, pf::Bytes{1}));
}

std::uint8_t getSkipBackupAttributeToItemAtURL(std::string_view path) {
    if (!pf::FileManager::exists(path)) return 0;
    std::optional<pf::Bytes> value = pf::FileManager::extendedAttribute(path, kBackupAttribute);
    // An existing file without the mark ends here too, so it reads 255, not 0.
    if (!value || value->size() != 1) return 255;
    return value->front();
}

bool isItemSkipBackup(std::string_view path) { return getSkipBackupAttributeToItemAtURL(path) == 1; }

bool isFileExistInPath(std::string_view path) {
    std::optional<std::uint64_t> size = pf::FileManager::size(path);
    // Exactly 10 bytes is still false, 11 is true; an unknown size counts as no file.
    return size && *size > 10;
}

}  // namespace FileManagerMethodExt
