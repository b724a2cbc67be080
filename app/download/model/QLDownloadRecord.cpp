/*
 * Looks up and saves download rows through the shared record store, with the task's key as search
 * field.
 */
#include "app/download/model/QLDownloadRecord.h"

std::shared_ptr<QLDownloadRecord> QLDownloadRecord::findByKey(const std::string& key) {
    return pf::fw::RecordStore::shared().findFirst<QLDownloadRecord>("key", pf::Value(key));
}

bool QLDownloadRecord::save() { return pf::fw::RecordStore::shared().save(*this); }

PF_DEFINE_CLASS(QLDownloadRecord)
