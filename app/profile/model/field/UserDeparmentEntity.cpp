/*
 * Defines the department record and the answer that lists departments.
 */
#include "app/profile/model/field/UserDeparmentEntity.h"

PF_DEFINE_CLASS(UserDeparmentEntity)
PF_DEFINE_CLASS(UserDeparments)
