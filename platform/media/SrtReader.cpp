/*
 * Decodes subtitle bytes to UTF-8, evens out the line ends, gathers lines into blocks at blank
 * lines and turns each readable block into a timed item. The small line reader moves a cursor
 * forward over one line, and the index and time readers are built from its steps. A failed
 * decoding fails the whole parse, while a failed block costs only itself. Items keep the file's
 * order, which the lookup by time relies on when cues overlap.
 */
#include "platform/media/SrtReader.h"

#include <unicode/ucnv.h>
#include <unicode/unistr.h>

#include <cctype>
#include <fstream>
#include <iterator>

#include "platform/foundation/IcuText.h"
#include "platform/foundation/Text.h"

namespace pf::media {

namespace {

std::optional<std::string> toUtf8(std::string_view data, const std::string& encoding) {
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(encoding.c_str(), &status);
    if (U_FAILURE(status)) return std::nullopt;
    icu::UnicodeString text(data.data(), static_cast<int32_t>(data.size()), converter, status);
    // Closed before the status is looked at, so the converter is released on the failing path too.
    ucnv_close(converter);
    if (U_FAILURE(status)) return std::nullopt;
    // A byte-order mark left in the text would stand before the first index, which would then not
    // read as digits and would cost the first cue.
    if (text.startsWith(icu::UnicodeString(static_cast<UChar>(0xFEFF)))) text.remove(0, 1);
    return pf::fromIcu(text);
}

// Index and time lines are read by hand: a pattern matcher recurses per character, and a garbled
// server file with one very long line would overflow the stack.
class LineReader {
public:
    explicit LineReader(std::string_view line) : line_(line) {}

    void skipSpaces() {
        while (at_ < line_.size() && std::isspace(static_cast<unsigned char>(line_[at_]))) ++at_;
    }
    bool atEnd() const { return at_ == line_.size(); }
    bool take(std::string_view literal) {
        // The cursor never passes the end, so substr cannot throw; near the end it yields a
        // shorter piece, which does not equal the literal.
        if (line_.substr(at_, literal.size()) != literal) return false;
        at_ += literal.size();
        return true;
    }
    bool takeOneOf(std::string_view choices) {
        if (at_ == line_.size() || choices.find(line_[at_]) == std::string_view::npos) return false;
        ++at_;
        return true;
    }
    // Between least and most digits, as many as there are; their text.
    std::optional<std::string_view> digits(std::size_t least, std::size_t most) {
        // Digits beyond the most allowed stay on the line for the next step to refuse: hours
        // "1234:" give "123", and the following take(":") then meets "4". On too few digits the
        // cursor does not move.
        std::size_t count = 0;
        while (count < most && at_ + count < line_.size() && std::isdigit(static_cast<unsigned char>(line_[at_ + count])))
            ++count;
        if (count < least) return std::nullopt;
        const auto text = line_.substr(at_, count);
        at_ += count;
        return text;
    }

private:
    std::string_view line_;
    std::size_t at_ = 0;
};

// Has no check of its own for overflow or for other characters: callers pass only text from
// digits(), at most 9 long.
std::int64_t number(std::string_view digits) {
    std::int64_t value = 0;
    for (char c : digits) value = value * 10 + (c - '0');
    return value;
}

std::optional<std::int64_t> readIndex(const std::string& line) {
    LineReader reader(line);
    reader.skipSpaces();
    const auto index = reader.digits(1, 9);
    reader.skipSpaces();
    // Anything but spaces around the number refuses the line: " 12 " reads as 12, "12a" does not
    // read.
    if (!index || !reader.atEnd()) return std::nullopt;
    return number(*index);
}

// "01:02:03,345" in milliseconds, a dot also taken for the comma; short milliseconds are fractions.
std::optional<std::int64_t> readTime(LineReader& reader) {
    const auto hours = reader.digits(1, 3);
    if (!hours || !reader.take(":")) return std::nullopt;
    const auto minutes = reader.digits(2, 2);
    if (!minutes || !reader.take(":")) return std::nullopt;
    const auto seconds = reader.digits(2, 2);
    if (!seconds || !reader.takeOneOf(",.")) return std::nullopt;
    const auto millis = reader.digits(1, 3);
    if (!millis) return std::nullopt;
    std::string padded(*millis);
    // Pads on the right, so ",5" becomes "500" and means half a second, and ",05" becomes "050",
    // 50 ms.
    padded.resize(3, '0');
    // For "01:02:03,345": 1 * 60 + 2 = 62 minutes, 62 * 60 + 3 = 3723 seconds, 3723345 ms. Minutes
    // and seconds are not held below 60.
    return ((number(*hours) * 60 + number(*minutes)) * 60 + number(*seconds)) * 1000 + number(padded);
}

// "00:01:02,345 --> 00:01:04,000", anything after the end time ignored.
bool readTimes(const std::string& line, SubtitleItem& item) {
    LineReader reader(line);
    reader.skipSpaces();
    const auto start = readTime(reader);
    if (!start) return false;
    reader.skipSpaces();
    if (!reader.take("-->")) return false;
    reader.skipSpaces();
    const auto end = readTime(reader);
    if (!end) return false;
    item.start = *start;
    item.end = *end;
    // Equal times are accepted, though itemAt never finds such an item because its end is
    // exclusive. On false the item is already filled in, and readBlock discards it.
    return item.end >= item.start;
}

std::optional<SubtitleItem> readBlock(const std::vector<std::string>& lines) {
    if (lines.size() < 2) return std::nullopt;
    SubtitleItem item;
    const auto index = readIndex(lines[0]);
    if (!index || !readTimes(lines[1], item)) return std::nullopt;
    item.index = *index;
    // The size check above makes begin() + 2 valid; a block of just an index and a time line is
    // kept as an item without text lines.
    item.text = pf::join(std::vector<std::string>(lines.begin() + 2, lines.end()), "\n");
    return item;
}

}  // namespace

const SubtitleItem* Subtitles::itemAt(double seconds) const {
    const double at = seconds * static_cast<double>(timescale);
    // Scans from the front, so of overlapping cues the earlier one in the file wins. The pointer
    // leads into items and holds only until that vector changes.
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
    // CR LF has to be replaced before the lone CR: the other way round each CR LF would become two
    // line ends, and the blank line between would split every cue apart.
    for (std::string line : pf::split(pf::replaceAll(pf::replaceAll(*text, "\r\n", "\n"), "\r", "\n"), "\n")) {
        if (pf::trim(line).empty()) {
            flush();
            continue;
        }
        block.push_back(std::move(line));
    }
    // The last block often has no blank line after it. With nothing gathered this adds no item, as
    // readBlock wants two lines.
    flush();
    return subtitles;
}

std::optional<Subtitles> SrtReader::readFile(const std::filesystem::path& path, const std::string& encoding) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    // Binary mode hands the bytes over unchanged, which encodings such as UTF-16 need.
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    const std::string data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) return std::nullopt;
    return parse(data, encoding);
}

}  // namespace pf::media
