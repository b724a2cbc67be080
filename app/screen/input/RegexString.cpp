/*
 * Picks an account pattern by its number; each is anchored at both ends, so a matching part is not
 * enough.
 */
#include "app/screen/input/RegexString.h"

std::string RegexString::getRegexStringByType(int type) {
    switch (type) {
        case 0: return R"(^(1)\d{10}$)";
        case 1: return R"(^(\w)+(\.\w+)*@(\w)+((\.\w+)+)$)";
        // One letter plus 5 to 19 further characters makes names of 6 to 20.
        case 2: return R"(^[a-z][a-z0-9_.]{5,19}$)";
        case 3: return R"(^((1[1-5])|(2[1-3])|(3[1-7])|(4[1-6])|(5[0-4])|(6[1-5])|71|(8[12])|91)\d{15}(\d|X|x)$)";
        default: return {};
    }
}
