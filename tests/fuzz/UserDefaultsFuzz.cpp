// The user-defaults file as a killed or hostile writer could leave it: any bytes open as a store
// (an empty one when they do not read), which then takes a value and writes a file that reads.
#include <fstream>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/fuzz/FuzzSupport.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool manual = (pf::RunLoop::main().setManualClock(true), true);
    (void)manual;
    // A folder of its own for each input: the files that did not decode are kept beside it, and
    // thousands of them would make every input look past all the earlier ones.
    const fs::path folder = fuzz::scratchFolder() / "defaults";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path file = folder / "standard.defaults";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    std::size_t before = 0;
    {
        pf::UserDefaults store(file);
        before = store.all().size();
        store.set("fuzz.key", pf::Value("fuzz value"));
        fuzz::check(store.synchronize(), "the store writes its file");
    }
    pf::UserDefaults reread(file);
    fuzz::check(reread.string("fuzz.key") == "fuzz value", "the written value reads back");
    fuzz::check(reread.all().size() >= before, "no stored value is lost by a write");
    pf::RunLoop::main().resetForTests();
    return 0;
}
