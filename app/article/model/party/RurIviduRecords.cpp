#include "app/article/model/party/RurIviduRecords.h"

namespace party {

std::vector<std::string> textsIn(const std::optional<pf::fw::ObjectList>& list) {
    std::vector<std::string> texts;
    for (const auto& item : list.value_or(pf::fw::ObjectList{}))
        if (item.value() && item.value()->text()) texts.push_back(*item.value()->text());
    return texts;
}

}  // namespace party
