// SPDX-License-Identifier: MIT
#ifndef MATICE_H
#define MATICE_H

#include <cstdlib>
#include <memory>

// The matrix holder: owns one square n x n block of doubles taken from the
// C heap, row-major, entry (r, c) at index r * n + c. Empty, it holds
// nullptr: Matice matice(nullptr, std::free). The block is indexed through
// get(), never with the holder's operator[]: a checking standard library
// (_GLIBCXX_ASSERTIONS, -fhardened, libc++'s hardening) tests the pointer
// there by calling into the C++ runtime, which the programs do not load.
// Where the block is indexed it is never null.
using Matice = std::unique_ptr<double[], void (*)(void*)>;

int nacteni_matice(Matice& matice);
void tiskmatice(const double* matice, int radky, int sloupce);
int gauss(Matice& matice, int n);
int gaussline(Matice& matice, int n, int k);
int vymenarad(Matice& matice, int n, int k);

#endif
