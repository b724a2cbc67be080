#pragma once
// What the harnesses share: the input as text, a scratch folder of the process, and a check that
// stops the run loudly when an invariant breaks (libFuzzer keeps the input that did it).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace fuzz {

inline std::string_view text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Made once per process under the system's temporary folder.
std::filesystem::path scratchFolder();

inline void check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

}  // namespace fuzz
