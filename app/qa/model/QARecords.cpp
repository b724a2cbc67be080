/*
 * Holds the class definitions that pair with the question and answer record registrations in the
 * header, one line per record.
 */
#include "app/qa/model/QARecords.h"

PF_DEFINE_CLASS(EntityCreateQuiz)
PF_DEFINE_CLASS(EntityPursueQuiz)
PF_DEFINE_CLASS(EntityQAChange)
PF_DEFINE_CLASS(EntityQADelete)
PF_DEFINE_CLASS(UserEntity)
PF_DEFINE_CLASS(EntityQAList1)
PF_DEFINE_CLASS(EntityQAList3)
PF_DEFINE_CLASS(EntityQAList2)
PF_DEFINE_CLASS(EntityQAConteList1)
PF_DEFINE_CLASS(EntityQAConteList3)
PF_DEFINE_CLASS(EntityQAConteList2)
