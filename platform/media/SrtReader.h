#pragma once
// SubRip subtitle files read into timed items. The text arrives in a given encoding (any that ICU
// converts: "UTF-8", "GB18030", "UTF-16LE", …); a byte-order mark and CR LF line ends are taken
// in stride. A block that does not read (no index, no "start --> end" line, an end before its
// start) is skipped on its own; the rest of the file still reads.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pf::media {

struct SubtitleItem {
    std::int64_t index = 0;
    std::int64_t start = 0;  // in units of the subtitles' timescale
    std::int64_t end = 0;
    std::string text;  // UTF-8; the cue's lines joined by "\n"
};

struct Subtitles {
    std::int64_t timescale = 1000;  // units per second: SubRip times are milliseconds
    std::vector<SubtitleItem> items;

    // The item shown at that second (start inclusive, end exclusive), or none.
    const SubtitleItem* itemAt(double seconds) const;
};

class SrtReader {
public:
    // Nothing when the encoding is unknown to ICU.
    static std::optional<Subtitles> parse(std::string_view data, const std::string& encoding = "UTF-8");
    // Nothing when the file cannot be read or the encoding is unknown.
    static std::optional<Subtitles> readFile(const std::filesystem::path& path, const std::string& encoding = "UTF-8");
};

}  // namespace pf::media
