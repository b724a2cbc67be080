/*
 * Holds the single maker of the plans page, empty until installed.
 */
#include "app/course/view/list/CourseCentrePages.h"

namespace CourseCentrePages {

// A function-local static is built on first call, so installing it at start needs no
// initialisation order.
Maker& planPage() {
    static Maker maker;
    return maker;
}

}  // namespace CourseCentrePages
