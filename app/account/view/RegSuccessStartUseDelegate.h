#pragma once
// How the registration success screen asks the screen that presented it to go back to the entry
// screen, once the new account is stored and the success screen has gone.
class RegSuccessStartUseDelegate {
public:
    virtual ~RegSuccessStartUseDelegate() = default;
    virtual void loginStart() = 0;
};
