/*
 * Runs paged requests over one routine and holds their rows. A getData call sets curPage and then
 * calls getDataFromUrl, whose override posts through postWithUrl. The answer comes back to
 * onZTApiRoutine, which updates the rows, saves them and tells the delegate. curPage also steers
 * the cache: page 0 is written at once, while later pages wait with their key in pendingCacheKey_
 * until the timer, a cache load, a new first page or unload settles them.
 */
#include "app/service/model/ZTDataModel.h"

#include "app/service/model/ModelSupport.h"
#include "app/service/request/RoutineNotices.h"
#include "app/service/log/ZtLogPrint.h"
#include "platform/foundation/DateFormat.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/RunLoop.h"
#include "platform/framework/ObjectStore.h"

ZTDataModel::ZTDataModel() {
    registerHandler(&ZTDataModel::onZTApiRoutine);
}

void ZTDataModel::load() {
    pf::fw::Model::load();
    resultArray.clear();
    resultEntity = std::make_shared<pf::fw::ActiveObject>();
    msgSucc = "";
    msgSuccTime = kDefaultTipTimeMs;
    msgFail.reset();
    msgFailTime = kDefaultTipTimeMs;
    newApiRoutine();
}

void ZTDataModel::unload() {
    // The waiting task does nothing once the model is gone, so the rows are written here.
    writePendingCache();
    pf::fw::Model::unload();
}

std::string ZTDataModel::newTimeStamp() {
    return pf::formatDate(pf::Date{pf::WallClock::now()}, "yyyy-MM-dd HH:mm:ss.SSS");
}

void ZTDataModel::newApiRoutine() {
    mpApi = newBaseApiRoutine();
    timeStamp = newTimeStamp();
    if (mpApi) mpApi->timeStamp = timeStamp;
}

std::shared_ptr<ZTApiRoutine> ZTDataModel::newBaseApiRoutine() {
    return pf::fw::Message::routineWithResponder<ZTApiRoutine>(asResponder());
}

// Without an override a page request ends here: curPage has already been set, but nothing is sent.
void ZTDataModel::getDataFromUrl() { ZTLOG("不可直接执行这个函数，必须重写"); }

void ZTDataModel::getData_FirstPage_WithRowsPerPage(int rows) {
    curPage = 0;
    if (rows > 0) rowsPerPage = rows;
    getDataFromUrl();
}

void ZTDataModel::getData_NextPage_WithIsKeepOldData(bool keep) {
    if (mpApi && mpApi->isRunning()) return;
    // From page 2 this asks for page 3. The counter moves before the answer comes, so
    // onZTApiRoutine sets it back to 2 if that page fails.
    curPage = firstPageFailed_ ? 0 : curPage + 1;
    keepOldData = keep;
    getDataFromUrl();
}

void ZTDataModel::postWithUrl(const std::string& path, int rows) {
    if (!mpApi) {
        showModelMessageTip("mpApi不能为空", delegate1.lock());
        return;
    }
    timeStamp = newTimeStamp();
    mpApi->timeStamp = timeStamp;
    rowsPerPage = rows;
    mpApi->getData_url(path, 1);
}

void ZTDataModel::setResultClass1(const pf::fw::ClassInfo* cls) {
    // Kept on both model and routine because isSelfApi compares the two. While mpApi is null only
    // the model gets the class, so load has to come first.
    resultClass1 = cls;
    if (mpApi) mpApi->resClass1 = cls;
}

void ZTDataModel::setResultClass2(const pf::fw::ClassInfo* cls) {
    resultClass2 = cls;
    if (mpApi) mpApi->resClass2 = cls;
}

// The leading "::" picks the free function instead of this method, and typeid(*this) gives the
// subclass's type.
std::string ZTDataModel::modelClassName() const { return ::modelClassName(typeid(*this)); }

std::string ZTDataModel::getCacheKey() const {
    // Type 0 of CourseListModel gives "class=CourseListModel.getDataType=0."; the additional key
    // "hot" makes it "class=CourseListModel.getDataType=0..hot."
    std::string key = pf::format("class=%@.getDataType=%d.", modelClassName(), getDataType);
    if (additionalCacheKey && !additionalCacheKey->empty()) key = pf::format("%@.%@.", key, *additionalCacheKey);
    return key;
}

// Saving and loading both take the class from here, so changing a result class between them
// changes what the list is looked up as.
const pf::fw::ClassInfo* ZTDataModel::cacheClass() const { return resultClass2 ? resultClass2 : resultClass1; }

void ZTDataModel::saveCache() {
    if (!cacheClass()) {
        showRoutineFailureTip("一级结构必须设置");
        return;
    }
    if (curPage > 0) return deferCacheWrite();
    // Drops the wait left by earlier pages; otherwise its write would put these new rows under the
    // earlier key.
    pf::RunLoop::main().cancel(cacheWriteTask_);
    pendingCacheKey_.reset();
    writeCache(getCacheKey());
}

void ZTDataModel::writeCache(const std::string& key) {
    if (const auto* cls = cacheClass()) pf::fw::ObjectStore::shared().saveList(*cls, resultArray, key);
}

void ZTDataModel::deferCacheWrite() {
    // The key of the rows held: a screen may name another list before its first page comes.
    if (!pendingCacheKey_) pendingCacheKey_ = getCacheKey();
    auto& loop = pf::RunLoop::main();
    // Each page restarts the wait: pages at 0.0, 0.6 and 1.1 seconds lead to one write at 2.1.
    loop.cancel(cacheWriteTask_);
    cacheWriteTask_ = loop.schedule(kCacheRestSeconds, [this, alive = asResponder()] {
        // `this` is a bare pointer, so the weak handle has to be checked before it is used.
        if (alive.lock()) writePendingCache();
    });
}

