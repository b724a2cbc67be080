/*
 * Supplies the out-of-line class definitions for today's status and its envelope.
 */
#include "app/signin/model/IsSignInInfo.h"

PF_DEFINE_CLASS(IsSignInInfo)
PF_DEFINE_CLASS(EntityIsSignInInfoData)
