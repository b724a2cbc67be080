#include "platform/media/SrtReader.h"

#include <unicode/ucnv.h>
#include <unicode/unistr.h>

#include <fstream>
#include <iterator>
#include <regex>

#include "platform/foundation/IcuText.h"
#include "platform/foundation/Text.h"

namespace pf::media {

namespace {

std::optional<std::string> toUtf8(std::string_view data, const std::string& encoding) {
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(encoding.c_str(), &status);
    if (U_FAILURE(status)) return std::nullopt;
    icu::UnicodeString text(data.data(), static_cast<int32_t>(data.size()), converter, status);
    ucnv_close(converter);
    if (U_FAILURE(status)) return std::nullopt;
    if (text.startsWith(icu::UnicodeString(static_cast<UChar>(0xFEFF)))) text.remove(0, 1);
    return pf::fromIcu(text);
}

std::optional<std::int64_t> readIndex(const std::string& line) {
    static const std::regex pattern(R"(\s*(\d{1,9})\s*)");
    std::smatch m;
    if (!std::regex_match(line, m, pattern)) return std::nullopt;
    return std::stoll(m[1]);
}

// "00:01:02,345 --> 00:01:04,000", a dot also taken for the comma.
bool readTimes(const std::string& line, SubtitleItem& item) {
    static const std::regex pattern(
        R"(\s*(\d{1,3}):(\d{2}):(\d{2})[,.](\d{1,3})\s*-->\s*(\d{1,3}):(\d{2}):(\d{2})[,.](\d{1,3}).*)");
    std::smatch m;
    if (!std::regex_match(line, m, pattern)) return false;
    auto at = [&m](int first) {
        std::string millis = m[first + 3].str();
        millis.resize(3, '0');
        return ((std::stoll(m[first]) * 60 + std::stoll(m[first + 1])) * 60 + std::stoll(m[first + 2])) * 1000 +
               std::stoll(millis);
    };
    item.start = at(1);
    item.end = at(5);
    return item.end >= item.start;
}

std::optional<SubtitleItem> readBlock(const std::vector<std::string>& lines) {
    if (lines.size() < 2) return std::nullopt;
    SubtitleItem item;
    const auto index = readIndex(lines[0]);
    if (!index || !readTimes(lines[1], item)) return std::nullopt;
    item.index = *index;
    item.text = pf::join(std::vector<std::string>(lines.begin() + 2, lines.end()), "\n");
    return item;
}

}  // namespace

const SubtitleItem* Subtitles::itemAt(double seconds) const {
    const double at = seconds * static_cast<double>(timescale);
    for (const auto& item : items)
        if (at >= static_cast<double>(item.start) && at < static_cast<double>(item.end)) return &item;
    return nullptr;
}

std::optional<Subtitles> SrtReader::parse(std::string_view data, const std::string& encoding) {
    auto text = toUtf8(data, encoding);
    if (!text) return std::nullopt;
    Subtitles subtitles;
    std::vector<std::string> block;
    auto flush = [&] {
        if (auto item = readBlock(block)) subtitles.items.push_back(std::move(*item));
        block.clear();
    };
    for (std::string line : pf::split(pf::replaceAll(pf::replaceAll(*text, "\r\n", "\n"), "\r", "\n"), "\n")) {
        if (pf::trim(line).empty()) {
            flush();
            continue;
        }
        block.push_back(std::move(line));
    }
    flush();
    return subtitles;
}

std::optional<Subtitles> SrtReader::readFile(const std::filesystem::path& path, const std::string& encoding) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    const std::string data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) return std::nullopt;
    return parse(data, encoding);
}

}  // namespace pf::media
