#pragma once
// What the personal centre and another user's home page share: the signed-in learner's user id
// and the flowers the learner has left after the last gift.
#include <cstdint>
#include <optional>

class PageInfoShare {
public:
    // Made on first use; a function-local static, so concurrent first calls get the one object.
    static PageInfoShare& sharedInstance();

    std::optional<std::int64_t> myUserId;
    std::optional<std::int64_t> remainfl;
    void setMyUserId(std::optional<std::int64_t> id) { myUserId = id; }
    void setRemainfl(std::optional<std::int64_t> count) { remainfl = count; }

private:
    PageInfoShare() = default;
};
