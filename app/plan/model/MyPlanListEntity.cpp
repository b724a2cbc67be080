/*
 * Defines the two plan entities that the header declares and registers.
 */
#include "app/plan/model/MyPlanListEntity.h"

PF_DEFINE_CLASS(MyPlanListEntity)
PF_DEFINE_CLASS(MyPlanInfoEntity)
