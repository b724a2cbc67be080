/*
 * Rewrites a JSON answer body so that its data breaks what a client expects of it. hostileBody
 * first decides whether the path is spared, then parses the body, hands the data to a Turner and
 * writes the whole tree back as text. The Turner changes values in place while it recurses through
 * lists and objects, so the parsed answer itself carries the result. One Turner serves one answer,
 * because it counts the text it has produced against a limit.
 */
#include "devserver/src/HostileAnswers.h"

#include <array>
#include <utility>

namespace devserver {

namespace {

constexpr std::size_t kGiantText = 256 * 1024;
constexpr std::size_t kGiantBudget = 4 * 1024 * 1024;
constexpr std::size_t kHugeList = 100000;

// None has no entry, so hostilityNamed("none") gives nullopt although hostilityName(None) gives
// "none".
constexpr std::array<std::pair<std::string_view, Hostility>, 4> kNames{{
    {"giant-strings", Hostility::GiantStrings},
    {"wrong-types", Hostility::WrongTypes},
    {"nulls", Hostility::Nulls},
    {"huge-lists", Hostility::HugeLists},
}};

class Turner {
public:
    explicit Turner(Hostility kind) : kind_(kind) {}

    void turn(pf::Value& value) {
        switch (kind_) {
            case Hostility::GiantStrings: return grow(value);
            case Hostility::WrongTypes: return retype(value);
            case Hostility::Nulls: return blank(value);
            case Hostility::HugeLists: return lengthen(value);
            case Hostility::None: return;
        }
    }

private:
    Hostility kind_;
    std::size_t grown_ = 0;

    template <class Each>
    static void children(pf::Value& value, Each each) {
        if (auto* list = value.listValue())
            for (auto& item : *list) each(item);
        if (auto* object = value.objectValue())
            for (auto& entry : *object) each(entry.second);
    }

    void grow(pf::Value& value) {
        if (auto* text = value.text()) {
            // At 256 KiB a text, 4 MiB is spent after 16 texts at the latest; later texts keep
            // their value.
            if (grown_ >= kGiantBudget) return;
            std::string seed = text->empty() ? std::string("长") : *text;
            std::string giant;
            // The loop overshoots by less than one seed, so this reserve covers it. A text already
            // past 256 KiB comes out unchanged.
            giant.reserve(kGiantText + seed.size());
            while (giant.size() < kGiantText) giant += seed;
            grown_ += giant.size();
            *text = std::move(giant);
            return;
        }
        children(value, [this](pf::Value& child) { grow(child); });
    }

    void retype(pf::Value& value) {
        if (value.isInt() || value.isDouble() || value.isBool()) {
            value = pf::Value("not a number");
            return;
        }
        if (value.isText()) {
            value = pf::Value(12345);
            return;
        }
        // Children go first: once the object is wrapped, recursing would meet the same object
        // inside its list and wrap it without end. {"Id": 7} becomes [{"Id": "not a number"}], and
        // nulls stay null.
        children(value, [this](pf::Value& child) { retype(child); });
        if (value.isObject()) value = pf::Value::list({std::move(value)});
    }

    static void blank(pf::Value& value) {
        if (auto* object = value.objectValue()) {
            for (auto& entry : *object) entry.second = pf::Value();
        } else if (auto* list = value.listValue()) {
            // Rows survive as objects with null fields, while a list of plain values becomes a
            // list of nulls of the same length.
            for (auto& item : *list) blank(item);
        } else {
            value = pf::Value();
        }
    }

    // The outermost lists only: a row repeated 100,000 times holds its own lists as they were.
    static void lengthen(pf::Value& value) {
        auto* list = value.listValue();
        if (!list) return children(value, [](pf::Value& child) { lengthen(child); });
        if (list->empty() || list->size() >= kHugeList) return;
        // The copy fixes the pattern while the list grows: with 3 rows, index 3 takes row 0 again.
        // The empty check above also keeps the modulo from dividing by zero.
        const pf::ValueList rows = *list;
        list->reserve(kHugeList);
        for (std::size_t i = list->size(); i < kHugeList; ++i) list->push_back(rows[i % rows.size()]);
    }
};

bool fromAccountService(const std::string& path) {
    return path.starts_with("/v1/oauth/") || path.starts_with("/v1/user/");
}

bool ofTheLaunch(const std::string& path) {
    return path == "/v1/app/getprojectlist" || path == "/v1/common/servertime" || path.ends_with("/app/getnewprojectinfo");
}

}  // namespace

std::optional<Hostility> hostilityNamed(std::string_view name) {
    for (const auto& [n, kind] : kNames)
        if (n == name) return kind;
    return std::nullopt;
}

std::string hostilityName(Hostility kind) {
    for (const auto& [n, k] : kNames)
        if (k == kind) return std::string(n);
    return "none";
}

std::string hostileBody(const std::string& path, const std::string& body, Hostility kind, HostileReach reach) {
    if (kind == Hostility::None || fromAccountService(path)) return body;
    if (reach == HostileReach::PastTheLaunch && ofTheLaunch(path)) return body;
    auto answer = pf::parseJson(body);
    if (!answer || !answer->isObject()) return body;
    // The envelope's data, or the whole answer where there is no envelope.
    pf::Value* data = answer->get("Data");
    Turner turner(kind);
    if (data) turner.turn(*data);
    else turner.turn(*answer);
    return pf::writeJson(*answer);
}

}  // namespace devserver
