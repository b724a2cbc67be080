/*
 * Defines the classes of a saved answer and its envelope.
 */
#include "app/question/exercise/SaveAnswerRecords.h"

PF_DEFINE_CLASS(SaveAnswerData)
PF_DEFINE_CLASS(SaveAnswerRespone)
