/*
 * Supplies the PF_DEFINE_CLASS parts of the project and module records.
 */
#include "app/service/config/ProjectListEntity.h"

PF_DEFINE_CLASS(ModuleItem)
PF_DEFINE_CLASS(ProjectListEntity)
