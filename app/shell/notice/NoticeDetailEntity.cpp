/*
 * Defines the attachment record class and the notice class holding them.
 */
#include "app/shell/notice/NoticeDetailEntity.h"

PF_DEFINE_CLASS(NoticeFileEntity)
PF_DEFINE_CLASS(NoticeDetailEntity)
