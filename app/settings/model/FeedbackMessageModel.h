#pragma once
// One entry of the feedback conversation: its text, its time as shown ("HH:mm" today, else
// "yyyy-MM-dd HH:mm", local time), who wrote it (0 the learner, 1 the staff) and whether a time
// line goes above it.
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

class FeedbackMessageModel {
public:
    static constexpr const char* kTimeFormat = "HH:mm";
    static constexpr const char* kDateTimeFormat = "yyyy-MM-dd HH:mm";
    enum Type { User = 0, Staff = 1 };

    std::optional<std::string> text;
    std::string time;
    int type = User;
    bool isFailed = false;
    std::optional<std::string> replyId;
    bool showTime = false;

    // From the client's dictionary: "content", "created_at" (milliseconds, a number or a text),
    // "type" ("dev_reply" or "user_reply"), "is_failed", "reply_id".
    static std::shared_ptr<FeedbackMessageModel> messageModelWithDict(const pf::Value& dict);
    // The time text of a moment in whole seconds, by whether it falls on today.
    static std::string timeText(std::int64_t seconds);
    // A time line over an entry at `time` after one at `lastTime`: none for the same text,
    // always after none, else only more than 60 s after it.
    static bool isShowTime(const std::string& time, const std::optional<std::string>& lastTime);
    // What the bubble shows: the text after its first ":", else all of it.
    std::string shownText() const;
};
