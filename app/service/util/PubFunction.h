#pragma once
// Stateless class-level helpers every part of the client uses: the network test asked before
// requests, files and folder sizes, free disk space, byte-size texts, text tests and conversions,
// identity-number and account-name patterns, Chinese numerals, colours, screenshots, image-address
// rewriting (PubFunction.cpp), and server date texts, date patterns, differences and clock texts
// (PubFunctionDates.cpp). No instance is ever made.
//
// Texts that may be absent are StringExtension::OptionalText; an absent input gives the result
// each operation names (false, 0, empty text or nothing).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/service/util/StringExtension.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Color.h"
#include "platform/ui/Touch.h"

namespace pf::ui {
class Image;
class View;
}  // namespace pf::ui

class PubFunction {
public:
    using OptionalText = StringExtension::OptionalText;

    // What the storage helpers hold back from the free space: 300 MiB.
    static constexpr std::int64_t kDiskReserve = 314572800;

    PubFunction() = delete;

    // Network and device. Status: 0 not reachable, 1 mobile data, 2 Wi-Fi; asked afresh each time.
    static bool isConnectNetWork();
    static int currentNetworkStatus();
    // The status bar's data-network type (1 is a 2G link); nothing when it shows none.
    static std::optional<int> dataNetworkTypeFromStatusBar();
    // "AA:BB:CC:DD:EE:FF" of "en0"; nothing (with a diagnostic on standard output) when unreadable.
    static std::optional<std::string> macaddress();

    // Files and folders.
    static bool isFileExisted(OptionalText path);
    // False for an absent path or nothing there; a failed removal writes a debug line.
    static bool deleteFile(OptionalText path);
    static std::uint64_t sizeOfFileWithPath(OptionalText path);
    // Total MiB of every file below the folder: "3", "1.50"; no unit.
    static std::string fileSizeForDir(std::string_view folder);
    // Free bytes of the file system holding "/var" less kDiskReserve; -kDiskReserve - 1 when the
    // statistics cannot be read. May be negative.
    static std::int64_t freeDiskSpaceInBytes();
    static std::string getDoumentsDic();
    static std::string getFullFileName(std::string_view name);
    static std::string getFullFilePath(std::string_view folder, std::string_view name);
    // The bundle's "Resource/Team/Images" folder joined with the name.
    static std::string setPicture(std::string_view name);
    // One display name per component of the path (not a folder listing).
    static std::vector<std::string> filesAtPath(std::string_view path);

    // Texts and values. "Any value" arguments count as empty unless they are texts.
    static bool stringIsNullOrEmpty(const std::optional<pf::Value>& value);
    static std::string trimNSString(const std::optional<pf::Value>& value);
    static std::string getStringFromJson(const pf::Value& dictionary, std::string_view key);
    static double getDoubleFromJson(const pf::Value& dictionary, std::string_view key);
    static int getIntFromJson(const pf::Value& dictionary, std::string_view key, int defaultValue = 0);
    // Quote doubling for SQLite literals. Nothing in the client builds SQL from text: every
    // statement binds its values; this stays for display and export texts only.
    static std::string formatNSString4Sqlite(const std::optional<pf::Value>& value);
    static std::string formatNSString4MySql(std::string_view text);
    // The source's text form padded with repeats of the fill (a space when absent or empty) and
    // cut to exactly `allLength` characters; nothing for an absent source.
    static std::optional<std::string> strFill_SourceStr(const std::optional<pf::Value>& source,
                                                        const std::optional<pf::Value>& fill, int allLength);
    // Display length: wide characters count 1, narrow ones and blanks half, rounded up.
    static int strCountWord(std::string_view text);
    // 0 to 99999 in Chinese numerals (0 gives the empty text); other numbers in decimal digits.
    static std::string intTOChinese(int number);
    // Identity-number shapes (15 digits, or 17 digits and a digit, X or x); no check digit.
    static bool isIdCardNo(std::string_view text);
    static bool isIdCardNoOlnyCheckLength(std::string_view text);
    // 5 to 50 ASCII letters and digits, neither all digits nor all letters.
    static bool isGroup(std::string_view text);

    // Byte sizes: "0K", "512B", "1.00K", "1.00M", "1.00G" with `keepDotNumber` decimals.
    static std::string formatDataSize(std::int64_t bytes, int keepDotNumber = 2);

    // Images, colours and views.
    static double FontSizeWithPxSize(double pixels);
    static std::shared_ptr<pf::ui::Image> expendPicture(const std::shared_ptr<const pf::ui::Image>& image,
                                                       int leftCapWidth, int topCapHeight);
    static std::shared_ptr<pf::ui::Image> screenShot(const pf::ui::View* view);
    // "RRGGBB" (no "#"): longer than 5 characters reads three hex pairs; otherwise grey 100/255.
    static pf::ui::Color getColor(std::string_view text, double alpha);
    // Any touch strictly inside the view's bounds.
    static bool isTouchesMe(const pf::ui::TouchSet& touches, const pf::ui::View* view);
    // Replaces the query part ("?..." at the end) by "?" + suffix, or appends the suffix when
    // there is none and `force` is set.
    static std::optional<std::string> ImgUrl_WithNewSubfix_WithAppendForce(OptionalText url, OptionalText subfix,
                                                                            bool force);
    // Appends "_" + suffix after the query part; unchanged without one.
    static std::optional<std::string> ImgUrl_AppendSubfix(OptionalText url, OptionalText subfix);

    // Dates, in the device's locale and time zone. Server date texts are "/Date(<count>)/".
    // The count as milliseconds; any time before 2001-01-01 00:00:00 UTC becomes that instant.
    static pf::Date getLongTimeStr(std::string_view text);
    // Counts below 9,876,543,211 are seconds. Without a pattern: the UTC "yyyy-MM-dd".
    static std::string getTimeStr(std::string_view text, OptionalText pattern);
    // "N秒前", "N分钟前", "N小时前", "N天前", else the date as getTimeStr writes it.
    static std::string getQATimeStr(std::string_view text, OptionalText pattern);
    static bool isOverdue(std::string_view text);
    static std::int64_t getSecondFromDate(std::string_view start, std::string_view end);
    static std::int64_t getSecondFromCurDate(std::string_view text);
    static std::int64_t getSecondFromCurDate_curDate(std::string_view text, std::string_view current);
    // -1 when the start is later; else whole calendar days from start to end.
    static int getDayFromDate(pf::Date start, pf::Date end);
    // Whole minutes between two "yyyy-MM-dd HH:mm:ss" texts; 0 when one does not parse.
    static int getTimedisFromDate(std::string_view from, std::string_view to);
    // Now when no date is given.
    static std::string DateGetstrFromNSDate(std::optional<pf::Date> date, std::string_view pattern);
    static std::optional<pf::Date> DateChangeFromString(std::string_view text, std::string_view pattern);
    static std::optional<pf::Date> getDateFromString(std::string_view text, std::string_view pattern);
    static pf::Date DateAddMonth(std::optional<pf::Date> date, int months);
    // The date shifted by the local zone's offset from GMT at that date.
    static pf::Date convertDateToLocalTime(pf::Date date);
    static std::string formatDateTime2NSString();
    static std::string formatDate2NSString();
    static std::string unixTimeToString(std::int64_t secondsSince1970);
    // "HH:mm:ss" with hours (not limited to 24), else "mm:ss" (minutes may pass 59); 0 below zero.
    static std::string formatTimeInterval(double seconds, bool isShowHour);
    static std::string formatChinaTextTimeInterval(double seconds, bool isShowHour);
};
