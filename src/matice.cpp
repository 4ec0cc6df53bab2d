// SPDX-License-Identifier: MIT
// Gaussian forward elimination of a square matrix read from "gaus.txt".
// The size is fixed at build time by VELIKOST_MATICE and MAX_VELIKOST.

#include "matice.h"
#include "zpravy.h"

#include <cerrno>
#include <cfloat>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

#ifndef VELIKOST_MATICE
#error "build with -DVELIKOST_MATICE=<size>"
#endif
#ifndef MAX_VELIKOST
#error "build with -DMAX_VELIKOST=<largest accepted size>"
#endif
// Every entry is rounded to binary64 after every operation, or the same input
// prints different digits on different processors.
#if FLT_EVAL_METHOD != 0
#error "double arithmetic keeps wider intermediates: on 32-bit x86 build with -msse2 -mfpmath=sse"
#endif

static const char VSTUP[] = "gaus.txt";
static const char VYSTUP[] = "gaused.txt";

#ifndef MATICE_BEZ_MAIN
static void obsad_standardni_deskriptory();

int main()
{
    obsad_standardni_deskriptory();
    // A reader that goes away or a file-size limit makes a write fail like
    // any other, instead of killing the run in the middle of gaused.txt.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    Matice matice(nullptr, std::free);
    const int n = nacteni_matice(matice);
    if (n == 0) {
        std::fputs(SPATNA_VELIKOST, stdout);
        return 0;
    }
    tiskmatice(matice.get(), n, n);
    std::fputs(ELIMINACE, stdout);
    if (gauss(matice, n) != 0)
        std::fputs("\n", stdout);
    else
        tiskmatice(matice.get(), n, n);
    return 0;
}

// Flags known when compiling leave a fortified C library one function less
// to look up at start.
static int otevri_nahradu(int deskriptor)
{
    return deskriptor == 0 ? open("/dev/null", O_RDONLY) : open("/dev/null", O_WRONLY);
}

// A closed standard descriptor would be handed to the next file opened, and
// the console text would then be written into gaused.txt. Where /dev/null
// cannot be opened, a descriptor that can neither read nor write holds the
// place. Each open takes the lowest free descriptor, the one just found closed.
static void obsad_standardni_deskriptory()
{
    for (int deskriptor = 0; deskriptor <= 2; deskriptor++)
        if (fcntl(deskriptor, F_GETFD) == -1 && otevri_nahradu(deskriptor) == -1)
            open("/", O_PATH);
}
#endif

// A file that opens but cannot be read (a directory, an I/O error) shows at
// the first read; it is then treated as one that cannot be opened. That read
// skips only the blanks that "%lf" skips anyway.
static std::FILE* otevri_vstup()
{
    std::FILE* soubor = std::fopen(VSTUP, "r");
    if (soubor == nullptr)
        return nullptr;
    [[maybe_unused]] const int prevedeno = std::fscanf(soubor, " ");
    if (std::ferror(soubor) != 0) {
        std::fclose(soubor);
        return nullptr;
    }
    return soubor;
}

// Zeroed, so an entry the file does not supply has a defined value.
static double* novy_blok(int n)
{
    const std::size_t strana = static_cast<std::size_t>(n);
    // calloc refuses a byte count that does not fit in a size_t or in
    // memory, but the entry count n * n must fit in a size_t first.
    if (strana > SIZE_MAX / strana)
        return nullptr;
    return static_cast<double*>(std::calloc(strana * strana, sizeof(double)));
}

// The conversions are not examined: a failed one leaves its entry at zero
// and does not stop the later ones, which go on from wherever it left the
// file. Only a read that fails counts: an I/O error, or a number too long
// for the memory left, which glibc reports through errno alone, leaving the
// stream's error flag clear and the rest of its digits to be read as
// further entries. (The result is kept in a variable because fortified C
// libraries insist that it be used.)
static bool precti_cisla(std::FILE* soubor, double* hodnoty, std::size_t pocet)
{
    for (std::size_t i = 0; i < pocet; i++) {
        errno = 0;
        [[maybe_unused]] const int prevedeno = std::fscanf(soubor, "%lf", &hodnoty[i]);
        if (errno == ENOMEM)
            return false;
    }
    return std::ferror(soubor) == 0;
}

