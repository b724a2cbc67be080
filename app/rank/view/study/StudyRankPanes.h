#pragma once
// The own-position panes of the study ranking's red header, rebuilt from a position answer (all
// earlier content removed), and the section headers of its three lists. White texts, captions at
// half opacity 4 pt under their figures, hairline separators between the columns.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/rank/model/StudyRankRecords.h"
#include "platform/ui/View.h"

namespace study_rank_panes {

enum class Kind { Personal = 1, InOrganisation = 2, Organisations = 3 };

// The learner's place overall (`Personal`, from a PersonalRankDetailSet) or within the
// organisation (`InOrganisation`, from an InDeparmentRankEntity; "系统暂无您的组织信息" in place of
// the figures for a learner in none); without a place, only the failure text of the pane.
void fillLearnerPane(pf::ui::View& pane, Kind kind, const std::shared_ptr<PersonalRankDetailSet>& place,
                     const std::optional<std::string>& headImage);
// The organisation's place; without one, or for organisation 0, "系统暂无您的组织信息".
void fillOrganisationPane(pf::ui::View& pane, const std::shared_ptr<DepartmentRankDetailSet>& place);

// 40 pt: "排名", "姓名" or "组织名称", "学时" or "人均学时".
std::shared_ptr<pf::ui::View> sectionHeader(Kind kind, double width);

}  // namespace study_rank_panes
