// Process entry: loads the bundle and prints what it holds. Grows into the application delegate.
#include <cstdio>
#include <cstring>
#include <string>

namespace {

struct Options {
    std::string server;    // base address of the training server
    std::string dataRoot;  // the app's data folder
};

bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--server") == 0 && i + 1 < argc) options.server = argv[++i];
        else if (std::strcmp(argv[i], "--data-root") == 0 && i + 1 < argc) options.dataRoot = argv[++i];
        else return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: training_client [--server URL] [--data-root DIR]\n");
        return 2;
    }
    std::puts("training client");
    if (!options.server.empty()) std::printf("server: %s\n", options.server.c_str());
    if (!options.dataRoot.empty()) std::printf("data root: %s\n", options.dataRoot.c_str());
    return 0;
}
