/*
 * Defines the upload's record and envelope classes that its header declares.
 */
#include "app/settings/model/UpLoadUserImg.h"

PF_DEFINE_CLASS(UpLoadUserImgEntity)
PF_DEFINE_CLASS(UpLoadUserImg)
