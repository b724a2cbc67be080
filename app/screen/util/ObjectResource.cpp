/*
 * Turns a resource name into a bundle path, the file's bytes, checked text and finally a record,
 * each reading built on the one before. A step that comes up empty ends the chain, so callers see
 * one empty result whichever step failed.
 */
#include "app/screen/util/ObjectResource.h"

#include <fstream>
#include <iterator>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Utf8.h"

namespace {

std::optional<std::filesystem::path> resourcePath(const std::string& name) {
    // Earlier dots stay in the base: "a.b.json" is looked up as "a.b" of type "json".
    std::size_t dot = name.rfind('.');
    if (dot == std::string::npos) return pf::Bundle::main().pathForResource(name);
    return pf::Bundle::main().pathForResource(name.substr(0, dot), name.substr(dot + 1));
}

}  // namespace

namespace ObjectResource {

std::optional<pf::Bytes> dataFromResource(const std::optional<std::string>& name) {
    if (!name) return std::nullopt;
    std::optional<std::filesystem::path> path = resourcePath(*name);
    if (!path) return std::nullopt;
    // Binary mode keeps the bytes as stored, with no newline translation on platforms that do it.
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    return pf::Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<std::string> stringFromResource(const std::optional<std::string>& name) {
    std::optional<pf::Bytes> bytes = dataFromResource(name);
    if (!bytes) return std::nullopt;
    std::string text(bytes->begin(), bytes->end());
    if (!pf::isValidUtf8(text)) return std::nullopt;
    return text;
}

pf::fw::ActiveObjectPtr objectFromResource(const pf::fw::ClassInfo& cls, const std::optional<std::string>& name) {
    std::optional<std::string> text = stringFromResource(name);
    if (!text) return nullptr;
    std::optional<pf::Value> json = pf::parseJson(*text);
    return json ? cls.fromJson(*json) : nullptr;
}

}  // namespace ObjectResource
