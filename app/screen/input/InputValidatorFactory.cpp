/*
 * Turns a type number into a new validator, sharing no state between calls.
 */
#include "app/screen/input/InputValidatorFactory.h"

#include "app/screen/input/InputValidatorAccount.h"
#include "app/screen/input/InputValidatorPassword.h"
#include "app/screen/input/InputValidatorQANote.h"

std::shared_ptr<InputValidate> InputValidatorFactory::validatorForType(int type) {
    switch (type) {
        case 0: return std::make_shared<InputValidatorQANote>();
        case 1: return std::make_shared<InputValidatorPassword>();
        // The caller receives it as the base type and needs the account class to set another kind.
        case 2: return std::make_shared<InputValidatorAccount>();
        default: return std::make_shared<InputValidate>();
    }
}
