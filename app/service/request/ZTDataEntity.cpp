/*
 * Out-of-line class definitions that pair with the header's registrations.
 */
#include "app/service/request/ZTDataEntity.h"

PF_DEFINE_CLASS(ZTDataEntity)
PF_DEFINE_CLASS(PrjDataEntity)
