#pragma once
// The events of a download task. Every operation is optional: the base does nothing and answers
// false (not implemented), and an override answers true, so a task sends an event only to a
// receiver that implements it.
class QLDownloadInfo;

class QLDownDelegate {
public:
    virtual ~QLDownDelegate() = default;

    virtual bool loadCheckSuccess(QLDownloadInfo&) { return false; }
    virtual bool loadCheckFailed(QLDownloadInfo&) { return false; }
    virtual bool loadDownRedirect(QLDownloadInfo&, bool /*isCheckRequest*/) { return false; }
    virtual bool loadDownStart(QLDownloadInfo&) { return false; }
    virtual bool loadDownDowning(QLDownloadInfo&) { return false; }
    virtual bool loadDownFinish(QLDownloadInfo&) { return false; }
    virtual bool loadDownFailed(QLDownloadInfo&) { return false; }
};