// The size line, the new block and the numbers of an open gaus.txt.
static int nacti(std::FILE* soubor, Matice& matice)
{
    std::printf(VELIKOST, VELIKOST_MATICE);
    const int n = VELIKOST_MATICE;
    if (n <= 0 || n > MAX_VELIKOST)
        return 0;
    Matice blok(novy_blok(n), std::free);
    if (blok == nullptr) {
        std::fputs(CHYBA_ALOKACE, stdout);
        return 0;
    }
    std::fputs(NACTENA, stdout);
    // A read that fails leaves entries that are not the file's: no matrix.
    if (!precti_cisla(soubor, blok.get(), static_cast<std::size_t>(n) * n)) {
        std::fputs(CHYBA_OTEVRENI, stdout);
        return 0;
    }
    matice.swap(blok);
    return n;
}

int nacteni_matice(Matice& matice)
{
    std::FILE* soubor = otevri_vstup();
    if (soubor == nullptr) {
        std::fputs(CHYBA_OTEVRENI, stdout);
        return 0;
    }
    const int n = nacti(soubor, matice);
    std::fclose(soubor);
    return n;
}

void tiskmatice(const double* matice, int radky, int sloupce)
{
    std::FILE* soubor = std::fopen(VYSTUP, "w");
    if (soubor == nullptr) {
        std::fputs(CHYBA_OTEVRENI, stdout);
        return;
    }
    for (int i = 0; i < radky; i++) {
        for (int j = 0; j < sloupce; j++) {
            const double hodnota = matice[i * sloupce + j];
            std::printf("%7.2f ", hodnota);
            std::fprintf(soubor, "%f\n", hodnota);
        }
        std::fputs("\n", stdout);
    }
    std::fputs("\n", stdout);
    // A write that failed earlier may have been dropped from the buffer,
    // so fclose alone would not always tell that the file is incomplete.
    const bool zapis_selhal = std::ferror(soubor) != 0;
    if (std::fclose(soubor) != 0 || zapis_selhal)
        std::fputs(CHYBA_UZAVRENI, stdout);
}

int gauss(Matice& matice, int n)
{
    for (int k = 0; k < n; k++) {
        if (gaussline(matice, n, k) != 0)
            return -1;
        tiskmatice(matice.get(), n, n);
    }
    return 0;
}

int gaussline(Matice& matice, int n, int k)
{
    if (vymenarad(matice, n, k) != 0)
        return -1;
    double* blok = matice.get();
    double* radek = &blok[k * n];
    // The pivot and each factor are read once, before their row changes.
    const double pivot = radek[k];
    for (int j = k; j < n; j++)
        radek[j] = radek[j] / pivot;
    for (int i = k + 1; i < n; i++) {
        double* nizsi = &blok[i * n];
        const double faktor = nizsi[k];
        for (int j = k; j < n; j++)
            nizsi[j] = nizsi[j] - faktor * radek[j];
    }
    return 0;
}

// The holder is not changed, but the block it owns is.
// cppcheck-suppress constParameterReference
int vymenarad(Matice& matice, int n, int k)
{
    double* blok = matice.get();
    int r = k;
    // Exact comparison: -0.0 counts as zero, a NaN counts as a pivot.
    while (r < n && blok[r * n + k] == 0.0)
        r++;
    if (r == n)
        return -1;
    if (r == k)
        return 0;
    // Left of column k both rows are already zero.
    for (int j = k; j < n; j++) {
        const double docasna = blok[k * n + j];
        blok[k * n + j] = blok[r * n + j];
        blok[r * n + j] = docasna;
    }
    return 0;
}
