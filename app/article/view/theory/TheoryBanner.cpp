/*
 * Holds one shared maker, created empty on the first call.
 */
#include "app/article/view/theory/TheoryBanner.h"

TheoryBanner::Maker& TheoryBanner::maker() {
    static Maker made;
    return made;
}
