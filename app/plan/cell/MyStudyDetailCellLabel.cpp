/*
 * Composes the summary as one string and then colours it by position. `reset` joins the parts the
 * project's switches allow and passes their lengths to `setLabelValue`, which finds each part
 * again by adding those lengths up. Text and ranges must therefore change together.
 */
#include "app/plan/cell/MyStudyDetailCellLabel.h"

#include "app/service/util/StringExtension.h"
#include "app/shell/ColorScheme.h"
#include "app/shell/model/GetProjectInfoEntity.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Utf8.h"
#include "platform/ui/AttributedString.h"

namespace {

const pf::ui::Color kGrey = pf::ui::Color::hex(0x777777);
constexpr std::size_t kSlash = 3;  // " / "

std::string figure(const std::optional<std::string>& text, int places) {
    if (!text) return "";
    return StringExtension::isRemainInt(*text, true, true, places).value_or("");
}

bool on(const std::optional<std::int64_t>& flag) { return flag.value_or(0) != 0; }

// A figure part: the leading " / " when there is one and the unit in grey at 12, the number
// between them in the accent colour at 13.
void styleFigurePart(pf::ui::AttributedString& text, std::size_t from, std::size_t length, bool slash,
                     std::size_t unit) {
    const std::size_t lead = slash ? kSlash : 0;
    text.addAttributes({pf::ui::Font::systemFont(12), kGrey, {}, {}, {}}, from, length);
    // The lengths are unsigned, so a part shorter than its slash and unit, such as an absent one
    // of length 0, must not reach the subtraction.
    if (length >= lead + unit)
        text.addAttributes({pf::ui::Font::systemFont(13), ColorScheme::sharedInstance().TabWordColor, {}, {}, {}},
                           from + lead, length - lead - unit);
}

}  // namespace

void MyStudyDetailCellLabel::reset() {
    const auto& project = *GetProjectInfoEntity::sharedInstance();
    std::string mark, hours, count;
    if (on(project.ShowCourseRequireAndOptions)) mark = isNec ? "必修课" : "选修课";
    const char* slash = mark.empty() ? "" : " / ";
    // Hours win when both switches are on.
    if (on(project.ShowCourseHours))
        hours = pf::format("%@%@学时", slash, figure(study, 1));
    else if (on(project.ShowCoursePoint))
        hours = pf::format("%@%@积分", slash, figure(points, 0));
    if (on(project.ShowCourseStudyCount))
        count = (mark.empty() && hours.empty() ? "" : " / ") + figure(people, 1) + "人在学";
    setLabelValue(mark + hours + count, pf::utf16Length(mark), pf::utf16Length(hours), pf::utf16Length(count));
}

void MyStudyDetailCellLabel::setLabelValue(const std::string& text, std::size_t item1, std::size_t item2,
                                           std::size_t item3) {
    pf::ui::AttributedString styled(text);
    styled.addAttributes({pf::ui::Font::systemFont(13), isNec ? ColorScheme::sharedInstance().TabWordColor : kGrey, {},
                          {}, {}},
                         0, item1);
    // For "必修课 / 12学时" the lengths are 3 and 7: the part starts at 3, and 7 - 3 - 2 leaves the 2
    // digits at 6 in the accent colour. The last argument is the unit's length, two for 学时 or 积分
    // and three for 人在学.
    styleFigurePart(styled, item1, item2, item1 > 0, 2);
    styleFigurePart(styled, item1 + item2, item3, item1 + item2 > 0, 3);
    setAttributedText(std::move(styled));
}
