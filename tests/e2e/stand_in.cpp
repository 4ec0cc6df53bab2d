// SPDX-License-Identifier: MIT
// A stand-in for a program, right or wrong in one way that the end-to-end
// harness must judge. Right, it prints "Velikost matice: 1" and leaves
// gaused.txt holding "1.000000"; the argument names what it does instead.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void vypis(const char* konzole, const char* soubor)
{
    std::fputs(konzole, stdout);
    std::fflush(stdout);
    if (soubor == nullptr)
        return;
    std::FILE* f = std::fopen("gaused.txt", "w");
    if (f == nullptr)
        std::exit(2);
    std::fputs(soubor, f);
    std::fclose(f);
}

// Dies of the signal whatever the parent left it set to.
void zemri(int signal)
{
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace

int main(int argc, char** argv)
{
    const char* jak = argc > 1 ? argv[1] : "right";
    const char* konzole = "Velikost matice: 1\n";
    const char* soubor = "1.000000\n";
    if (std::strcmp(jak, "stdout_byte") == 0)
        konzole = "Velikost matice: 2\n";
    if (std::strcmp(jak, "gaused_byte") == 0)
        soubor = "1.000001\n";
    if (std::strcmp(jak, "no_gaused") == 0)
        soubor = nullptr;
    vypis(konzole, soubor);

    if (std::strcmp(jak, "stderr") == 0)
        std::fputs("x\n", stderr);
    if (std::strcmp(jak, "status") == 0)
        return 3;
    if (std::strcmp(jak, "status_77") == 0)
        return 77;
    if (std::strcmp(jak, "sigpipe") == 0)
        zemri(SIGPIPE);
    if (std::strcmp(jak, "sigxfsz") == 0)
        zemri(SIGXFSZ);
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
    return 0;
}
