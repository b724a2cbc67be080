/*
 * Turns a server dictionary into a conversation entry and derives what the conversation shows of
 * it. The creation time is turned into text first, and isShowTime later reads such texts back to
 * compare them, so both directions depend on the same two formats.
 */
#include "app/settings/model/FeedbackMessageModel.h"

#include "platform/foundation/DateFormat.h"
#include "platform/foundation/Utf8.h"

namespace {

std::int64_t secondsOf(const pf::Value* createdAt) {
    if (!createdAt) return 0;
    // Integer division drops the milliseconds: 1999 gives 1.
    return createdAt->toInt() / 1000;
}

// A time text as a moment in seconds; one that does not read counts as 0.
double momentOf(const std::string& text, const char* format) {
    auto date = pf::parseDate(text, format);
    return date ? date->seconds : 0;
}

}  // namespace

std::shared_ptr<FeedbackMessageModel> FeedbackMessageModel::messageModelWithDict(const pf::Value& dict) {
    auto model = std::make_shared<FeedbackMessageModel>();
    if (const auto* content = dict.get("content"); content && !content->isNull()) model->text = content->toText();
    model->time = timeText(secondsOf(dict.get("created_at")));
    const auto* type = dict.get("type");
    if (type && type->text() && *type->text() == "dev_reply") model->type = Staff;
    if (const auto* failed = dict.get("is_failed")) model->isFailed = failed->toInt() != 0;
    if (const auto* reply = dict.get("reply_id"); reply && !reply->isNull()) model->replyId = reply->toText();
    return model;
}

std::string FeedbackMessageModel::timeText(std::int64_t seconds) {
    const pf::Date moment{static_cast<double>(seconds)};
    // The two moments are compared as day texts, so the format changes at midnight and not after
    // 24 hours.
    const bool today = pf::formatDate(moment, "yyyy-MM-dd") == pf::formatDate(pf::currentDate(), "yyyy-MM-dd");
    return pf::formatDate(moment, today ? kTimeFormat : kDateTimeFormat);
}

bool FeedbackMessageModel::isShowTime(const std::string& time, const std::optional<std::string>& lastTime) {
    if (lastTime && time == *lastTime) return false;
    if (!lastTime) return true;
    // A text of five units is in the short form, and the format chosen here reads both texts.
    // "10:05" after "10:04" is 60 s later and gets no line; "10:06" is 120 s later and gets one.
    const char* format = pf::utf16Length(time) == pf::utf16Length("00:00") ? kTimeFormat : kDateTimeFormat;
    return static_cast<std::int64_t>(momentOf(time, format)) - static_cast<std::int64_t>(momentOf(*lastTime, format)) > 60;
}

std::string FeedbackMessageModel::shownText() const {
    const std::string whole = text.value_or("");
    // Only the first colon splits: "a:b:c" shows "b:c", and a missing text shows as empty.
    const auto colon = whole.find(':');
    return colon == std::string::npos ? whole : whole.substr(colon + 1);
}
