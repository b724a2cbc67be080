/*
 * Keeps each maker in a function-local static, empty until assigned through the returned
 * reference; make answers nullptr for an empty one.
 */
#include "app/shell/ShellScreens.h"

namespace ShellScreens {

Maker& mainScreen() {
    static Maker maker;
    return maker;
}

Maker& projectChoice() {
    static Maker maker;
    return maker;
}

Maker& messageNotices() {
    static Maker maker;
    return maker;
}

std::shared_ptr<pf::ui::ViewController> make(const Maker& maker, bool flag) { return maker ? maker(flag) : nullptr; }

}  // namespace ShellScreens
