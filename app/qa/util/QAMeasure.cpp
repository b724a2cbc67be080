/*
 * Supplies measurements and small decisions for question lists and detail screens, computed afresh
 * on each call from the arguments, the system version or the stored user.
 */
#include "app/qa/util/QAMeasure.h"

#include <cstdlib>

#include "app/account/YOAUserObject.h"
#include "app/qa/util/QARelativeTime.h"
#include "app/shell/CommonData.h"
#include "platform/ui/Font.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/TextMetrics.h"

namespace qa {

double piecesHeight(std::string_view text, std::string_view mark, double width, double boxHeight,
                    const std::string& firstPrefix) {
    const pf::ui::Font font = pf::ui::Font::systemFont(15.5);
    double total = 0;
    bool first = true;
    std::size_t start = 0;
    while (true) {
        // An empty mark would be found at start every time and the loop would never end, so it
        // means one single piece.
        const std::size_t at = mark.empty() ? std::string_view::npos : text.find(mark, start);
        std::string piece(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (first && !firstPrefix.empty()) piece = firstPrefix + " " + piece;
        first = false;
        total += pf::ui::TextMetrics::sizeOf(piece, font, {width, boxHeight}, pf::ui::LineBreakMode::TailTruncation).height;
        // The last piece is added before returning, even when empty: "a|b|" with the mark "|"
        // measures "a", "b" and "".
        if (at == std::string_view::npos) return total;
        start = at + mark.size();
    }
}

double textBlockExtra(std::string_view text, double otherwise) {
    return holdsThreeByteCharacter(text) && !pf::ui::systemVersionAtLeast("7.0") ? 15 : otherwise;
}

std::string replyCountText(std::int64_t count) {
    // Whole division drops the remainder, so 1999 gives "1K" and 999 stays "999".
    return count >= 1000 ? std::to_string(count / 1000) + "K" : std::to_string(count);
}

std::int64_t signedInUserId() {
    auto user = CommonData::sharedInstance().getUserInfo();
    return user ? user->userID : 0;
}

bool isSignedInUser(const std::optional<std::string>& userId) {
    return isSignedInUser(userId ? std::optional<std::int64_t>(std::atoll(userId->c_str())) : std::nullopt);
}

// A missing id never matches, not even when no user is stored.
bool isSignedInUser(const std::optional<std::int64_t>& userId) { return userId && *userId == signedInUserId(); }

}  // namespace qa
