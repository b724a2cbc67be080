#pragma once
// The look of the framework's pull loader: the themed logo while pulled, a spinner while
// loading, and the texts "下拉可以刷新", "释放可以刷新..." and "加载中...". Nothing in the client
// creates one.
#include <string>

#include "platform/framework/PullLoader.h"

class PullLoader : public pf::fw::PullLoader {
public:
    using pf::fw::PullLoader::PullLoader;
    std::string className() const override { return "PullLoader"; }

    bool supportsAutoLayout() const override { return true; }
    bool supportsResourceLoading() const override { return true; }
    std::string resourceName() const override { return "PullLoader"; }
    // The folder of this source file.
    std::string resourceFolder() const override;

    void load() override;
    void unload() override {}
    void stateChanged() override;

private:
    void showState();
};
