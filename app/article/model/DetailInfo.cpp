/*
 * Places the PF_DEFINE_CLASS line of DetailInfo in one source file.
 */
#include "app/article/model/DetailInfo.h"

PF_DEFINE_CLASS(DetailInfo)
