/*
 * Out-of-line class definitions for two envelopes whose behaviour is inline.
 */
#include "app/service/request/ResponeActiveObject.h"

PF_DEFINE_CLASS(ResponeActiveObject)
PF_DEFINE_CLASS(ResponeErrorMsg)
