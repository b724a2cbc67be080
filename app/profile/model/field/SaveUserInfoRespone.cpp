/*
 * Defines the classes that the personal-data save answers decode into.
 */
#include "app/profile/model/field/SaveUserInfoRespone.h"

PF_DEFINE_CLASS(SaveUserInfoRespone)
PF_DEFINE_CLASS(UserInfoSaveEntity)
PF_DEFINE_CLASS(UserEditResult)
