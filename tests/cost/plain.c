/* SPDX-License-Identifier: MIT */
/* The yardstick of the cost check: the same run as a matice program, written
 * as the plainest C program would write it, without the start-up guards.
 * It must print the same bytes; cost.sh compares them. Its texts are the
 * programs' own. */
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>

#include "../../src/zpravy.h"

static void print(const double* a, int n)
{
    FILE* f = fopen("gaused.txt", "w");
    if (f == NULL) {
        fputs(CHYBA_OTEVRENI, stdout);
        return;
    }
    for (int i = 0; i < n; i++) {
        for (int j = 0; j < n; j++) {
            printf("%7.2f ", a[i * n + j]);
            fprintf(f, "%f\n", a[i * n + j]);
        }
        fputs("\n", stdout);
    }
    fputs("\n", stdout);
    if (fclose(f) != 0)
        fputs(CHYBA_UZAVRENI, stdout);
}

static int eliminate(double* a, int n)
{
    for (int k = 0; k < n; k++) {
        int r = k;
        while (r < n && a[r * n + k] == 0.0)
            r++;
        if (r == n)
            return -1;
        for (int j = k; j < n; j++) {
            double t = a[k * n + j];
            a[k * n + j] = a[r * n + j];
            a[r * n + j] = t;
        }
        double p = a[k * n + k];
        for (int j = k; j < n; j++)
            a[k * n + j] = a[k * n + j] / p;
        for (int i = k + 1; i < n; i++) {
            double f = a[i * n + k];
            for (int j = k; j < n; j++)
                a[i * n + j] = a[i * n + j] - f * a[k * n + j];
        }
        print(a, n);
    }
    return 0;
}

int main(void)
{
    const int n = VELIKOST_MATICE;
    FILE* f = fopen("gaus.txt", "r");
    if (f == NULL) {
        fputs(CHYBA_OTEVRENI, stdout);
        fputs(SPATNA_VELIKOST, stdout);
        return 0;
    }
    printf(VELIKOST, n);
    double* a = calloc((size_t)n * n, sizeof *a);
    if (a == NULL) {
        fputs(CHYBA_ALOKACE, stdout);
        fputs(SPATNA_VELIKOST, stdout);
        return 0;
    }
    fputs(NACTENA, stdout);
    for (int i = 0; i < n * n; i++) {
        errno = 0;
        if (fscanf(f, "%lf", &a[i]) != 1)
            break;
    }
    /* A number too long for the memory left to read it in. */
    const int out_of_memory = errno == ENOMEM;
    fclose(f);
    if (out_of_memory) {
        fputs(CHYBA_OTEVRENI, stdout);
        fputs(SPATNA_VELIKOST, stdout);
        free(a);
        return 0;
    }
    print(a, n);
    fputs(ELIMINACE, stdout);
    if (eliminate(a, n) != 0)
        fputs("\n", stdout);
    else
        print(a, n);
    free(a);
    return 0;
}
