// SPDX-License-Identifier: MIT
// A program that uses the C++ runtime: operator new, an exception thrown
// and caught, libstdc++'s own classes.
#include <cstdio>
#include <stdexcept>
#include <vector>

int main(int argc, char**)
{
    std::vector<double> hodnoty(static_cast<std::size_t>(argc));
    try {
        if (argc > 1)
            throw std::runtime_error("argumenty");
    } catch (const std::exception& chyba) {
        std::puts(chyba.what());
    }
    std::printf("%g\n", hodnoty[0]);
    return 0;
}
