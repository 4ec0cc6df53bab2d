// SPDX-License-Identifier: MIT
// Gaussian forward elimination of a square matrix read from "gaus.txt".
// The size is fixed at build time by VELIKOST_MATICE and MAX_VELIKOST.

#include "matice.h"

#include <cfloat>
#include <csignal>
#include <cstdio>
#include <utility>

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

// Every text the programs write, apart from the matrices.
static const char VELIKOST[] = "Velikost matice: %d\n";
static const char NACTENA[] = "Nactena matice:\n";
static const char CHYBA_OTEVRENI[] = "Chyba pri otevreni souboru \n";
static const char CHYBA_UZAVRENI[] = "\nChyba pri uzavreni souboru";
#ifndef MATICE_BEZ_MAIN
static const char ELIMINACE[] = "Eliminace...\n";
static const char SPATNA_VELIKOST[] = "Spatna velikost, konec...\n";

static void obsad_standardni_deskriptory();

int main()
{
    obsad_standardni_deskriptory();
    // A reader that goes away or a file-size limit makes a write fail like
    // any other, instead of killing the run in the middle of gaused.txt.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    std::vector<double> matice;
    const int n = nacteni_matice(matice);
    if (n == 0) {
        std::fputs(SPATNA_VELIKOST, stdout);
        return 0;
    }
    tiskmatice(matice.data(), n, n);
    std::fputs(ELIMINACE, stdout);
    if (gauss(matice, n) != 0)
        std::fputs("\n", stdout);
    else
        tiskmatice(matice.data(), n, n);
    return 0;
}

// A closed standard descriptor would be handed to the next file opened, and
// the console text would then be written into gaused.txt. Where /dev/null
// cannot be opened, a descriptor that can neither read nor write holds the
// place. Each open takes the lowest free descriptor, the one just found closed.
static void obsad_standardni_deskriptory()
{
    for (int deskriptor = 0; deskriptor <= 2; deskriptor++)
        if (fcntl(deskriptor, F_GETFD) == -1 && open("/dev/null", deskriptor == 0 ? O_RDONLY : O_WRONLY) == -1)
            open("/", O_PATH);
}
#endif

// A file that opens but cannot be read (a directory, an I/O error) shows at
// the first read; it is then treated as one that cannot be opened.
static std::FILE* otevri_vstup()
{
    std::FILE* soubor = std::fopen(VSTUP, "r");
    if (soubor == nullptr)
        return nullptr;
    const int prvni = std::fgetc(soubor);
    if (std::ferror(soubor) != 0) {
        std::fclose(soubor);
        return nullptr;
    }
    std::ungetc(prvni, soubor);
    return soubor;
}

int nacteni_matice(std::vector<double>& matice)
{
    std::FILE* soubor = otevri_vstup();
    if (soubor == nullptr) {
        std::fputs(CHYBA_OTEVRENI, stdout);
        return 0;
    }
    std::printf(VELIKOST, VELIKOST_MATICE);
    if (VELIKOST_MATICE <= 0 || VELIKOST_MATICE > MAX_VELIKOST) {
        std::fclose(soubor);
        return 0;
    }
    const int n = VELIKOST_MATICE;
    // Zeroed, so an entry the file does not supply has a defined value.
    std::vector<double> blok(static_cast<std::size_t>(n) * n, 0.0);
    std::fputs(NACTENA, stdout);
    // The conversions are not examined: a failed one leaves its entry at zero
    // and does not stop the later ones, which go on from wherever it left the
    // file. (The result is kept in a variable because fortified C libraries
    // insist that it be used.)
    for (double& hodnota : blok) {
        [[maybe_unused]] const int prevedeno = std::fscanf(soubor, "%lf", &hodnota);
    }
    // A read that fails later leaves entries that are not the file's: no matrix.
    const bool cteni_selhalo = std::ferror(soubor) != 0;
    std::fclose(soubor);
    if (cteni_selhalo) {
        std::fputs(CHYBA_OTEVRENI, stdout);
        return 0;
    }
    matice.swap(blok);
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

int gauss(std::vector<double>& matice, int n)
{
    for (int k = 0; k < n; k++) {
        if (gaussline(matice, n, k) != 0)
            return -1;
        tiskmatice(matice.data(), n, n);
    }
    return 0;
}

int gaussline(std::vector<double>& matice, int n, int k)
{
    if (vymenarad(matice, n, k) != 0)
        return -1;
    double* radek = &matice[k * n];
    // The pivot and each factor are read once, before their row changes.
    const double pivot = radek[k];
    for (int j = k; j < n; j++)
        radek[j] = radek[j] / pivot;
    for (int i = k + 1; i < n; i++) {
        double* nizsi = &matice[i * n];
        const double faktor = nizsi[k];
        for (int j = k; j < n; j++)
            nizsi[j] = nizsi[j] - faktor * radek[j];
    }
    return 0;
}

int vymenarad(std::vector<double>& matice, int n, int k)
{
    int r = k;
    // Exact comparison: -0.0 counts as zero, a NaN counts as a pivot.
    while (r < n && matice[r * n + k] == 0.0)
        r++;
    if (r == n)
        return -1;
    if (r == k)
        return 0;
    // Left of column k both rows are already zero.
    for (int j = k; j < n; j++)
        std::swap(matice[k * n + j], matice[r * n + j]);
    return 0;
}
