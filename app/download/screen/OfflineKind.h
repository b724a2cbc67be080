#pragma once
// What a downloaded file is, from its local path alone: the last path part split into the name
// and the extension, the extension lower-cased and cut before a first "?".
#include <string>

namespace offline_kind {

enum class Kind { Unnamed, Video, Pdf, HtmlPackage, HtmlPage, Exercise };

Kind kindOf(const std::string& localPath);

}  // namespace offline_kind
