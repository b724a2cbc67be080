/*
 * Holds the PF_DEFINE_CLASS line for CQuestionCard, the answer card's entry record.
 */
#include "app/question/record/CQuestionCard.h"

PF_DEFINE_CLASS(CQuestionCard)
