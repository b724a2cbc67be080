/*
 * Defines the QR code record class that its header declares.
 */
#include "app/settings/model/QRcodeEntity.h"

PF_DEFINE_CLASS(QRcodeEntity)
