/*
 * Defines the active object class that the header declares and registers.
 */
#include "app/shell/ContinueStudyInfo.h"

PF_DEFINE_CLASS(ContinueStudyInfo)
