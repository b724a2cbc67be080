/*
 * Holds the out-of-line definition of each discussion record class, so a record added to the
 * header needs its line here.
 */
#include "app/discuss/model/DiscussRecords.h"

PF_DEFINE_CLASS(QuizUser)
PF_DEFINE_CLASS(QuizgetUser)
PF_DEFINE_CLASS(ReplylistUser)
PF_DEFINE_CLASS(BoardItem)
PF_DEFINE_CLASS(QuizItem)
PF_DEFINE_CLASS(QuizgetItem)
PF_DEFINE_CLASS(ReplylistItem)
PF_DEFINE_CLASS(BoardlistInfo)
PF_DEFINE_CLASS(QuizlistInfo)
PF_DEFINE_CLASS(MyjoinlistInfo)
PF_DEFINE_CLASS(MycreatelistInfo)
PF_DEFINE_CLASS(ReplylistInfo)
