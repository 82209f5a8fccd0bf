/*
** reader_bench.cpp -- how long the page scan takes, against one pass.
**
** For each page (the realistic one, and every hostile layout at 64 KiB,
** 1 MiB and the download's 4 MiB cap) two benchmarks stand side by side:
** scan/<page> runs ScanQuotePage over it, floor/<page> makes one strlen and
** one memchr pass over the same bytes, the least any reading of the page
** must cost.  Both report bytes per second; tools/bench turns them into the
** table of times and ratios.
*/
#include "reader.h"
#include "bench_pages.h"

#include <benchmark/benchmark.h>
#include <string.h>

#include <string>
#include <vector>

/* The quote list's stand-in: the benchmark only counts the rows. */
static long g_rowCount;

void AddQuoteRow(const QuoteRecord* record)
{
    benchmark::DoNotOptimize(record);
    g_rowCount++;
}

static void ScanPage(benchmark::State& state, const BenchPage* page)
{
    std::vector<char> list(page->symbols.size() + 1);
    long rows = 0;

    for (auto _ : state) {
        /* The scan consumes the list (it may split it in place): a fresh one each time. */
        memcpy(list.data(), page->symbols.c_str(), list.size());
        g_rowCount = 0;
        ScanQuotePage(page->text.c_str(), list.data());
        rows = g_rowCount;
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)page->text.size());
    state.counters["rows"] = (double)rows;
}

static void ReadFloor(benchmark::State& state, const BenchPage* page)
{
    const char* text = page->text.c_str();

    for (auto _ : state) {
        size_t len = strlen(text);
        benchmark::DoNotOptimize(len);
        const void* hit = memchr(text, '\x01', len);   /* a byte no page holds */
        benchmark::DoNotOptimize(hit);
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)page->text.size());
}

static void Register(const std::string& name, const BenchPage* page)
{
    benchmark::RegisterBenchmark(("scan/" + name).c_str(), ScanPage, page)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("floor/" + name).c_str(), ReadFloor, page)->Unit(benchmark::kMicrosecond);
}

int main(int argc, char** argv)
{
    static const struct { size_t bytes; const char* name; } sizes[] = {
        { 64 * 1024, "64KiB" }, { 1024 * 1024, "1MiB" }, { 4 * 1024 * 1024, "4MiB" },
    };
    std::vector<BenchPage*> pages;

    benchmark::Initialize(&argc, argv);
    pages.push_back(new BenchPage(RealisticPage()));
    Register("realistic/" + std::to_string(pages.back()->text.size() / 1000) + "KB", pages.back());
    for (int c = 0; c < HOSTILE_CASE_COUNT; c++)
        for (const auto& s : sizes) {
            pages.push_back(new BenchPage(HostilePage((HostileCase)c, s.bytes)));
            Register(std::string(HostileName((HostileCase)c)) + "/" + s.name, pages.back());
        }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (BenchPage* p : pages)
        delete p;
    return 0;
}
