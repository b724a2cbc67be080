#pragma once
// The account-name patterns by account kind (0 mobile, 1 e-mail, 2 user name, 3 identity card),
// in ICU syntax.
#include <string>

class RegexString {
public:
    RegexString() = delete;
    // The empty text for any other kind.
    static std::string getRegexStringByType(int type);
};
