/*
 * Defines the active object class that the header declares and registers.
 */
#include "app/shell/model/ProjectAdvertisementPageEntity.h"

PF_DEFINE_CLASS(ProjectAdvertisementPageEntity)
