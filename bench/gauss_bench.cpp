// SPDX-License-Identifier: MIT
// Time of one forward elimination, and of gauss with its displays.
//
// The elimination is the column steps gauss takes (gaussline for every
// column) without the display after each one, which at large n would
// dominate by far. Every iteration first restores the matrix from a copy
// made outside the timed loop: O(n^2) against the elimination's O(n^3).

#include "matice.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Strictly diagonally dominant, so every column has a pivot and none is tiny.
std::vector<double> well_conditioned(int n)
{
    std::mt19937_64 generator(12345);
    std::uniform_real_distribution<double> entry(-1.0, 1.0);
    std::vector<double> block(static_cast<std::size_t>(n) * n);
    for (int r = 0; r < n; r++) {
        for (int c = 0; c < n; c++)
            block[r * n + c] = entry(generator);
        block[r * n + r] += n;
    }
    return block;
}

Matice copy_of(const std::vector<double>& block)
{
    Matice holder(static_cast<double*>(std::malloc(block.size() * sizeof(double))), std::free);
    std::copy(block.begin(), block.end(), holder.get());
    return holder;
}

// Divisions, multiplications and subtractions of one full elimination.
double operations(int n)
{
    double count = 0;
    for (int k = 0; k < n; k++)
        count += (n - k) + 2.0 * (n - k - 1) * (n - k);
    return count;
}

void Elimination(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::vector<double> original = well_conditioned(n);
    Matice block = copy_of(original);
    for (auto _ : state) {
        std::copy(original.begin(), original.end(), block.get());
        for (int k = 0; k < n; k++)
            if (gaussline(block, n, k) != 0)
                state.SkipWithError("a column without pivot");
        benchmark::DoNotOptimize(block.get());
        benchmark::ClobberMemory();
    }
    state.counters["FLOPS"] = benchmark::Counter(operations(n), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(Elimination)->Arg(3)->Arg(4)->Arg(5)->Arg(6)->Arg(64)->Arg(256)->Arg(512)->Unit(benchmark::kMicrosecond);

// gauss as the programs run it: a display after every column, written to
// gaused.txt in a scratch directory.
void GaussWithDisplays(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::vector<double> original = well_conditioned(n);
    Matice block = copy_of(original);
    // The displays' console text goes to /dev/null, the report stays.
    std::fflush(stdout);
    const int report = dup(STDOUT_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    for (auto _ : state) {
        std::copy(original.begin(), original.end(), block.get());
        if (gauss(block, n) != 0)
            state.SkipWithError("a column without pivot");
    }
    std::fflush(stdout);
    dup2(report, STDOUT_FILENO);
    close(null);
    close(report);
}
BENCHMARK(GaussWithDisplays)->Arg(3)->Arg(4)->Arg(5)->Arg(6)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    char directory[] = "/tmp/gauss_bench.XXXXXX";
    if (mkdtemp(directory) == nullptr || chdir(directory) != 0)
        return 1;
    // Where the library itself was built with its checks on, as Debian
    // builds it, it warns below that it "was built as DEBUG"; that concerns
    // its own bookkeeping, and the code timed is this build's.
    benchmark::AddCustomContext("note",
        "a warning that the library was built as DEBUG is about the library's own "
        "build; the code timed is this build's");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::remove("gaused.txt");
    return chdir("/") == 0 && rmdir(directory) == 0 ? 0 : 1;
}
