// The "personal centre" area: the head-image upload (the access token checked; the "image" part
// must be a JPEG or PNG picture, stored per account and served back at "/headimage/<n>.jpg", and
// named by the learner's record from then on), another learner's home-page summary by
// "queryUserID" from devserver/data/personal_centre.json, and the flowers: what each account has
// left to give and has received, kept in memory, a gift refused once none are left.
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "devserver/src/DevServer.h"
#include "devserver/src/HeadImages.h"
#include "devserver/src/RouteValues.h"

namespace devserver {

// Keeps uploaded head images in memory and runs flower accounts per user id, with routes for both.
// An upload goes from token to account, through pictureType and into HeadImages::store, and the
// path handed back is later answered by servePicture. The flower requests instead turn the token
// into a numeric id through userIdOf, then read or change flowers_ under the area's own lock.
// HeadImages locks separately, so pictures and flowers do not wait for each other. Picture numbers
// start at 1 and store appends, so a newer upload takes a new number and leaves the older picture
// in place.
std::string HeadImages::store(const std::string& account, std::string bytes, const std::string& contentType) {
    std::lock_guard guard(lock_);
    pictures_.emplace_back(std::move(bytes), contentType);
    const int number = static_cast<int>(pictures_.size());
    newest_[account] = number;
    return "/headimage/" + std::to_string(number) + ".jpg";
}

std::optional<std::string> HeadImages::pathOf(const std::string& account) {
    std::lock_guard guard(lock_);
    auto found = newest_.find(account);
    if (found == newest_.end()) return std::nullopt;
    return "/headimage/" + std::to_string(found->second) + ".jpg";
}

// Numbers are one-based while the vector is zero-based, so number 1 reads index 0. The range check
// comes first because 0 would otherwise wrap to a huge index. The pair is returned by value, so
// the caller can use it after the lock is released.
std::optional<std::pair<std::string, std::string>> HeadImages::picture(int number) {
    std::lock_guard guard(lock_);
    if (number < 1 || number > static_cast<int>(pictures_.size())) return std::nullopt;
    return pictures_[static_cast<std::size_t>(number - 1)];
}

namespace {

constexpr std::int64_t kNoFlowersLeft = 2;
// With 1000 points at 10 each, an account can buy 100 flowers in all: after 25 bought, 1000 - 25 *
// 10 = 750 points are left.
constexpr std::int64_t kPointsPerFlower = 10;
constexpr std::int64_t kStartingPoints = 1000;

// What the picture's first bytes say it is: a JPEG or PNG type, else nothing.
std::optional<std::string> pictureType(const std::string& bytes) {
    if (bytes.size() >= 3 && bytes.compare(0, 3, "\xFF\xD8\xFF") == 0) return "image/jpeg";
    // The hex escape ends at the P, which is not a hex digit, so the literal really is eight bytes
    // long.
    if (bytes.size() >= 8 && bytes.compare(0, 8, "\x89PNG\r\n\x1A\n") == 0) return "image/png";
    return std::nullopt;
}

// A missing, non-numeric or out-of-range parameter becomes 0, so callers cannot tell it from a
// real 0. std::stoll stops at the first non-digit, so "12abc" gives 12.
std::int64_t numberParam(const Request& req, const char* name) {
    try {
        return std::stoll(req.param(name).value_or("0"));
    } catch (const std::exception&) {
        return 0;
    }
}

class PersonalCentreArea {
public:
    explicit PersonalCentreArea(DevServer& server) : server_(server), sample_(server.data("personal_centre.json").value_or(pf::Value())) {
        if (const auto* flowers = sample_.get("Flowers") ? sample_.get("Flowers")->objectValue() : nullptr)
            for (const auto& [id, counts] : *flowers)
                flowers_[std::stoll(id)] = {value(counts, "Remain"), value(counts, "Received"), value(counts, "Sent"), 0};
    }

    void upload(const Request& req, Response& res) const {
        auto account = server_.accountOfToken(req.param("accessToken").value_or(""));
        if (!account) return res.setEnvelope(pf::Value(), kNotSignedIn, "请重新登录");
        // The loop does not stop at the first match, so with several "image" parts the last one
        // that has a file name is used.
        const UploadedPart* image = nullptr;
        for (const auto& part : req.parts)
            if (part.name == "image" && !part.fileName.empty()) image = &part;
        // From here on a refusal is told by the Status inside the data (1 no file, 2 empty, 3
        // wrong format), not by the envelope code that the token check uses.
        if (!image) return answerUpload(res, 1, "", "未选择文件");
        if (image->content.empty()) return answerUpload(res, 2, "", "文件为空");
        auto type = pictureType(image->content);
        if (!type) return answerUpload(res, 3, "", "文件格式不符合要求");
        const std::string path = server_.headImages().store(*account, image->content, *type);
        answerUpload(res, 0, serverAddress(req) + path, "");
    }

    void servePicture(const Request& req, Response& res) {
        // The route pattern admits one to six digits, so std::stoi can neither fail nor overflow
        // here.
        auto picture = server_.headImages().picture(std::stoi(req.matches.at(0)));
        if (!picture) {
            res.status = 404;
            res.body = "not found";
            return;
        }
        res.body = picture->first;
        // The stored type decides what the client is told; the path ends in .jpg for a PNG too.
        res.contentType = picture->second;
    }

