#pragma once
// The praise of one hometown article ("v1/<project>/hometown/praise"). The answer is only the
// envelope: Code 0 is a praise recorded, 50002 one given before; the screen reads the rest.
// ALLPraiseModel sends the same praise and tells the outcome itself with a tip of its own.
#include <cstdint>
#include <optional>

#include "app/article/model/hometown/HometownRecords.h"
#include "app/service/model/PrjDataModel.h"

class PraiseModel : public PrjDataModel {
public:
    static constexpr std::int64_t kPraisedBefore = 50002;

    std::optional<std::int64_t> id;
    void setId(std::optional<std::int64_t> article) { id = article; }

    void load() override;
    // "id" when set, and "accessToken" always: the empty text without a token.
    void getDataFromUrl() override;

    // The envelope's Code of a decoded answer (none before one).
    static std::optional<std::int64_t> answerCode(const ZTApiRoutine& routine);
};

class ALLPraiseModel : public PrjDataModel {
public:
    void load() override;
    // "id" = the article, the empty text without one.
    void requestPraise(std::optional<std::int64_t> article);
    // After the common handling: "点赞成功" for Code 0, "点赞失败" for another code or a failure.
    void onPrjApiRoutine(PrjApiRoutine& routine) override;
};
