/*
 * Supplies the out-of-line class definitions for the month's record and its envelope.
 */
#include "app/signin/model/GetcheckdatesInfo.h"

PF_DEFINE_CLASS(GetcheckdatesInfo)
PF_DEFINE_CLASS(GetcheckdatesInfoData)
