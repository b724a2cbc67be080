#pragma once
// The ground of the discussion tests: the question tests' fixture (test world, key window, blue
// style, the learner "li" with token "tok" signed in, project 37, a host screen to present on),
// and the answers the discussion requests get from the stub.
#include <string>

#include "tests/app/qa/QATestSupport.h"

namespace discuss_test {

using namespace qa_test;

// A write answer of the create request: the plain envelope.
inline StubAnswer created(std::int64_t code = 0, const std::string& message = "") {
    return StubAnswer::json(Value::object({{"Code", code}, {"Message", message}}));
}

// `count` topics from id `from`, text "话题<id>", no likes.
inline pf::ValueList topics(std::int64_t from, std::int64_t count) {
    pf::ValueList rows;
    for (std::int64_t id = from; id < from + count; ++id)
        rows.push_back(Value::object({{"Id", id},
                                      {"Content", "话题" + std::to_string(id)},
                                      {"ReplyCount", 2},
                                      {"DiggCount", 1},
                                      {"IsDigg", 0},
                                      {"IsStick", 0},
                                      {"UpdateTime", "2026-12-17 09:00:00"},
                                      {"User", Value::object({{"UserId", "7"}, {"UserName", "李"}, {"IsManager", 0}})}}));
    return rows;
}

}  // namespace discuss_test
