/*
 * Supplies the out-of-line class definitions for the history entry and its page.
 */
#include "app/signin/model/HistoryTodayRecords.h"

PF_DEFINE_CLASS(HistoryTodayEntity)
PF_DEFINE_CLASS(HistoryTodayListInfo)
