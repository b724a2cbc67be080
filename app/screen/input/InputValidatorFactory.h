#pragma once
// Makes the validator of a type number: 0 note text, 1 password, 2 account name (kind 0 until
// the caller sets it), anything else the base validator.
#include <memory>

#include "app/screen/input/InputValidate.h"

class InputValidatorFactory {
public:
    InputValidatorFactory() = delete;
    static std::shared_ptr<InputValidate> validatorForType(int type);
};
