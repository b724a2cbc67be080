/*
 * Defines the runtime classes of the theory list's records and read marks.
 */
#include "app/article/model/theory/GetTheoryArticlelistItem.h"

PF_DEFINE_CLASS(GetTheoryArticlelistItem)
PF_DEFINE_CLASS(GetTheoryArticlelistInfo)
PF_DEFINE_CLASS(GetTheoryArticlelistSaveItem)
