/*
 * Answers small independent questions about the network, files, JSON members, text, identity
 * numbers, colours and image addresses, keeping no state of its own between calls. Missing input
 * mostly leads to a neutral result such as false, 0, empty text or nullopt. The JSON getters all
 * go through member and stringIsNullOrEmpty, the identity checks combine shared patterns, and both
 * address functions locate the query with queryPart. Text lengths and positions are counted in
 * UTF-16 units, so they must not be mixed with byte offsets of the std::string.
 */
#include "app/service/util/PubFunction.h"

#include <net/if.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "app/service/log/ZtLogPrint.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Regex.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Utf8.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace {

constexpr const char* kMacInterface = "en0";

// The three identity-number shapes. A final X is accepted in either case in all three.
constexpr const char* kIdShape = R"(^(\d{18,18}|\d{15,15}|\d{17,17}[xX])$)";
// Six digits, an optional century, year, month, day, three digits and an optional last character:
// 15 digits fit without the century and last character, 18 with both. Month and day are limited by
// their first digit only, and no checksum is computed.
constexpr const char* kIdFields = R"(^(\d{6})(18|19|20)?(\d{2})([01]\d)([0123]\d)(\d{3})(\d|X|x)?$)";
constexpr const char* kIdLength = R"((^\d{15}$)|(\d{17}(?:\d|x|X)$))";
// The two lookaheads refuse text made only of digits or only of letters, so abc12 passes while
// 12345 and abcde do not.
constexpr const char* kGroup = "^(?![0-9]+$)(?![a-zA-Z]+$)[0-9A-Za-z]{5,50}$";
// The part after the question mark may hold no further one, so in a?b?c the match is ?c.
constexpr const char* kQueryPart = "([?][^?]*)$";

// A search can match anywhere in the text, so a pattern that must judge the whole text has to
// carry its own anchors.
bool searches(const char* pattern, std::string_view text) { return pf::Regex(pattern).search(text); }

// Walks subfolders recursively. A file whose size cannot be read adds 0 instead of stopping the
// sum.
double folderMegabytes(const std::filesystem::path& folder) {
    double total = 0;
    for (const std::string& name : pf::FileManager::list(folder)) {
        std::filesystem::path entry = folder / name;
        if (pf::FileManager::isFolder(entry))
            total += folderMegabytes(entry);
        else
            total += static_cast<double>(pf::FileManager::size(entry).value_or(0)) / 1024 / 1024;
    }
    return total;
}

// Indexed by the digit itself; the table below is indexed by the power of ten, which limits
// intTOChinese to five digits.
const char* kChineseDigits[] = {"零", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
const char* kChinesePlaces[] = {"", "十", "百", "千", "万"};

// Leading hexadecimal digits of a two-character pair; 0 when it starts with none.
int hexPair(std::string_view text, std::size_t position) {
    std::string pair = pf::utf16Substr(text, position, 2);
    int value = 0;
    for (char c : pair) {
        int digit = c >= '0' && c <= '9' ? c - '0'
                  : c >= 'a' && c <= 'f' ? c - 'a' + 10
                  : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                         : -1;
        // Stops at the first other character and keeps what was read: 7g gives 7, g7 gives 0.
        if (digit < 0) break;
        value = value * 16 + digit;
    }
    return value;
}

// The last query part of an address: its UTF-16 start and length.
std::optional<pf::Regex::Match> queryPart(std::string_view url) {
    // The pattern is tied to the end of the text, so the first match is the last query part.
    std::vector<pf::Regex::Match> found = pf::Regex(kQueryPart).matches(url);
    if (found.empty()) return std::nullopt;
    return found.front();
}

}  // namespace

bool PubFunction::isConnectNetWork() { return pf::net::Reachability::shared().isReachable(); }

int PubFunction::currentNetworkStatus() { return pf::net::Reachability::shared().currentReachabilityStatus(); }

std::optional<int> PubFunction::dataNetworkTypeFromStatusBar() {
    int type = pf::net::Reachability::shared().dataNetworkType();
    // 0 stands for no known type here and is turned into nullopt.
    if (type == 0) return std::nullopt;
    return type;
}

