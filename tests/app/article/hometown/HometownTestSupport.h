#pragma once
// The ground of the hometown tests: the question tests' fixture (test world, key window, blue
// style, the learner "li" with token "tok", project 37), the records the hometown requests get
// from the stub, and the form fields as sent.
#include <map>
#include <optional>
#include <string>

#include "tests/app/qa/QATestSupport.h"

namespace hometown_test {

using namespace qa_test;

// An article of a list page.
inline Value articleJson(std::int64_t id, const std::string& title, bool inSeason = false, std::int64_t praise = 3) {
    return Value::object({{"Id", id},
                          {"Title", title},
                          {"AreaTitle", "青山村"},
                          {"TravelMonths", Value(pf::ValueList{Value("4"), Value("5")})},
                          {"ReadCount", 12},
                          {"PraiseCount", praise},
                          {"Summary", "简介" + title},
                          {"ContentCoverImg", "http://img/cover" + std::to_string(id) + ".jpg"},
                          {"IsRecommend", "1"},
                          {"RecommendCoverImg", "http://img/wheel" + std::to_string(id) + ".jpg"},
                          {"IsCurrentSeason", inSeason ? "1" : "0"}});
}

inline StubAnswer articlePage(std::int64_t total, pf::ValueList items) { return page(total, std::move(items)); }

inline Value typeJson(std::int64_t id, const std::string& title, const std::string& icon = "") {
    return Value::object({{"Id", id}, {"Title", title}, {"ImgUrl", icon}});
}

class HometownFixture : public QAFixture {
protected:
    // The fields of the latest request to `tail` under the project, by name.
    std::map<std::string, std::string> form(const std::string& tail) const {
        std::map<std::string, std::string> out;
        for (const auto& [name, value] : stub->last(path(tail)).form) out[name] = value;
        return out;
    }
    std::optional<std::string> field(const std::string& tail, const std::string& name) const {
        auto sent = form(tail);
        auto it = sent.find(name);
        return it == sent.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
};

}  // namespace hometown_test
