/*
 * Tests texts for content: absence is checked before the text is read, and blankness is judged
 * after trimming.
 */
#include "app/account/StringValidate.h"

#include "platform/foundation/Text.h"

bool isNotEmpty(const std::optional<std::string>& text) { return text && !text->empty(); }

bool isNotBlank(const std::optional<std::string>& text) { return text && isNotBlank(std::string_view(*text)); }

bool isNotBlank(std::string_view text) { return !pf::trim(text).empty(); }
