/*
 * Defines the four flower record classes that the header declares and registers.
 */
#include "app/settings/model/FlowerRecords.h"

PF_DEFINE_CLASS(CSendfl)
PF_DEFINE_CLASS(EntitySendInfoData)
PF_DEFINE_CLASS(ChangeFlowerEntity)
PF_DEFINE_CLASS(ChangeFlower)
