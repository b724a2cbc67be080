/*
 * Supplies the out-of-line class definitions for the points row and its page.
 */
#include "app/signin/model/PointsHistoryRecords.h"

PF_DEFINE_CLASS(PointsHistoryItem)
PF_DEFINE_CLASS(PointsHistorySet)
