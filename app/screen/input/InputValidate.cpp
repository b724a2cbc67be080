/*
 * Supplies the default answers that specialised validators override, and the presence and length
 * helpers they share. The block form calls the virtual validateInput, so overriding that one rule
 * also changes which block runs.
 */
#include "app/screen/input/InputValidate.h"

#include "platform/foundation/Utf8.h"

bool InputValidate::validateInput(OptionalText input) const { return hasContent(input); }

void InputValidate::validateInput_WithSuccessBlock_andFailBlock(OptionalText input, const Block& success,
                                                                const Block& fail) const {
    const Block& outcome = validateInput(input) ? success : fail;
    if (outcome) outcome();
}

// This call is virtual too: a subclass that overrides only validateInput applies the same rule
// here.
bool InputValidate::validateAbleInput(OptionalText input) const { return validateInput(input); }

std::optional<std::string> InputValidate::validPrompt() const { return std::nullopt; }

bool InputValidate::secure() const { return false; }

bool InputValidate::isOnlyAscii() const { return false; }

bool InputValidate::hasContent(OptionalText input) { return input && !StringExtension::isAllSpace(input); }

std::size_t InputValidate::lengthOf(OptionalText input) { return input ? pf::utf16Length(*input) : 0; }
