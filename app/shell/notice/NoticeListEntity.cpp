/*
 * Defines the class objects behind the three notice answer types.
 */
#include "app/shell/notice/NoticeListEntity.h"

PF_DEFINE_CLASS(NoticeListEntity)
PF_DEFINE_CLASS(NoticeListEntity2)
PF_DEFINE_CLASS(NoticeUnreadEntity)
