/*
 * Holds the PF_DEFINE_CLASS that goes with the counts record's declaration.
 */
#include "app/question/exercise/ExerciseCounts.h"

PF_DEFINE_CLASS(ExerciseCounts)
