#pragma once
// The reference parse of the JSON benchmarks: simdjson's DOM parse, as simdjson means it to be
// used, with one parser kept for every document.
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <cstdlib>
#include <string>

namespace bench {

inline void simdjsonDomParse(const std::string& text) {
    static simdjson::dom::parser parser;
    simdjson::dom::element root;
    if (parser.parse(text).get(root) != simdjson::SUCCESS) std::abort();
    benchmark::DoNotOptimize(root);
}

}  // namespace bench
