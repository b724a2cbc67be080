/*
 * Supplies the PF_DEFINE_CLASS part of AppInfo, whose fields stand in the header.
 */
#include "app/service/config/AppInfo.h"

PF_DEFINE_CLASS(AppInfo)
