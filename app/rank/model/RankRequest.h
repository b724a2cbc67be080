#pragma once
// The base of the rank requests: posts to "v1/<project>/studyrank/<action>" with the given ids
// (after what every project request carries), and keys stored answers by the upper-case MD5 of
// the class name, the account and the ids, joined by "&".
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/service/model/PrjDataModel.h"

class RankRequest : public PrjDataModel {
public:
    // An id as a request sends it: the number, an empty value when unset, or nothing at all when
    // unset and `leftOutWhenUnset`.
    struct Param {
        const char* name;
        std::optional<std::int64_t> value;
        bool leftOutWhenUnset = false;
    };

    // The routine's address contains the action: the answer is one of this request's own.
    static bool answersAction(const ZTApiRoutine& routine, const std::string& action);

protected:
    // The answer's envelope and record classes.
    void answersWith(const pf::fw::ClassInfo& record, const pf::fw::ClassInfo& envelope = PrjDataLevel1A::staticClass());
    void sendRank(const std::string& action, const std::vector<Param>& params);
    // "<class>&<account>[&<id>...]" digested; an unset id reads "(null)".
    std::string rankCacheKey(const std::vector<std::optional<std::int64_t>>& ids) const;
};
