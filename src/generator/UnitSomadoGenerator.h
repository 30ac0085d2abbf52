// New puzzles, and the table of digit combinations that the hints share with the generator.
// Failures are reported by no board, never by an exception. The generator's own steps and
// working types are in GeradorInterno.h, for the generator, its tests and its benchmarks.
#pragma once

#include "generator/Aleatorio.h"
#include "model/UnitSomado.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

// ---- Generation -----------------------------------------------------------------------

// A finished puzzle of the given size whose graded level is ANivel, or none when 30
// candidates or the budget (ATempoLimiteMs > 0) ran out. Its attempts run on the cores the
// process's other generations leave idle; the puzzle depends only on the seed, drawn from the
// process-wide stream, so only the interface thread may call it.
std::unique_ptr<TSomadoBoard> GerarPuzzle(TTamanhoTabuleiro ATamanho, TNivelDificuldade ANivel,
                                          int64_t ATempoLimiteMs);
// The same with the seed drawn from AAleatorio (left advanced past that one draw), giving up
// when AParar is set from another thread: what a worker thread calls, each with its own
// stream. The same stream gives the same puzzle however many cores take part.
std::unique_ptr<TSomadoBoard> GerarPuzzleComAleatorio(TTamanhoTabuleiro ATamanho,
                                                      TNivelDificuldade ANivel,
                                                      int64_t ATempoLimiteMs,
                                                      TAleatorio& AAleatorio,
                                                      const std::atomic<bool>& AParar);

// Fills the board's run lists from its cells, with the layout's own extraction and the sums
// its clues give: what a board read from a file lacks. False when the cells break the run rules
// (a stretch longer than 9 cells, a white cell in no run); the runs of 2 to 9 cells are filled
// even then.
bool PreencherRuns(TSomadoBoard& ABoard);

// Whether the reasoning of level ANivel finishes the board from its clues alone (its digits
// are not read): the combination rule for Fácil and Médio, with the position rule as well for
// Difícil and Muito Difícil, applied until no run narrows anything, leave every white cell one
// digit. False when they stop short, or find the clues contradict each other.
bool NivelResolve(const TSomadoBoard& ABoard, TNivelDificuldade ANivel);

// The levels known to generate reliably for a size.
std::vector<TNivelDificuldade> NiveisSeguros(TTamanhoTabuleiro ATamanho);

// ---- Table of digit combinations --------------------------------------------------------

// A set of digits: bit d stands for digit d (1..9); bit 0 and bits 10..15 are always clear.
using TConjuntoDigitos = uint16_t;

inline constexpr int32_t CMaxComprimento = 9;
inline constexpr int32_t CMaxSoma = 45;

// Every set of L distinct digits adding up to S, for L in 1..9 and S in 0..45, each list in
// increasing order of the set's word. Built at compile time, read-only ever after.
struct TTabelaCombinacoes {
    std::array<TConjuntoDigitos, 511> Conjuntos{};
    // Start of each (L, S) list in Conjuntos and its length.
    std::array<std::array<int16_t, CMaxSoma + 1>, CMaxComprimento + 1> Inicio{};
    std::array<std::array<int16_t, CMaxSoma + 1>, CMaxComprimento + 1> Quantidade{};
};

inline constexpr TTabelaCombinacoes TabelaCombinacoes = [] {
    TTabelaCombinacoes t;
    auto digitosESoma = [](int m, int& digitos, int& soma) {
        digitos = soma = 0;
        for (int d = 1; d <= 9; ++d)
            if (m & (1 << (d - 1))) {
                ++digitos;
                soma += d;
            }
    };
    for (int m = 1; m <= 511; ++m) {
        int digitos = 0, soma = 0;
        digitosESoma(m, digitos, soma);
        ++t.Quantidade[digitos][soma];
    }
    int16_t proximo = 0;
    for (int L = 0; L <= CMaxComprimento; ++L)
        for (int S = 0; S <= CMaxSoma; ++S) {
            t.Inicio[L][S] = proximo;
            proximo = static_cast<int16_t>(proximo + t.Quantidade[L][S]);
        }
    std::array<std::array<int16_t, CMaxSoma + 1>, CMaxComprimento + 1> preenchidos{};
    for (int m = 1; m <= 511; ++m) {
        int digitos = 0, soma = 0;
        digitosESoma(m, digitos, soma);
        t.Conjuntos[t.Inicio[digitos][soma] + preenchidos[digitos][soma]++] =
            static_cast<TConjuntoDigitos>(m * 2);
    }
    return t;
}();

inline int32_t ContarCombinacoes(int32_t L, int32_t S) {
    if (L < 1 || L > CMaxComprimento || S < 0 || S > CMaxSoma) return 0;
    return TabelaCombinacoes.Quantidade[L][S];
}

// The combinations of (L, S); empty outside the table.
inline std::span<const TConjuntoDigitos> Combinacoes(int32_t L, int32_t S) {
    if (L < 1 || L > CMaxComprimento || S < 0 || S > CMaxSoma) return {};
    return std::span(TabelaCombinacoes.Conjuntos)
        .subspan(static_cast<size_t>(TabelaCombinacoes.Inicio[L][S]),
                 static_cast<size_t>(TabelaCombinacoes.Quantidade[L][S]));
}

// ---- Solving ----------------------------------------------------------------------------

enum class TSolucoes : uint8_t { Nenhuma, Uma, Varias, Indecidido };
struct TResolucao {
    TSolucoes Solucoes = TSolucoes::Indecidido;
    // Uma, Varias: a solution, one digit per cell row by row (0 outside white cells).
    // Indecidido: the first solution when the search found one before its limit, else empty.
    std::vector<int8_t> Primeira;
    // Varias: a second solution, differing from the first in at least one cell.
    std::vector<int8_t> Segunda;
    // Search nodes visited (for benchmarks).
    int64_t Nos = 0;
};
// How many ways the board's white cells can be filled so that every run (a stretch of 2 to 9 white
// cells, read from the cells; its clue is the black cell before it: RightSum for across, DownSum
// for down) holds distinct digits adding up to its clue — none, exactly one, or more — counting up
// to two. A run whose clue is 0 only needs distinct digits; a white stretch of 1 cell only needs a
// digit 1..9; a stretch longer than 9 cells has no solution. ADominios, when not empty, has one set
// per cell row by row (bit d = digit d may go there; 0 for non-white cells is ignored) and
// restricts each white cell to its set: this is how a caller fixes digits or asks "and if this cell
// were 7?". Cell Value/Solution are ignored. Indecidido only when ALimiteNos (> 0) nodes were spent
// first.
//
// As the board's own run lists do: only a clue cell (ctClue) gives a clue; a run after a plain
// black cell or the board's edge has clue 0. A board without white cells has one solution, the
// empty filling: Primeira is all zeros. ADominios of another length than Size() × Size() is a
// caller's mistake that decides nothing: Indecidido with no node visited. Each call allocates its
// working space once; the search itself allocates nothing, apart from a new depth's sets the first
// time the search reaches it.
TResolucao Resolver(const TSomadoBoard& ABoard, std::span<const TConjuntoDigitos> ADominios = {},
                    int64_t ALimiteNos = 0);
