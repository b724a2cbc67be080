/*
 * Holds the task record's PF_DEFINE_CLASS; isFinished is defined in MyTaskListModel.cpp.
 */
#include "app/plan/model/MyTaskListEntity.h"

PF_DEFINE_CLASS(MyTaskListEntity)