std::optional<std::string> PubFunction::macaddress() {
    std::optional<std::string> address = pf::net::Reachability::shared().linkLayerAddress(kMacInterface);
    if (address) return pf::toUpper(*address);
    // The interface index answers whether the interface exists; the read is what failed otherwise.
    std::puts(if_nametoindex(kMacInterface) == 0 ? "Error: if_nametoindex error" : "Error: sysctl, take 1");
    // stdout may be buffered when it is not a terminal; flushing brings the line out at once.
    std::fflush(stdout);
    return std::nullopt;
}

bool PubFunction::isFileExisted(OptionalText path) {
    return path && pf::FileManager::exists(std::string(*path));
}

bool PubFunction::deleteFile(OptionalText path) {
    // An absent file or path answers false without a log line; only a failed removal is logged.
    if (!isFileExisted(path)) return false;
    pf::FileResult removed = pf::FileManager::remove(std::string(*path));
    if (!removed) {
        ZTLOG("deleteFile failed:%@", removed.error);
        return false;
    }
    return true;
}

// 0 is also the answer for a missing path or unreadable size, so it does not prove that an empty
// file exists.
std::uint64_t PubFunction::sizeOfFileWithPath(OptionalText path) {
    if (!path) return 0;
    return pf::FileManager::size(std::string(*path)).value_or(0);
}

std::string PubFunction::fileSizeForDir(std::string_view folder) {
    double total = folderMegabytes(std::filesystem::path(std::string(folder)));
    double fraction = total - std::trunc(total);
    // Decimals are dropped only just above a whole number: 3.004 gives 3 and 3.5 gives 3.50, but
    // 2.999 has the fraction 0.999 and gives 3.00.
    return pf::format(fraction >= -0.01 && fraction <= 0.01 ? "%.0f" : "%0.2f", total);
}

std::int64_t PubFunction::freeDiskSpaceInBytes() {
    std::optional<pf::FileSystemStats> stats = pf::FileManager::fileSystemStats("/var");
    // A volume without a free block gives -kDiskReserve, so one less marks statistics that could
    // not be read. Callers must expect negative results.
    if (!stats) return -kDiskReserve - 1;
    return static_cast<std::int64_t>(stats->blockSize * stats->freeBlocks) - kDiskReserve;
}

std::string PubFunction::getDoumentsDic() { return pf::AppPaths::documents().string(); }

std::string PubFunction::getFullFileName(std::string_view name) {
    return pf::appendingPathComponent(getDoumentsDic(), name);
}

std::string PubFunction::getFullFilePath(std::string_view folder, std::string_view name) {
    return pf::appendingPathComponent(folder, name);
}

std::string PubFunction::setPicture(std::string_view name) {
    std::string images = pf::appendingPathComponent(pf::Bundle::main().folder().string(), "Resource/Team/Images");
    return pf::appendingPathComponent(images, name);
}

std::vector<std::string> PubFunction::filesAtPath(std::string_view path) {
    return pf::FileManager::componentDisplayNames(std::string(path));
}

// Anything that is not text counts as empty, numbers included. The getters below rely on this
// check before they dereference text().
bool PubFunction::stringIsNullOrEmpty(const std::optional<pf::Value>& value) {
    return !value || !value->isText() || pf::trim(*value->text()).empty();
}

std::string PubFunction::trimNSString(const std::optional<pf::Value>& value) {
    if (!value || !value->isText()) return {};
    return pf::trim(*value->text());
}

namespace {

std::optional<pf::Value> member(const pf::Value& dictionary, std::string_view key) {
    const pf::Value* found = dictionary.get(key);
    if (!found) return std::nullopt;
    return *found;
}

}  // namespace

std::string PubFunction::getStringFromJson(const pf::Value& dictionary, std::string_view key) {
    std::optional<pf::Value> value = member(dictionary, key);
    // Blank text becomes empty, but other text is returned with its surrounding blanks.
    return stringIsNullOrEmpty(value) ? std::string() : *value->text();
}

double PubFunction::getDoubleFromJson(const pf::Value& dictionary, std::string_view key) {
    std::optional<pf::Value> value = member(dictionary, key);
    return stringIsNullOrEmpty(value) ? 0 : value->toDouble();
}

