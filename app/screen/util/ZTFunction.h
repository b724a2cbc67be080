#pragma once
// The request framework's helper set. Most operations give the same results as their namesakes
// of PubFunction and are that implementation; deleteFile, getDayFromDate, formatTimeInterval and
// isIdCardNo give their own results; the disk total, device texts, address joining and the two
// list checks that warn with an alert exist only here. No instance is ever made.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/service/util/PubFunction.h"

class ZTFunction : private PubFunction {
public:
    using PubFunction::OptionalText;

    // Same results as PubFunction.
    using PubFunction::currentNetworkStatus;
    using PubFunction::DateAddMonth;
    using PubFunction::DateChangeFromString;
    using PubFunction::DateGetstrFromNSDate;
    using PubFunction::expendPicture;
    using PubFunction::FontSizeWithPxSize;
    using PubFunction::formatChinaTextTimeInterval;
    using PubFunction::formatDataSize;
    using PubFunction::formatDate2NSString;
    using PubFunction::formatDateTime2NSString;
    using PubFunction::formatNSString4MySql;
    using PubFunction::formatNSString4Sqlite;
    using PubFunction::freeDiskSpaceInBytes;
    using PubFunction::getColor;
    using PubFunction::getDateFromString;
    using PubFunction::getDoubleFromJson;
    using PubFunction::getDoumentsDic;
    using PubFunction::getFullFileName;
    using PubFunction::getFullFilePath;
    using PubFunction::getIntFromJson;
    using PubFunction::getLongTimeStr;
    using PubFunction::getQATimeStr;
    using PubFunction::getStringFromJson;
    using PubFunction::getTimedisFromDate;
    using PubFunction::getTimeStr;
    using PubFunction::isConnectNetWork;
    using PubFunction::isFileExisted;
    using PubFunction::isGroup;
    using PubFunction::isTouchesMe;
    using PubFunction::setPicture;
    using PubFunction::strCountWord;
    using PubFunction::stringIsNullOrEmpty;
    using PubFunction::trimNSString;
    using PubFunction::unixTimeToString;

    // Own results.
    // Removes the item; no debug line on failure.
    static bool deleteFile(OptionalText path);
    // Whole calendar days from start to end, negative when the end is earlier.
    static int getDayFromDate(pf::Date start, pf::Date end);
    // With hours whenever the time reaches an hour, or when asked.
    static std::string formatTimeInterval(double seconds, bool isShowHour);
    // Always false: this set does not judge identity numbers.
    static bool isIdCardNo(std::string_view text);

    // Only here.
    // Bytes of the file system holding "/var"; -1 when the statistics cannot be read.
    static std::int64_t totalDiskSpaceInBytes();
    static std::string getDevicePlatform();
    static std::string getDeviceType();
    static std::string getDeviceID();
    // Runs of slashes collapse to one (up to eight), then each "http:" and "https:" scheme gets
    // its two slashes back, so "https://h//a" becomes "https://h/a".
    static std::string urlAdjust(std::string_view url);
    static std::string urlConnectAdjustWithBaseUrl(std::string_view baseUrl, std::string_view childUrl);
    // True when the objects up to the first absent one number at least `count` and none is an
    // empty text; otherwise false, with an alert when `showMessage` is set.
    static bool notNilEmptyWithMsg(bool showMessage, int count, const std::vector<std::optional<pf::Value>>& objs);
    // True for an absent object, an empty text or a number 0, with an alert of the message unless
    // the message is empty.
    static bool isEmptyNilWith(const std::optional<pf::Value>& object, std::string_view alertMsg);
};
