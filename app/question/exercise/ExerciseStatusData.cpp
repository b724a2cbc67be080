/*
 * Defines the classes of the exercise status record and its envelope.
 */
#include "app/question/exercise/ExerciseStatusData.h"

PF_DEFINE_CLASS(ExerciseStatusData)
PF_DEFINE_CLASS(ExerciseStatusRespone)