int PubFunction::getIntFromJson(const pf::Value& dictionary, std::string_view key, int defaultValue) {
    std::optional<pf::Value> value = member(dictionary, key);
    // The default covers a missing, blank or non-text value only; text such as abc still goes
    // through toInt.
    return stringIsNullOrEmpty(value) ? defaultValue : static_cast<int>(value->toInt());
}

// Doubles each single quote for use inside an SQL literal: it's becomes it''s. The enclosing
// quotes are left to the caller.
std::string PubFunction::formatNSString4Sqlite(const std::optional<pf::Value>& value) {
    if (!value || !value->isText()) return {};
    return pf::replaceAll(*value->text(), "'", "''");
}

std::string PubFunction::formatNSString4MySql(std::string_view text) {
    // Backslashes go first. In the other order, the backslash put before a quote would itself be
    // doubled and the quote would end the literal.
    return pf::replaceAll(pf::replaceAll(text, "\\", "\\\\"), "'", "\\'");
}

std::optional<std::string> PubFunction::strFill_SourceStr(const std::optional<pf::Value>& source,
                                                          const std::optional<pf::Value>& fill, int allLength) {
    if (!source) return std::nullopt;
    std::string filler = fill ? fill->toText() : std::string();
    // An empty filler would never lengthen the text, and the loop below would not end.
    if (filler.empty()) filler = " ";
    // A negative length becomes 0 before the cast, which would otherwise turn it into a huge
    // unsigned number.
    auto length = static_cast<std::size_t>(std::max(allLength, 0));
    std::string text = source->toText();
    while (pf::utf16Length(text) < length) text += filler;
    // Whole fillers can overshoot, so the end is cut: 7 filled with ab to length 4 grows to 7abab
    // and gives 7aba. A source that is already too long is cut as well.
    return pf::utf16Cut(text, length);
}

// Each unit beyond ASCII counts as one word, and ASCII units count as half, rounded up. For 中文ab c
// that is 2 + (1 + 3 + 1) / 2 = 4. A line break counts as narrow, a surrogate pair as two wide
// units.
int PubFunction::strCountWord(std::string_view text) {
    int blanks = 0, narrow = 0, wide = 0;
    for (char16_t unit : pf::toUtf16(text)) {
        if (unit == u' ' || unit == u'\t')
            ++blanks;
        else if (unit <= 0x7F)
            ++narrow;
        else
            ++wide;
    }
    // Text of blanks alone counts 0, although the formula below would give it words.
    if (narrow + wide == 0) return 0;
    return wide + (blanks + narrow + 1) / 2;
}

std::string PubFunction::intTOChinese(int number) {
    std::string digits = pf::format("%d", number);
    // Negative numbers and those of six or more digits stay in Arabic digits, as the place table
    // ends at 万.
    if (number < 0 || number > 99999) return digits;
    std::string out;
    const std::size_t count = digits.size();
    for (std::size_t i = 0; i < count; ++i) {
        int digit = digits[i] - '0';
        std::size_t place = count - 1 - i;
        if (digit != 0) {
            bool leadingTen = count == 2 && i == 0 && digit == 1;  // 10 to 19 read 十, 十一 ...
            out += leadingTen ? kChinesePlaces[1] : std::string(kChineseDigits[digit]) + kChinesePlaces[place];
            continue;
        }
        bool last = i + 1 == count;
        bool afterZero = i == 0 || digits[i - 1] == '0';
        bool nonZeroFollows = digits.find_first_not_of('0', i + 1) != std::string::npos;
        // A run of zeros is written once, and only when a non-zero digit follows: 10203 gives
        // 一万零二百零三, 10003 gives 一万零三 and 1200 gives 一千二百.
        if (!last && !afterZero && nonZeroFollows) out += kChineseDigits[0];
    }
    return out;
}

bool PubFunction::isIdCardNo(std::string_view text) {
    return searches(kIdShape, text) && searches(kIdFields, text) && searches(kIdLength, text);
}

// Leaves out the field pattern, so fifteen nines pass here but fail isIdCardNo, whose month must
// start with 0 or 1.
bool PubFunction::isIdCardNoOlnyCheckLength(std::string_view text) {
    return searches(kIdShape, text) && searches(kIdLength, text);
}

bool PubFunction::isGroup(std::string_view text) { return searches(kGroup, text); }

