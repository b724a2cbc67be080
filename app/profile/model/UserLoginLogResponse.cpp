/*
 * Defines the classes that the header declares and registers.
 */
#include "app/profile/model/UserLoginLogResponse.h"

PF_DEFINE_CLASS(UserLoginLogEntity)
PF_DEFINE_CLASS(UserLoginLogResponse)
