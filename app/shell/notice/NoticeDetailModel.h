#pragma once
// One notice ("v1/<project>/notice/getdetail" with `id`) and its attachments, in server order.
#include <cstdint>
#include <memory>
#include <vector>

#include "app/service/model/PrjDataModel.h"
#include "app/shell/notice/NoticeDetailEntity.h"

class NoticeDetailModel : public PrjDataModel {
public:
    std::shared_ptr<NoticeDetailEntity> noticeDataEntity;
    std::vector<std::shared_ptr<NoticeFileEntity>> attachFileArray;

    void load() override;
    void getNoticeDetail(std::int64_t noticeId);
    void onPrjApiRoutine(PrjApiRoutine& routine) override;
};
