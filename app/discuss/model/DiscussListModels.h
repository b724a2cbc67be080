#pragma once
// The six discussion requests of the project family, each a form POST to "v1/<project>/quiz/...".
// Lists ask with getData_FirstPage_WithRowsPerPage (page 0) and go on with
// getData_NextPage_WithIsKeepOldData(true); `resultArray` then holds one page record per loaded
// page, in page order. The boards, topics and replies ask pages of 10; the learner's own lists ask
// the caller's size. quiz/get carries no paging.
//
// Stored answers are per account: the boards and the learner's own lists under the project key;
// a board's topics per board; a course's topics per course and catalogue item, so one course's
// discussion tab never shows another's; a topic and its replies per topic.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/discuss/model/DiscussRecords.h"
#include "app/service/model/PageRows.h"
#include "app/service/model/PrjDataModel.h"

class BoardlistModel : public PrjDataModel {
public:
    static constexpr int kPageSize = 10;
    void load() override;
    void getDataFromUrl() override;
};

class QuizlistModel : public PrjDataModel {
public:
    static constexpr int kPageSize = 10;
    // A board's topics: boardId. A course's: courseId and catalogId, with no board. Unset ids go
    // out as 0.
    std::optional<std::int64_t> boardId;
    std::optional<std::int64_t> courseId;
    std::optional<std::int64_t> catalogId;

    void load() override;
    void getDataFromUrl() override;
    std::string getCacheKey() const override;
};

class QuizgetModel : public PrjDataModel {
public:
    std::optional<std::int64_t> quizId;
    void load() override;
    void requestQuizId();
    std::string getCacheKey() const override;
};

class ReplylistModel : public PrjDataModel {
public:
    static constexpr int kPageSize = 10;
    std::optional<std::int64_t> quizId;
    void load() override;
    void getDataFromUrl() override;
    std::string getCacheKey() const override;
};

class MyjoinlistModel : public PrjDataModel {
public:
    void load() override;
    void getDataFromUrl() override;
};

class MycreatelistModel : public PrjDataModel {
public:
    void load() override;
    void getDataFromUrl() override;
};

namespace discuss {

using page_rows::rowsOf;

// The first page record, or none.
template <class Page>
std::shared_ptr<Page> firstPage(const std::vector<pf::fw::ActiveObjectPtr>& pages) {
    return pages.empty() ? nullptr : std::dynamic_pointer_cast<Page>(pages.front());
}

}  // namespace discuss
