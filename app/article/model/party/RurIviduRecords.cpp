/*
 * Turns a loosely typed list into plain texts and defines the runtime classes behind the records
 * declared in the header.
 */
#include "app/article/model/party/RurIviduRecords.h"

namespace party {

std::vector<std::string> textsIn(const std::optional<pf::fw::ObjectList>& list) {
    std::vector<std::string> texts;
    // An unset list is read as an empty one, so callers get an empty vector and need no check.
    for (const auto& item : list.value_or(pf::fw::ObjectList{}))
        if (item.value() && item.value()->text()) texts.push_back(*item.value()->text());
    return texts;
}

}  // namespace party

PF_DEFINE_CLASS(RurIviduArticleTypeUnit)
PF_DEFINE_CLASS(RurIviduArticleUnit)
PF_DEFINE_CLASS(RurIviduArticleListSet)
PF_DEFINE_CLASS(RurIviduTypeUnit)
PF_DEFINE_CLASS(RurIviduDetailUnitUser)
PF_DEFINE_CLASS(RurIviduDetailUnitType)
PF_DEFINE_CLASS(RurIviduDetailUnit)
PF_DEFINE_CLASS(RurIviduArticleCountUnit)
PF_DEFINE_CLASS(RurIviduArticleCountSet)
