#pragma once
// A new discussion topic, in a board or tied to a course item. Each send first cancels any create
// request still out, so an editor sending twice hears only the second answer. The answer is the
// plain envelope: `Code` 0 is a topic made, 50004 a text with a blocked word.
#include <cstdint>
#include <optional>
#include <string>

#include "app/service/model/BaseModel.h"
#include "app/service/request/ResponeActiveObject.h"
#include "platform/framework/ActiveObject.h"

class EntityQuizcreate : public ResponeActiveObject {
    PF_ACTIVE_OBJECT(EntityQuizcreate, ResponeActiveObject)
};
PF_REGISTER_CLASS(EntityQuizcreate)

class QuizcreateModel : public BaseModel {
public:
    // The board topic's title; none leaves the field out of the request, an empty one sends it empty.
    std::optional<std::string> title;
    void setTitle(std::optional<std::string> text) { title = std::move(text); }

    void load() override;
    // "v1/<project>/quiz/create": boardId, courseId 0, content, title.
    void CreateQuizData(const std::optional<std::int64_t>& boardId, const std::optional<std::string>& content);
    // "v1/<project>/<course>/quiz/create": catalogId, courseId, content.
    void CreateQuizData(const std::optional<std::int64_t>& catalogId, const std::optional<std::string>& content,
                        const std::optional<std::string>& courseId);
    void onApiRoutine(ApiRoutine& routine) override;
};
