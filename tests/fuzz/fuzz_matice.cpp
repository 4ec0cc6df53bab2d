// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the real loader as gaus.txt, then runs the real
// elimination and printer, and checks what must hold for every input.

#include "matice.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Aborting, instead of returning a failure, makes the fuzzer count the input as a crash and keep
// it. The text goes to stderr because LLVMFuzzerInitialize sends stdout to /dev/null.
void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}

// A comparison with 0.0 would accept -0.0 too; only +0.0 has every bit clear.
bool is_positive_zero(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits == 0;
}

void write_input(const std::uint8_t* data, std::size_t size)
{
    std::FILE* file = std::fopen("gaus.txt", "wb");
    require(file != nullptr, "gaus.txt can be created");
    require(std::fwrite(data, 1, size, file) == size, "gaus.txt can be written");
    require(std::fclose(file) == 0, "gaus.txt can be closed");
}

std::string read_output()
{
    std::string text;
    std::FILE* file = std::fopen("gaused.txt", "rb");
    require(file != nullptr, "gaused.txt exists after a display");
    char chunk[4096];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
        text.append(chunk, got);
    std::fclose(file);
    return text;
}

std::string expected_output(const double* block, int n)
{
    std::string text;
    // The longest line is that of the largest negative double: a sign, 309 digits, the point, six
    // decimals and the newline, 318 characters, so 512 never cuts one short.
    std::vector<char> line(512);
    for (int i = 0; i < n * n; i++) {
        std::snprintf(line.data(), line.size(), "%f\n", block[i]);
        text += line.data();
    }
    return text;
}

// A finite nonzero pivot divided by itself is exactly 1, and f - f * 1 is +0.0. Overflow or a NaN
// in the input breaks both, so a block with any entry that is not finite is not judged.
void check_finished(const double* block, int n)
{
    for (int i = 0; i < n * n; i++)
        if (!std::isfinite(block[i]))
            return;
    for (int r = 0; r < n; r++) {
        require(block[r * n + r] == 1.0, "diagonal is exactly 1");
        for (int c = 0; c < r; c++)
            require(is_positive_zero(block[r * n + c]), "below the diagonal is exactly +0.0");
    }
}

// The target works in a directory of its own under TMPDIR (or /tmp),
// removed when the run ends.
std::string directory;

void remove_directory()
{
    std::remove((directory + "/gaus.txt").c_str());
    std::remove((directory + "/gaused.txt").c_str());
    std::remove(directory.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* temporary = std::getenv("TMPDIR");
    directory = std::string(temporary != nullptr && *temporary != '\0' ? temporary : "/tmp") + "/fuzz_matice.XXXXXX";
    // mkdtemp writes the final name into the string itself, so remove_directory later finds the
    // real path in it.
    if (mkdtemp(directory.data()) == nullptr || chdir(directory.c_str()) != 0 || std::atexit(remove_directory) != 0)
        std::abort();
    if (std::freopen("/dev/null", "w", stdout) == nullptr)
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    write_input(data, size);
    // Without this, a display left by the previous input could pass for one of this input's.
    std::remove("gaused.txt");
    Matice block(nullptr, std::free);
    const int n = nacteni_matice(block);
    require(n == VELIKOST_MATICE && block != nullptr, "the loader returns the size and a block");
    // gauss displays nothing when the first column has no pivot; this display makes sure
    // gaused.txt exists even then.
    tiskmatice(block.get(), n, n);
    const int status = gauss(block, n);
    require(status == 0 || status == -1, "status is 0 or -1");
    if (status == 0)
        check_finished(block.get(), n);
    // Whatever happened, the last display showed the block as it is now.
    require(read_output() == expected_output(block.get(), n), "gaused.txt holds the block in %f form");
    return 0;
}