void ZTDataModel::writePendingCache() {
    if (!pendingCacheKey_) return;
    // Uses the key taken when the wait began, since getCacheKey() may by now name another data
    // type or account.
    const std::string key = std::move(*pendingCacheKey_);
    pendingCacheKey_.reset();
    pf::RunLoop::main().cancel(cacheWriteTask_);
    writeCache(key);
}

void ZTDataModel::loadCache(int dataType) {
    // Has to come before the type changes and the rows are cleared, or the waiting write would
    // store the wrong list under its key.
    writePendingCache();
    getDataType = dataType;
    resultArray.clear();
    if (const auto* cls = cacheClass())
        if (auto stored = pf::fw::ObjectStore::shared().loadList(*cls, getCacheKey())) resultArray = std::move(*stored);
    // Told even when nothing was stored; the list is then empty.
    if (auto d = dataDelegate()) d->ZTDataRefresh_Type(ZTDataRefreshType_Cache, &resultArray);
    auto observer = delegate1.lock();
    if (observer && mpApi) pf::fw::Model::replaySucceeded(*mpApi, *observer);
}

void ZTDataModel::loadCacheWithAdditionalKey(const std::optional<std::string>& key) {
    additionalCacheKey = key;
    loadCache();
}

void ZTDataModel::clearCache() {
    curPage = 0;
    resultArray.clear();
}

void ZTDataModel::addObjectToResultArray(const pf::fw::ActiveObjectPtr& entity) {
    if (!entity) return;
    resultArray.push_back(entity);
    // Follows the page rule of saveCache: at once on page 0, after the wait on a later one.
    saveCache();
}

bool ZTDataModel::isSelfApi(const ZTApiRoutine& routine) const {
    // All three have to match; a class unset on both sides counts as a match.
    return routine.resClass1 == resultClass1 && routine.resClass2 == resultClass2 && routine.timeStamp == timeStamp;
}

void ZTDataModel::onZTApiRoutine(ZTApiRoutine& routine) {
    if (isSelfApi(routine)) {
        if (routine.state() == pf::fw::MessageState::Succeeded) {
            if (curPage == 0) firstPageFailed_ = false;
            if (curPage == 0 || !keepOldData) {
                writePendingCache();  // the rows about to go, under the key they were kept for
                clearCache();
            }
            resultArray.insert(resultArray.end(), routine.resArray.begin(), routine.resArray.end());
            saveCache();
        } else if (routine.state() == pf::fw::MessageState::Failed && !routine.wasReplaced()) {
            // A send replaced by a newer one is not a page that failed: the newer send asks for its own.
            // A next page that never arrived is asked for again by the next pull, not skipped.
            if (curPage > 0) curPage -= 1;
            else firstPageFailed_ = true;
        }
        // Comes after the rows are updated, so a success hands over the new list and a failure the
        // one held before.
        CallBack_ZTDataDelegate_withObject(routine, resultArray);
    }
    if (routine.state() == pf::fw::MessageState::Sending) msgTimes = 0;
}

std::shared_ptr<ZTDataDelegate> ZTDataModel::dataDelegate() const {
    // An observer that is gone or has another type casts to null, and no report is made.
    auto d = std::dynamic_pointer_cast<ZTDataDelegate>(delegate1.lock());
    return d && d->implementsZTDataRefresh() ? d : nullptr;
}

void ZTDataModel::CallBack_ZTDataDelegate_withObject(const ZTApiRoutine& routine,
                                                     const std::vector<pf::fw::ActiveObjectPtr>& list) {
    auto d = dataDelegate();
    if (!d) return;
    switch (routine.state()) {
    case pf::fw::MessageState::Succeeded: d->ZTDataRefresh_Type(ZTDataRefreshType_Success, &list); break;
    case pf::fw::MessageState::Failed: d->ZTDataRefresh_Type(ZTDataRefreshType_Fail, &list); break;
    case pf::fw::MessageState::Cancelled: d->ZTDataRefresh_Type(ZTDataRefreshType_Cancel, &list); break;
    default: break;
    }
    // Sent in addition to the report above: a failed routine without a path gives Fail and then
    // NoUrl.
    if (!routine.requestUrl) d->ZTDataRefresh_Type(ZTDataRefreshType_NoUrl, nullptr);
}

void ZTDataModel::showAPIWaiting(pf::ui::View* view) { showModelWaiting(view, firstObserver()); }

void ZTDataModel::dissmissAPIWaiting(pf::ui::View* view) { dismissModelWaiting(view, firstObserver()); }

void ZTDataModel::setMsgSucc_SuccTime_msgFail_FailTime(const std::optional<std::string>& succ, int succTime,
                                                       const std::optional<std::string>& fail, int failTime) {
    // An unset text clears the message but keeps its time: after "Saved" with 3000, a call with no
    // text and 500 leaves 3000.
    msgSucc = succ;
    if (succ) msgSuccTime = succTime;
    msgFail = fail;
    if (fail) msgFailTime = failTime;
}

void ZTDataModel::presentTips_timeSecond(const std::optional<std::string>& text, int seconds) {
    if (!text || text->empty()) return;
    // `seconds` only chooses between tip and alert; its size is not passed on as a duration.
    if (seconds != 0)
        showModelMessageTip(*text, delegate1.lock());
    else
        showRoutineAlert("提示信息", *text, "确定");
}
