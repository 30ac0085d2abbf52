/*
 * Tests the difficulty grading of Somado boards. AvaliarDificuldade builds a record of the
 * fraction of cells settled by combinations, whether they finish the board, and the fraction of
 * totals with a single combination. The level and score are read from that record, and
 * NivelResolve asks whether a level's reasoning finishes a board from its clues alone. Boards come
 * from 2 × 2 blocks with known answers, an all-black board, and puzzles made by the seeded
 * generator at each level.
 */
#include "GrelhaDeTexto.h"
#include "generator/GeradorInterno.h"
#include "generator/UnitSomadoGenerator.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

// The expected values fit two rules. A solved record scores round(100 × (1 − single fraction)), so
// 9/20 gives 55 (easy) and 11/25 gives 56 (medium). An unsolved record scores 200 − 100 × settled
// fraction, so 10/40 gives 175 and 0 gives 200.
TEST(Avaliacao, LevelAndScoreFromTheRecord) {
    using N = TNivelDificuldade;
    const struct {
        const char* nome;
        TAvaliacao avaliacao;
        N nivel;
        int32_t pontuacao;
    } casos[] = {
        {"every total single, solved", {1.0, true, 1.0}, N::ndFacil, 0},
        {"9 of 20 single", {1.0, true, 9.0 / 20}, N::ndFacil, 55},
        {"11 of 25 single", {1.0, true, 11.0 / 25}, N::ndMedio, 56},
        {"1 of 8 single: 87.5 rounds to 88", {1.0, true, 1.0 / 8}, N::ndMedio, 88},
        {"10 of 40 cells by combinations", {10.0 / 40, false, 0.5}, N::ndDificil, 175},
        {"no cell by combinations", {0.0, false, 0.3}, N::ndMuitoDificil, 200},
        {"empty record", {}, N::ndMuitoDificil, 200},
    };
    for (const auto& caso : casos) {
        // The case name is streamed after each check so a failure shows which row broke.
        EXPECT_EQ(NivelDaAvaliacao(caso.avaliacao), caso.nivel) << caso.nome;
        EXPECT_EQ(PontuacaoDaAvaliacao(caso.avaliacao), caso.pontuacao) << caso.nome;
    }
}

TEST(AvaliarDificuldade, MeasuresCombinationReasoning) {
    // 1 2 / 3 1: four single-combination totals, solved by combinations.
    const TAvaliacao facil = AvaliarDificuldade(BlocoDoisPorDois({1, 2, 3, 1}));
    EXPECT_TRUE(facil.ResolvidoCombinacoes);
    EXPECT_DOUBLE_EQ(facil.FracResolvidasCombinacoes, 1.0);
    EXPECT_DOUBLE_EQ(facil.FracRunsCombinacaoUnica, 1.0);
    EXPECT_EQ(NivelDaAvaliacao(facil), TNivelDificuldade::ndFacil);

    // 2 4 / 1 5 has two fillings: nothing settles; one total (3 down) is single.
    const TAvaliacao aberto = AvaliarDificuldade(BlocoDoisPorDois({2, 4, 1, 5}));
    EXPECT_FALSE(aberto.ResolvidoCombinacoes);
    EXPECT_DOUBLE_EQ(aberto.FracResolvidasCombinacoes, 0.0);
    // Of the four totals only 3 down has a single split, 1 + 2; each 6 across splits as 1 + 5 or 2
    // + 4, so 1 of 4 gives 0.25.
    EXPECT_DOUBLE_EQ(aberto.FracRunsCombinacaoUnica, 0.25);
    EXPECT_EQ(PontuacaoDaAvaliacao(aberto), 200);
}

TEST(AvaliarDificuldade, BoardWithoutWhiteCellsGivesTheEmptyRecord) {
    // With no white cells and no totals to count, every field keeps its empty value.
    const TAvaliacao avaliacao = AvaliarDificuldade(TSomadoBoard(6));
    EXPECT_EQ(avaliacao.FracResolvidasCombinacoes, 0.0);
    EXPECT_FALSE(avaliacao.ResolvidoCombinacoes);
    EXPECT_EQ(avaliacao.FracRunsCombinacaoUnica, 0.0);
}

TEST(AvaliarDificuldade, ContradictoryTotalsAreNotSolved) {
    TSomadoBoard board = BlocoDoisPorDois({1, 2, 3, 1});
    board.AtualizarSomaGrupo(false, 1, 17); // 2 + 1 cannot make 17
    const TAvaliacao avaliacao = AvaliarDificuldade(board);
    EXPECT_FALSE(avaliacao.ResolvidoCombinacoes);
}

// The reasoning a level names, from the clues alone: on small blocks whose answer is known,
// and on seeded puzzles of every level, which their own level's reasoning finishes by
// construction and which the combination rule finishes exactly when the grading says so.
TEST(NivelResolve, FinishesWhatTheLevelsReasoningSettles) {
    using N = TNivelDificuldade;
    const N niveis[] = {N::ndFacil, N::ndMedio, N::ndDificil, N::ndMuitoDificil};
    TSomadoBoard contraditorio = BlocoDoisPorDois({1, 2, 3, 1});
    contraditorio.AtualizarSomaGrupo(false, 1, 17);
    const struct {
        const char* nome;
        TSomadoBoard board;
        bool resolve;
    } blocos[] = {
        {"1 2 / 3 1, single totals", BlocoDoisPorDois({1, 2, 3, 1}), true},
        {"2 4 / 1 5, two fillings", BlocoDoisPorDois({2, 4, 1, 5}), false},
        {"contradictory totals", contraditorio, false},
        {"no white cell", TSomadoBoard(6), true},
    };
    // Every level must give the same answer on these blocks: the board with no white cell counts
    // as finished, and the contradictory one never does.
    for (const auto& bloco : blocos)
        for (const N nivel : niveis)
            EXPECT_EQ(NivelResolve(bloco.board, nivel), bloco.resolve)
                << bloco.nome << ", " << NomeNivel(nivel);

    for (const N feito : niveis)
        for (const uint64_t semente : {1u, 2u}) {
            TAleatorio aleatorio(semente);
            // The stop flag is never set, so generation runs to its end.
            const std::atomic<bool> parar{false};
            const auto board =
                GerarPuzzleComAleatorio(TTamanhoTabuleiro::tt9, feito, 0, aleatorio, parar);
            // When generation returns nothing, ASSERT ends the whole test, not just this round.
            ASSERT_NE(board, nullptr);
            const std::string caso =
                std::string(NomeNivel(feito)) + ", seed " + std::to_string(semente);
            EXPECT_TRUE(NivelResolve(*board, feito)) << caso;
            const bool porCombinacoes = AvaliarDificuldade(*board).ResolvidoCombinacoes;
            // On made puzzles, easy and medium reasoning finish exactly what the combination rule
            // finishes.
            EXPECT_EQ(NivelResolve(*board, N::ndFacil), porCombinacoes) << caso;
            EXPECT_EQ(NivelResolve(*board, N::ndMedio), porCombinacoes) << caso;
            // Positions settle at least what combinations settle.
            if (porCombinacoes) {
                EXPECT_TRUE(NivelResolve(*board, N::ndDificil)) << caso;
            }
            // Combinations finish a puzzle exactly when it was made at easy or medium, so every
            // hard or very hard puzzle needs more than that rule.
            EXPECT_EQ(porCombinacoes, feito == N::ndFacil || feito == N::ndMedio) << caso;
        }
}
