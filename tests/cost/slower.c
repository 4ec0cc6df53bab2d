/* SPDX-License-Identifier: MIT */
/* The plain C yardstick with work of its own before main, as many empty
 * rounds of a loop as SLOWER_ROUNDS_N says for its size N: the same run at
 * a higher cost, for the tests of the cost check. */
#include "plain.c"

#define TEXT(x) #x
#define ROUNDS_OF(n) "SLOWER_ROUNDS_" TEXT(n)

__attribute__((constructor)) static void slower(void)
{
    const char* rounds = getenv(ROUNDS_OF(VELIKOST_MATICE));
    for (volatile long i = rounds != NULL ? atol(rounds) : 0; i > 0; i--) { }
}
