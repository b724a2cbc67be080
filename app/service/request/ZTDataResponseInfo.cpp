/*
 * Class definitions for the base envelope and its two variants.
 */
#include "app/service/request/ZTDataResponseInfo.h"

PF_DEFINE_CLASS(ZTDataResponseInfo)
PF_DEFINE_CLASS(PrjDataLevel1)
PF_DEFINE_CLASS(PrjDataLevel1A)
