// Reading JSON from outside through the bounded reader: one array of many small objects, up to the
// reader's 16 MiB limit. The cost must grow with the size of the text, whatever its shape.

#include "engine/assets/BoundedJson.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <string>

namespace {

// An array of `{}` or `{"a":1}` filling `bytes`.
std::string ArrayOfObjects(size_t bytes, bool withMember) {
    const std::string item = withMember ? R"({"a":1},)" : "{},";
    std::string text = "[";
    while (text.size() + item.size() + 1 < bytes)
        text += item;
    if (text.back() == ',')
        text.pop_back();
    text += ']';
    return text;
}

void Parse(benchmark::State& state, bool withMember) {
    const std::string text = ArrayOfObjects(static_cast<size_t>(state.range(0)) * 1024, withMember);
    for (auto _ : state) {
        nlohmann::json j = engine::BoundedJson::Parse(text, "bench.json");
        benchmark::DoNotOptimize(j.size());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void BM_EmptyObjects(benchmark::State& state) {
    Parse(state, false);
}
void BM_SmallObjects(benchmark::State& state) {
    Parse(state, true);
}
// Sizes in KiB: 256 KiB and 1 MiB show the growth, 16 MiB is the largest file read.
BENCHMARK(BM_EmptyObjects)->Arg(256)->Arg(1024)->Arg(16 * 1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SmallObjects)->Arg(256)->Arg(1024)->Arg(16 * 1024)->Unit(benchmark::kMillisecond);

} // namespace
