// The settings file as the timer window uses it: the whole-set save (empty the document, write
// the window's key and three keys per timer, flush, load again) and the start-up read of every
// timer, for N timers. The flush syncs the file to disk, so the save's figures include that.
#include "support/EkFiles.h"
#include "support/EkStrNum.h"
#include "tests/support/TestFiles.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace kelvar {
namespace {

std::string SectionOf(int32_t timer) {
    return "Timer" + IntToText(timer);
}

void SaveAll(TIniFile& doc, int32_t timers) {
    doc.Empty();
    doc.WriteInteger("Kellomaro", "Horizontal", 0);
    for (int32_t timer = 1; timer <= timers; ++timer) {
        const std::string section = SectionOf(timer);
        doc.WriteString(section, "Time", "-0.041667");
        doc.WriteString(section, "Name", "Task number " + IntToText(timer));
        doc.WriteInteger(section, "Lock", 0);
    }
    doc.Flush();
    doc.Init(doc.FileName);
}

void ReadAll(TIniFile& doc, int32_t timers) {
    int32_t number = 0;
    std::string text;
    doc.ReadInteger("Kellomaro", "Horizontal", 0, number);
    for (int32_t timer = 1; timer <= timers; ++timer) {
        const std::string section = SectionOf(timer);
        doc.ReadString(section, "Time", "0", text);
        doc.ReadString(section, "Name", "", text);
        doc.ReadInteger(section, "Lock", 0, number);
        benchmark::DoNotOptimize(text);
        benchmark::DoNotOptimize(number);
    }
}

void BM_SaveAll(benchmark::State& state) {
    const auto timers = static_cast<int32_t>(state.range(0));
    TTempDir dir;
    TIniFile doc;
    doc.Init(dir.File("Timer.ini"));
    for (auto _ : state) {
        SaveAll(doc, timers);
    }
    state.counters["file_bytes"] =
        static_cast<double>(std::filesystem::file_size(dir.File("Timer.ini")));
    doc.Empty();
}
BENCHMARK(BM_SaveAll)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_LoadAndReadAll(benchmark::State& state) {
    const auto timers = static_cast<int32_t>(state.range(0));
    TTempDir dir;
    TIniFile doc;
    doc.Init(dir.File("Timer.ini"));
    SaveAll(doc, timers);
    for (auto _ : state) {
        doc.Init(dir.File("Timer.ini"));
        ReadAll(doc, timers);
    }
    doc.Empty();
}
BENCHMARK(BM_LoadAndReadAll)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kelvar
