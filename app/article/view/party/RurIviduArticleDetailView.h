#pragma once
// The scrolling body of a party-affairs article page. So far it keeps the article's record and
// shows the title over the body's text as plain lines (markup dropped); the type tags, pictures,
// meeting time and counts come with the article view's own work.
#include <memory>
#include <string>

#include "app/article/model/party/RurIviduRecords.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/ScrollView.h"

class RurIviduArticleDetailView : public pf::ui::ScrollView {
public:
    static constexpr double kPaddingX = 15;
    static constexpr double kPaddingY = 20;

    explicit RurIviduArticleDetailView(pf::ui::Rect frame = {});
    std::string className() const override { return "RurIviduArticleDetailView"; }
    // White, with the paddings set.
    static std::shared_ptr<RurIviduArticleDetailView> initWithFrame(pf::ui::Rect frame);

    double paddingX = kPaddingX;
    double paddingY = kPaddingY;
    std::shared_ptr<RurIviduDetailUnit> info;
    std::shared_ptr<pf::ui::Label> titleLabel;
    std::shared_ptr<pf::ui::RichTextLabel> contentLabel;
    // The height of the content laid out.
    double myHeight = 0;

    void initUIWithInfo(const std::shared_ptr<RurIviduDetailUnit>& detail);
};
