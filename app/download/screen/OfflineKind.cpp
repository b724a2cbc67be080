#include "app/download/screen/OfflineKind.h"

#include <filesystem>

#include "app/player/SupportedMedia.h"
#include "platform/foundation/Text.h"

namespace offline_kind {

Kind kindOf(const std::string& localPath) {
    // The name after the last "/", split at its last "." by hand: a name such as ".mp4" has no
    // stem, which the standard path would count as a dotted stem without an extension.
    const std::string file = std::filesystem::path(localPath.substr(0, localPath.find('?'))).filename().string();
    const std::size_t dot = file.rfind('.');
    const std::string name = dot == std::string::npos ? file : file.substr(0, dot);
    const std::string extension = pf::toLower(dot == std::string::npos ? std::string() : file.substr(dot + 1));
    if (name.empty()) return Kind::Unnamed;
    const std::string named = name + "." + extension;
    if (isSupportedMediaFormat(named) || isSupportedAudioMediaFormat(named)) return Kind::Video;
    if (extension.starts_with("pdf")) return Kind::Pdf;
    if (extension == "ths") return Kind::HtmlPackage;
    if (extension == "html") return Kind::HtmlPage;
    return Kind::Exercise;
}

}  // namespace offline_kind
