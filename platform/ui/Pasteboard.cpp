/*
 * Creates the process's one pasteboard on first use and returns it.
 */
#include "platform/ui/Pasteboard.h"

namespace pf::ui {

Pasteboard& Pasteboard::general() {
    static Pasteboard board;
    return board;
}

}  // namespace pf::ui
