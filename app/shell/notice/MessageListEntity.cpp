/*
 * Defines the message row class and the page class around it.
 */
#include "app/shell/notice/MessageListEntity.h"

PF_DEFINE_CLASS(MessageListEntity)
PF_DEFINE_CLASS(MessageListEntity2)
