#include "app/reader/model/CDocumentData.h"

#include "platform/foundation/Text.h"

namespace {

std::string lowered(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Whether the address names a file: read from its path alone, so a query or a host name with a
// dot does not count.
bool namesFile(const std::string& host) { return !pf::pathExtension(host).empty(); }

std::string withSlash(const std::string& host) { return !host.empty() && host.back() == '/' ? host : host + "/"; }

}  // namespace

std::vector<std::shared_ptr<CDocumentFile>> CDocumentData::files() const {
    std::vector<std::shared_ptr<CDocumentFile>> out;
    for (const auto& item : Files.value_or(pf::fw::ObjectList())) {
        if (auto file = item.as<CDocumentFile>()) out.push_back(std::move(file));
        else if (const pf::Value* json = item.value(); json && json->isObject())
            out.push_back(pf::fw::fromJson<CDocumentFile>(*json));
    }
    return out;
}

std::vector<std::string> CDocumentData::hosts() const {
    std::vector<std::string> out;
    for (const auto& item : Hosts.value_or(pf::fw::ObjectList()))
        if (const pf::Value* text = item.value(); text && text->isText()) out.push_back(text->toText());
    return out;
}

std::vector<std::string> CDocumentData::getDocumentUrlArrWithType(const std::string& type) const {
    std::vector<std::string> out;
    const auto all = hosts();
    if (all.empty() || all.front().empty()) return out;
    for (const auto& file : files()) {
        if (lowered(file->Type.value_or("")) != type) continue;
        for (const auto& host : all) {
            if (host.empty()) continue;
            out.push_back(namesFile(host) ? host : withSlash(host) + file->Urls.value_or(""));
        }
        break;
    }
    return out;
}

std::optional<std::string> CDocumentData::getThreeScreenPackageUrl() const {
    const auto all = hosts();
    if (all.empty() || all.front().empty()) return std::nullopt;
    std::string host = all.front();
    if (host.back() == '/') host.pop_back();
    return host + ".ths";
}

std::vector<std::string> CDocumentData::getImageGroupPackageUrls() const {
    std::vector<std::string> out;
    const auto all = hosts();
    const auto kinds = files();
    if (all.empty() || all.front().empty() || kinds.empty()) return out;
    const std::string host = withSlash(all.front());
    const auto& file = *kinds.front();
    std::string folder = file.Urls.value_or("");
    while (!folder.empty() && folder.front() == '/') folder.erase(folder.begin());
    for (const auto& item : file.FileNames.value_or(pf::fw::ObjectList())) {
        const pf::Value* entry = item.value();
        if (!entry || !entry->isText()) continue;
        const std::string text = entry->toText();
        const std::string name = text.substr(0, text.find('/'));
        out.push_back(host + (folder.empty() ? name : withSlash(folder) + name));
    }
    return out;
}

PF_DEFINE_CLASS(CDocumentFile)
PF_DEFINE_CLASS(CDocumentData)
PF_DEFINE_CLASS(GetDocumentUrlRespone)
PF_DEFINE_CLASS(CDocumentSecondData)
PF_DEFINE_CLASS(CDocumentSecondDataRespone)
PF_DEFINE_CLASS(CDocumentStatData)
PF_DEFINE_CLASS(SaveDocumentStatRespone)
PF_DEFINE_CLASS(GetLastViewPageInfo)
