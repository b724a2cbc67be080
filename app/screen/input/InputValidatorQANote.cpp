/*
 * Leaves the content unchecked, so even absent input passes validateInput, and bounds the length
 * only from above.
 */
#include "app/screen/input/InputValidatorQANote.h"

bool InputValidatorQANote::validateInput(OptionalText) const { return true; }

bool InputValidatorQANote::validateAbleInput(OptionalText input) const { return lengthOf(input) <= kMaxLength; }

std::optional<std::string> InputValidatorQANote::validPrompt() const { return "输入内容不能包含代码字符，且不能为空"; }
