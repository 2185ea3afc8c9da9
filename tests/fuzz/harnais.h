#pragma once

// The fuzz harnesses: each takes one input and checks properties of what the program makes of
// it, not only that nothing crashes. Built with libFuzzer (one program each, under the CMake
// option TIROLAN_FUZZ), and replayed over their committed corpora by tst_corpus_fuzz in the
// ordinary build, so that an input that once failed keeps being tried.

#include <QString>

#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace tirolan::fuzz {

// A property that does not hold. Under libFuzzer it aborts, so that the input is kept as a
// crash; in the replay it is reported as the test's failure.
struct ProprieteFausse : std::logic_error {
    using std::logic_error::logic_error;
};
[[noreturn]] void Echec(const char *propriete);
#define TIROLAN_EXIGE(condition)                                                                                       \
    do {                                                                                                               \
        if (!(condition))                                                                                              \
            ::tirolan::fuzz::Echec(#condition);                                                                        \
    } while (false)

int Scanner(const std::uint8_t *octets, std::size_t taille);
int ImportEleves(const std::uint8_t *octets, std::size_t taille);
int ImportSts(const std::uint8_t *octets, std::size_t taille);
int Configuration(const std::uint8_t *octets, std::size_t taille);
int TableDesCodes(const std::uint8_t *octets, std::size_t taille);
int FichiersTexte(const std::uint8_t *octets, std::size_t taille);
int ImportArchive(const std::uint8_t *octets, std::size_t taille);
int Comptes(const std::uint8_t *octets, std::size_t taille);

// A folder of the process's own, made on first use, for the files a harness must write.
QString DossierDeTravail();

} // namespace tirolan::fuzz

// Each harness file ends with TIROLAN_HARNAIS(Name): under libFuzzer it becomes the entry point.
#ifdef TIROLAN_FUZZ_LIBFUZZER
#define TIROLAN_HARNAIS(nom)                                                                                           \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *octets, std::size_t taille)                              \
    {                                                                                                                  \
        return ::tirolan::fuzz::nom(octets, taille);                                                                   \
    }
#else
#define TIROLAN_HARNAIS(nom)
#endif