    void homePage(const Request& req, Response& res) {
        auto asker = userIdOf(req);
        if (!asker) return res.setEnvelope(pf::Value(), kNotSignedIn, "请重新登录");
        const std::int64_t asked = numberParam(req, "queryUserID");
        const pf::Value* pages = sample_.get("HomePages");
        const pf::Value* page = pages ? pages->get(std::to_string(asked)) : nullptr;
        if (!page) return res.setEnvelope(pf::Value(), 3, "用户不存在");
        // A copy, because sample_ is const and shared by all requests, while the logo and the
        // counts below belong to this answer alone.
        pf::Value data = *page;
        // Only a logo path starting with "/" gets the server address in front; other values go out
        // as they are.
        if (const auto* logo = data.get("UserLogo"); logo && logo->text() && logo->text()->starts_with("/"))
            data.set("UserLogo", pf::Value(serverAddress(req) + *logo->text()));
        std::lock_guard guard(lock_);
        // The asker's own flowers to give, so the page knows whether a gift can go.
        data.set("RemainFlowerCount", pf::Value(flowers_[*asker].remain));
        // Indexing the map creates a record of zeros for a user not seen before, so a page without
        // flower data shows 0.
        data.set("ReceiveFlowerCount", pf::Value(flowers_[asked].received));
        data.set("SendFlowerCount", pf::Value(flowers_[asked].sent));
        res.setEnvelope(data);
    }

    void sendFlower(const Request& req, Response& res) {
        auto sender = userIdOf(req);
        if (!sender) return res.setEnvelope(pf::Value(), kNotSignedIn, "请重新登录");
        const std::int64_t receiver = numberParam(req, "toUserId");
        const std::int64_t count = numberParam(req, "flowerCount");
        std::lock_guard guard(lock_);
        // This reference stays valid when flowers_[receiver] below inserts a record, since
        // std::map does not move its elements.
        auto& own = flowers_[*sender];
        if (count <= 0 || receiver == *sender) return res.setEnvelope(pf::Value(), 4, "无法送花");
        // Checked before anything changes, so a refused gift alters neither side. With 5 left, a
        // gift of 3 leaves 2, adds 3 to the sender's sent and 3 to the receiver's received.
        if (own.remain < count) return res.setEnvelope(pf::Value(), kNoFlowersLeft, "您的鲜花已送完");
        own.remain -= count;
        own.sent += count;
        flowers_[receiver].received += count;
        res.setEnvelope(pf::Value::object({{"FromUserRemainFlowerCount", own.remain}}));
    }

    // A count of flowers bought with points, ten points each.
    void changeFlower(const Request& req, Response& res) {
        auto who = userIdOf(req);
        if (!who) return res.setEnvelope(pf::Value(), kNotSignedIn, "请重新登录");
        // A missing or unreadable count is 0, which passes the check below and simply answers the
        // present balance.
        const std::int64_t count = numberParam(req, "flowerCount");
        std::lock_guard guard(lock_);
        auto& own = flowers_[*who];
        if (count < 0 || (own.bought + count) * kPointsPerFlower > kStartingPoints)
            return res.setEnvelope(pf::Value(), 5, "积分不足");
        own.remain += count;
        own.bought += count;
        res.setEnvelope(pf::Value::object({{"RemainFlowerCount", own.remain},
                                           {"ReceiveFlowerCount", own.received},
                                           {"SendFlowerCount", own.sent},
                                           {"AvailabilityPoint", kStartingPoints - own.bought * kPointsPerFlower}}));
    }

private:
    struct Flowers {
        // bought counts flowers paid for with points, and the points left are derived from it;
        // remain also falls with gifts, so it could not serve for that.
        std::int64_t remain = 0, received = 0, sent = 0, bought = 0;
    };

    static std::int64_t value(const pf::Value& counts, const char* name) {
        const pf::Value* item = counts.get(name);
        return item ? item->toInt() : 0;
    }

    static void answerUpload(Response& res, std::int64_t status, const std::string& logo, const std::string& message) {
        res.setEnvelope(pf::Value::object({{"Status", status}, {"UserLogo", logo}, {"Message", message}}));
    }

    // Nothing is returned both for an unknown token and for an account without an entry in
    // "UserIds", so callers answer both as not signed in.
    std::optional<std::int64_t> userIdOf(const Request& req) const {
        auto account = server_.accountOfToken(req.param("accessToken").value_or(""));
        const pf::Value* ids = account ? sample_.get("UserIds") : nullptr;
        const pf::Value* id = ids ? ids->get(*account) : nullptr;
        if (!id) return std::nullopt;
        return id->toInt();
    }

    DevServer& server_;
    const pf::Value sample_;
    std::mutex lock_;
    std::map<std::int64_t, Flowers> flowers_;
};

void installPersonalCentreRoutes(DevServer& server) {
    // Each route's lambda holds a shared pointer, so the area and its flower records live as long
    // as the routes do.
    auto area = std::make_shared<PersonalCentreArea>(server);
    server.route("POST", "/v1/user/uploaduserimg", [area](const Request& req, Response& res) { area->upload(req, res); });
    server.route("GET", "/headimage/([0-9]{1,6})\\.jpg", [area](const Request& req, Response& res) { area->servePicture(req, res); });
    server.route("POST", "/v1/[^/]+/user/homepage", [area](const Request& req, Response& res) { area->homePage(req, res); });
    server.route("POST", "/v1/[^/]+/flower/sendflower", [area](const Request& req, Response& res) { area->sendFlower(req, res); });
    server.route("POST", "/v1/[^/]+/flower/changeflower", [area](const Request& req, Response& res) { area->changeFlower(req, res); });
}

const RouteArea personalCentreRoutesArea("personal centre", &installPersonalCentreRoutes);

}  // namespace
}  // namespace devserver
