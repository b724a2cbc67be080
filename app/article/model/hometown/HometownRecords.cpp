/*
 * Places the PF_DEFINE_CLASS lines of the hometown records in one source file.
 */
#include "app/article/model/hometown/HometownRecords.h"

PF_DEFINE_CLASS(ArticleItem)
PF_DEFINE_CLASS(ArticleListInfo)
PF_DEFINE_CLASS(AreaListInfo)
PF_DEFINE_CLASS(TypeListInfo)
PF_DEFINE_CLASS(PraiseInfo)
PF_DEFINE_CLASS(ALLPraiseInfo)
