/*
 * Holds the class definitions for the account options and their envelope.
 */
#include "app/service/config/UrlConfigRecords.h"

PF_DEFINE_CLASS(CCountInfo)
PF_DEFINE_CLASS(EntityUrlConfigInfoData)
