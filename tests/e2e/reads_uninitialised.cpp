// SPDX-License-Identifier: MIT
// Prints a value from a block that malloc gave and nothing wrote, as the
// programs would if their block were not zeroed. The pointer is volatile, so
// no compiler knows what it reads and none leaves the read out.
#include <cstdio>
#include <cstdlib>

int main()
{
    auto* block = static_cast<double*>(std::malloc(sizeof(double)));
    if (block == nullptr)
        return 1;
    double* volatile entry = block;
    std::printf("%f\n", *entry);
    std::free(block);
    return 0;
}
