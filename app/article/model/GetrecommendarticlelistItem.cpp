/*
 * Places the PF_DEFINE_CLASS line of GetrecommendarticlelistItem in one source file.
 */
#include "app/article/model/GetrecommendarticlelistItem.h"

PF_DEFINE_CLASS(GetrecommendarticlelistItem)
