/*
 * Holds the macro definition that goes with the header's class declaration.
 */
#include "app/course/model/CourseListEntity.h"

PF_DEFINE_CLASS(CourseListEntity)
