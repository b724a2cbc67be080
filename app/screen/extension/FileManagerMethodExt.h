#pragma once
// Bundle image paths in normal and double resolution ("@2x", found whatever its letter case),
// the mark that keeps a file out of device backups, and a file-presence test.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace FileManagerMethodExt {

// The last path component carries "@2x".
bool isRetinaFilePath(std::string_view path);
// The resource folder joined with name (its first "@2x" removed), "@2x" when retina, "." and the
// extension; nothing for an absent or empty name or extension.
std::optional<std::string> imageFilePathByFileName(const std::optional<std::string>& name,
                                                   const std::optional<std::string>& extension, bool isRetina);
// The same for a file name split at its last ".".
std::optional<std::string> imageFilePathByName(const std::optional<std::string>& fileName, bool isRetina);
// Only the double-resolution file of the name is in the bundle (extension "png" when it has none).
bool isRetinaImageFileOnly(std::string_view fileName);

// The backup-exclusion attribute "com.apple.MobileBackup" as one byte. Adding answers NO when
// nothing is at the path; reading answers 0 then, the byte when set, 255 when it cannot be read.
bool addSkipBackupAttributeToItemAtURL(std::string_view path);
std::uint8_t getSkipBackupAttributeToItemAtURL(std::string_view path);
bool isItemSkipBackup(std::string_view path);

// A file is at the path and holds more than 10 bytes.
bool isFileExistInPath(std::string_view path);

}  // namespace FileManagerMethodExt
