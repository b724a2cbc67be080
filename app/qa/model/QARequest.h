#pragma once
// What every question, answer and note model shares (the project path, optional values and path
// segments come from the model families' ModelSupport.h): sending a form request with the access
// token first and missing values left out, the first-page test, the answer's debug lines and the appending of a page's rows.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/service/model/BaseModel.h"
#include "app/service/model/ModelSupport.h"
#include "app/service/request/ApiRoutine.h"
#include "platform/foundation/Value.h"
#include "platform/framework/ActiveObject.h"

namespace qa {

struct Param {
    std::string name;
    std::optional<pf::Value> value;
};

// Cancels the unfinished routines of the model's answer class when asked, then sends a new routine
// with "accessToken" (when signed in) and `params` in order.
std::shared_ptr<ApiRoutine> send(BaseModel& model, const std::string& path, const std::vector<Param>& params,
                                 bool cancelOwnClass = true);

// A course question: "v1/<project>/<course>/quiz/create" with the catalogue item, course and text.
void sendCourseQuestion(BaseModel& model, const std::optional<std::int64_t>& catalogId,
                        const std::optional<std::string>& content, const std::optional<std::string>& courseId);

// The request carried no "pageIndex", or one of 0 or less.
bool isFirstPage(const ApiRoutine& routine);

// "<Model>.ApiRoutine.succeed<tag>>  <class>" or the failed form; nothing for other states.
void logAnswer(const BaseModel& model, const ApiRoutine& routine, const std::string& succeedTag = " ",
               const std::string& failedTag = " ");

// The page's `Data` decoded into the page class, or nothing.
template <class Page>
std::shared_ptr<Page> decodePage(const std::optional<pf::fw::Dictionary>& data) {
    if (!data) return nullptr;
    if (auto page = data->as<Page>()) return page;
    const pf::Value* json = data->value();
    return json ? pf::fw::fromJson<Page>(*json) : nullptr;
}

// Appends the page's rows in order, every one of them: the next page's index is told from the
// rows held, so a row the server repeats on a shifted page must count, or the list would ask
// for the same page again for good.
template <class Row>
void appendRows(std::vector<std::shared_ptr<Row>>& rows, const std::optional<pf::fw::ObjectList>& items) {
    if (!items) return;
    for (const auto& item : *items)
        if (auto row = item.as<Row>()) rows.push_back(std::move(row));
}

}  // namespace qa
