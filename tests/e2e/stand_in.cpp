// SPDX-License-Identifier: MIT
// A stand-in for a program, right or wrong in one way that the end-to-end
// harness, one of its helpers or a sanitizer must judge. Right, it prints
// "Velikost matice: 1" and leaves gaused.txt holding "1.000000"; the
// argument names what it does instead. A write to standard output that
// fails ends it with status 2, as the condition a helper makes may do.
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

namespace {

const char* const KONZOLE = "Velikost matice: 1\n";
const char* const SOUBOR = "1.000000\n";

void na_konzoli(const char* text)
{
    std::fputs(text, stdout);
    if (std::fflush(stdout) != 0)
        std::exit(2);
}

std::FILE* otevri(const char* jmeno, const char* mod)
{
    std::FILE* f = std::fopen(jmeno, mod);
    if (f == nullptr)
        std::exit(2);
    return f;
}

void do_souboru(const char* text)
{
    std::FILE* f = otevri("gaused.txt", "w");
    std::fputs(text, f);
    std::fclose(f);
}

// Dies of the signal whatever the parent left it set to.
void zemri(int signal)
{
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// The ways of being wrong that end the run before the usual output.
bool jinak(const char* jak)
{
    if (std::strcmp(jak, "gaused_on_stderr") == 0) {
        // gaused.txt gets descriptor 2, where a message would go into it.
        std::fclose(stderr);
        na_konzoli(KONZOLE);
        do_souboru(SOUBOR);
        return true;
    }
    if (std::strcmp(jak, "gaused_left_open") == 0) {
        na_konzoli(KONZOLE);
        std::FILE* f = otevri("gaused.txt", "w");
        std::fputs(SOUBOR, f);
        std::fflush(f);
        std::_Exit(0);  // no close of any descriptor
    }
    if (std::strcmp(jak, "two_files_at_once") == 0) {
        std::FILE* prvni = otevri("gaused.txt", "w");
        std::FILE* druhy = std::fopen("druhy.txt", "w");
        if (druhy == nullptr) {
            // Closed first, so that a sanitizer has a descriptor at exit.
            std::fclose(prvni);
            std::exit(2);
        }
        na_konzoli(KONZOLE);
        std::fputs(SOUBOR, prvni);
        std::fclose(druhy);
        std::fclose(prvni);
        return true;
    }
    if (std::strcmp(jak, "relies_on_full_buffering") == 0) {
        // Fully buffered, the line comes out at exit, after the "x".
        std::fputs(KONZOLE, stdout);
        if (write(STDOUT_FILENO, "x\n", 2) != 2)
            std::exit(2);
        do_souboru(SOUBOR);
        return true;
    }
    return false;
}

// The ways of being wrong after the usual output.
void potom(const char* jak)
{
    if (std::strcmp(jak, "stderr") == 0)
        std::fputs("x\n", stderr);
    if (std::strcmp(jak, "status") == 0)
        std::exit(3);
    if (std::strcmp(jak, "status_77") == 0)
        std::exit(77);
    if (std::strcmp(jak, "sigpipe") == 0)
        zemri(SIGPIPE);
    if (std::strcmp(jak, "sigxfsz") == 0)
        zemri(SIGXFSZ);
    if (std::strcmp(jak, "reads_input_to_end") == 0) {
        std::FILE* f = otevri("gaus.txt", "r");
        while (std::fgetc(f) != EOF) { }
        std::fclose(f);
    }
    if (std::strcmp(jak, "buffers_input") == 0) {
        // The whole input in memory, in a buffer that doubles as it fills.
        std::FILE* f = otevri("gaus.txt", "r");
        std::size_t delka = 0, misto = 0;
        char* buffer = nullptr;
        for (int znak; (znak = std::fgetc(f)) != EOF; buffer[delka++] = static_cast<char>(znak)) {
            if (delka == misto) {
                misto = misto == 0 ? 64 : misto * 2;
                char* vetsi = static_cast<char*>(std::realloc(buffer, misto));
                if (vetsi == nullptr)
                    std::exit(2);
                buffer = vetsi;
            }
        }
        std::free(buffer);
        std::fclose(f);
    }
    if (std::strcmp(jak, "appends_to_input") == 0)
        std::fclose(otevri("gaus.txt", "a"));
    if (std::strcmp(jak, "uninitialised") == 0) {
        // Memory that malloc gave and nothing wrote decides a branch, read
        // through a volatile pointer, so that no compiler leaves it out.
        auto* blok = static_cast<double*>(std::malloc(sizeof(double)));
        double* volatile hodnota = blok;
        if (*hodnota == 1.5)
            std::fflush(stdout);
        std::free(blok);
    }
    if (std::strcmp(jak, "leak") == 0) {
        void* volatile blok = std::malloc(16);
        blok = nullptr;
        (void)blok;
    }
    if (std::strcmp(jak, "past_its_block") == 0) {
        auto* blok = static_cast<double*>(std::malloc(2 * sizeof(double)));
        double* volatile konec = blok + 2;
        volatile double za = *konec;
        (void)za;
        std::free(blok);
    }
    if (std::strcmp(jak, "signed_overflow") == 0) {
        volatile int nejvetsi = INT_MAX;
        volatile int vysledek = nejvetsi + 1;
        (void)vysledek;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const char* jak = argc > 1 ? argv[1] : "right";
    if (jinak(jak))
        return 0;
    const char* konzole = KONZOLE;
    const char* soubor = SOUBOR;
    if (std::strcmp(jak, "stdout_byte") == 0)
        konzole = "Velikost matice: 2\n";
    if (std::strcmp(jak, "silent") == 0)
        konzole = "";
    if (std::strcmp(jak, "gaused_byte") == 0)
        soubor = "1.000001\n";
    na_konzoli(konzole);
    if (std::strcmp(jak, "no_gaused") != 0)
        do_souboru(soubor);
    potom(jak);
    return 0;
}
