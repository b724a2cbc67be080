#pragma once
// A course document as the server describes it: its hosts and its file kinds (a PDF, an image
// group, a three-screen package, an HTML page, or the slide images of a video), with the ids the
// address request was asked for and, for a video's slides, the video's play information. The
// builders turn it into the addresses of a kind, of a three-screen package and of a page group's
// images; missing parts give empty results, never a failure.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/service/request/ResponeActiveObject.h"
#include "app/service/request/ZTDataEntity.h"
#include "platform/framework/ActiveObject.h"

class CDocumentFile : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(CDocumentFile, pf::fw::ActiveObject)
public:
    std::optional<std::string> Type;  // "imagegroup", "threescreen", "html", "image"; other kinds are PDFs
    std::optional<std::string> Urls;  // the path under a host
    std::optional<std::int64_t> FileSize;
    std::optional<pf::fw::ObjectList> FileNames;
    PF_FIELDS(Type, Urls, FileSize, FileNames)
};
PF_REGISTER_CLASS(CDocumentFile)

class CDocumentData : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(CDocumentData, pf::fw::ActiveObject)
public:
    std::optional<pf::fw::ObjectList> Hosts;
    std::optional<std::int64_t> Count;
    std::optional<pf::fw::ObjectList> Files;
    std::optional<std::string> SourceFileName;
    std::optional<std::int64_t> courseId;
    std::optional<std::int64_t> catalogId;
    std::optional<std::int64_t> documentId;
    std::optional<pf::fw::Dictionary> videoPlayInfo;
    PF_FIELDS(Hosts, Count, Files, SourceFileName, courseId, catalogId, documentId, videoPlayInfo)
    static std::string convertPropertyClassFor_Files() { return "CDocumentFile"; }

    // The file kinds in order (elements that are no file kind are skipped).
    std::vector<std::shared_ptr<CDocumentFile>> files() const;
    std::vector<std::string> hosts() const;

    // One address per host for the first file whose kind, lowered, is `type`: a host that names a
    // file (its path has an extension) as it stands, else the host, one "/" and the file's path.
    std::vector<std::string> getDocumentUrlArrWithType(const std::string& type) const;
    // The first host less its trailing "/" (kept whole without one), with ".ths"; none without a host.
    std::optional<std::string> getThreeScreenPackageUrl() const;
    // One address per member name of the first file, each name cut at its first "/".
    std::vector<std::string> getImageGroupPackageUrls() const;
};
PF_REGISTER_CLASS(CDocumentData)

class GetDocumentUrlRespone : public ResponeActiveObject {
    PF_ACTIVE_OBJECT(GetDocumentUrlRespone, ResponeActiveObject)
public:
    std::shared_ptr<CDocumentData> Data;
    PF_FIELDS(Data)
};
PF_REGISTER_CLASS(GetDocumentUrlRespone)

class CDocumentSecondData : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(CDocumentSecondData, pf::fw::ActiveObject)
public:
    std::optional<std::int64_t> FinishSeconds;
    std::optional<std::int64_t> RatedSeconds;
    PF_FIELDS(FinishSeconds, RatedSeconds)
};
PF_REGISTER_CLASS(CDocumentSecondData)

class CDocumentSecondDataRespone : public ResponeActiveObject {
    PF_ACTIVE_OBJECT(CDocumentSecondDataRespone, ResponeActiveObject)
public:
    std::shared_ptr<CDocumentSecondData> Data;
    PF_FIELDS(Data)
};
PF_REGISTER_CLASS(CDocumentSecondDataRespone)

class CDocumentStatData : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(CDocumentStatData, pf::fw::ActiveObject)
public:
    std::optional<std::int64_t> Result;  // truth value: the report was accepted
    PF_FIELDS(Result)
};
PF_REGISTER_CLASS(CDocumentStatData)

class SaveDocumentStatRespone : public ResponeActiveObject {
    PF_ACTIVE_OBJECT(SaveDocumentStatRespone, ResponeActiveObject)
public:
    std::shared_ptr<CDocumentStatData> Data;
    PF_FIELDS(Data)
};
PF_REGISTER_CLASS(SaveDocumentStatRespone)

class GetLastViewPageInfo : public PrjDataEntity {
    PF_ACTIVE_OBJECT(GetLastViewPageInfo, PrjDataEntity)
public:
    std::optional<std::int64_t> PageIndex;
    std::optional<std::int64_t> WatchedDuration;
    PF_FIELDS(PageIndex, WatchedDuration)
};
PF_REGISTER_CLASS(GetLastViewPageInfo)
