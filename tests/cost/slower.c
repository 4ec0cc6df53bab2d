/* SPDX-License-Identifier: MIT */
/* The plain C yardstick with work of its own before main, as many empty
 * rounds of a loop as SLOWER_ROUNDS says: the same run at a higher cost,
 * for the tests of the cost check. */
#include "plain.c"

__attribute__((constructor)) static void slower(void)
{
    const char* rounds = getenv("SLOWER_ROUNDS");
    for (volatile long i = rounds != NULL ? atol(rounds) : 0; i > 0; i--) { }
}
