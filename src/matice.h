// SPDX-License-Identifier: MIT
#ifndef MATICE_H
#define MATICE_H

#include <vector>

// The matrix holder: one square n x n block of doubles, row-major,
// entry (r, c) at index r * n + c.
int nacteni_matice(std::vector<double>& matice);
void tiskmatice(const double* matice, int radky, int sloupce);
int gauss(std::vector<double>& matice, int n);
int gaussline(std::vector<double>& matice, int n, int k);
int vymenarad(std::vector<double>& matice, int n, int k);

#endif
