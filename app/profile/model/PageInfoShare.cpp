/*
 * Creates and hands out the shared instance, whose two values start empty.
 */
#include "app/profile/model/PageInfoShare.h"

PageInfoShare& PageInfoShare::sharedInstance() {
    static PageInfoShare instance;
    return instance;
}