std::string PubFunction::formatDataSize(std::int64_t bytes, int keepDotNumber) {
    if (bytes <= 0) return pf::format("%dK", 0);
    if (bytes <= 1023) return pf::format("%lldB", bytes);
    // Single precision, as the sizes have always been computed; printed as a double.
    float value = static_cast<float>(bytes) / 1024.0f;
    // The unit text is formatted twice: with keepDotNumber 2 the first pass yields %0.2fK, which
    // the second applies to the value.
    const char* unit = "%%0.%dfK";
    // The larger bound is tested first because such a size also meets the megabyte bound. The unit
    // follows the byte count before rounding, so 1048575 with one decimal gives 1024.0K.
    if (bytes >= 1073741824) {
        value = value / 1024.0f / 1024.0f;
        unit = "%%0.%dfG";
    } else if (bytes >= 1048576) {
        value = value / 1024.0f;
        unit = "%%0.%dfM";
    }
    return pf::format(pf::format(unit, keepDotNumber), static_cast<double>(value));
}

// 96 pixels and 72 points both make an inch, so 16 pixels give 12 points.
double PubFunction::FontSizeWithPxSize(double pixels) { return pixels * 72 / 96; }

std::shared_ptr<pf::ui::Image> PubFunction::expendPicture(const std::shared_ptr<const pf::ui::Image>& image,
                                                         int leftCapWidth, int topCapHeight) {
    return image ? image->stretchable(leftCapWidth, topCapHeight) : nullptr;
}

std::shared_ptr<pf::ui::Image> PubFunction::screenShot(const pf::ui::View* view) {
    if (!view) return nullptr;
    // Drawn at the screen's scale, so that the image has the pixel density of the display.
    return pf::ui::Image::snapshot(*view, pf::Device::current().screenScale());
}

pf::ui::Color PubFunction::getColor(std::string_view text, double alpha) {
    // Fewer than six units cannot hold three pairs and give a fixed grey. Otherwise the pairs
    // start at the first unit and later ones are ignored: FF8000 gives 255, 128, 0.
    if (pf::utf16Length(text) <= 5) return pf::ui::Color::rgb255(100, 100, 100, alpha);
    return pf::ui::Color::rgb255(hexPair(text, 0), hexPair(text, 2), hexPair(text, 4), alpha);
}

bool PubFunction::isTouchesMe(const pf::ui::TouchSet& touches, const pf::ui::View* view) {
    if (!view) return false;
    pf::ui::Size size = view->bounds().size;
    for (const pf::ui::Touch* touch : touches) {
        if (!touch) continue;
        // One touch strictly inside is enough; a touch exactly on an edge does not count.
        pf::ui::Point p = touch->locationInView(view);
        if (p.x > 0 && p.x < size.width && p.y > 0 && p.y < size.height) return true;
    }
    return false;
}

std::optional<std::string> PubFunction::ImgUrl_WithNewSubfix_WithAppendForce(OptionalText url, OptionalText subfix,
                                                                             bool force) {
    if (!url) return std::nullopt;
    std::string address(*url);
    if (!subfix || subfix->empty()) return address;
    // An existing query is replaced whatever force says: a.jpg?x=1 with w=2 gives a.jpg?w=2.
    // Without a query, force appends the suffix as given, adding no question mark.
    if (std::optional<pf::Regex::Match> query = queryPart(address))
        return pf::utf16Replace(address, query->location, query->length, "?" + std::string(*subfix));
    return force ? address + std::string(*subfix) : address;
}

std::optional<std::string> PubFunction::ImgUrl_AppendSubfix(OptionalText url, OptionalText subfix) {
    if (!url) return std::nullopt;
    std::string address(*url);
    if (!subfix) return address;
    std::optional<pf::Regex::Match> query = queryPart(address);
    // An address without a query stays unchanged, as there is no query to extend.
    if (!query) return address;
    // The suffix is inserted as it stands, never read as a replacement template.
    std::size_t end = query->location + query->length;
    // A length of 0 inserts without removing anything: a.jpg?x=1 with s gives a.jpg?x=1_s. An
    // empty suffix still adds the underscore.
    return pf::utf16Replace(address, end, 0, "_" + std::string(*subfix));
}
