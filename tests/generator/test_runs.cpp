/*
 * Tests the step that turns a black-and-white pattern into Somado runs. Patterns are written as
 * text rows, '#' for a black cell and '.' for a white one, and GrelhaDeTexto turns them into the
 * boolean grid (true is black) that every function here reads. ExtrairGrupos splits that grid into
 * across and down runs and accepts or refuses it. AplicarGrelha writes an accepted pattern onto a
 * board. MaiorRegiaoBranca and BrancasLigadas measure its white regions, and PreencherRuns
 * rebuilds a board's runs and sums from its cells alone.
 */
#include "GrelhaDeTexto.h"

#include <gtest/gtest.h>

TEST(ExtrairGrupos, AcceptsOrRejectsPatternsByTheRunRules) {
    struct Caso {
        const char* nome;
        std::vector<std::string> linhas;
        bool aceite;
    };
    // A run of nine whites is accepted and one of ten refused. A white cell alone across is
    // accepted when it sits in a down run of three, as at row 1 column 3. The white cell at row 2
    // column 4 is alone both ways, so that pattern is refused. A grid with no white cell at all is
    // accepted.
    const Caso casos[] = {
        {"run of nine", {"###########", "#.........#", "#.........#"}, true},
        {"run of ten", {"############", "#..........#", "#..........#"}, false},
        {"single cell inside a down run",
         {"#######", "###.###", "#.#.#.#", "#.#.#.#", "#######"},
         true},
        {"isolated white cell",
         {"######", "#..###", "#..#.#", "######", "######", "######"},
         false},
        {"no white cell", {"######", "######", "######", "######", "######", "######"}, true},
    };
    for (const Caso& caso : casos) {
        // N is the larger of the row count and the first row's length, e.g. 11 for "run of nine"
        // (3 rows of 11), and is the side ExtrairGrupos is given.
        const int32_t N = static_cast<int32_t>(std::max(caso.linhas.size(), caso.linhas[0].size()));
        TSomadoGroupArray across, down;
        EXPECT_EQ(ExtrairGrupos(GrelhaDeTexto(caso.linhas), N, across, down), caso.aceite)
            << caso.nome;
    }
}

TEST(ExtrairGrupos, OrdersAcrossByRowAndDownByColumn) {
    // Two across runs in row 1 and a cross shape below.
    const TGrelhaBooleana g = GrelhaDeTexto({
        "#######",
        "#..#..#",
        "#..#..#",
        "#######",
        "#######",
        "#######",
        "#######",
    });
    TSomadoGroupArray across, down;
    ASSERT_TRUE(ExtrairGrupos(g, 7, across, down));
    // Each run reads start row, start column, length, 0, then true for across. Across runs come
    // row by row and left to right, down runs column by column, so columns 1, 2, 4 and 5 each give
    // one down run of length 2 from row 1.
    const TSomadoGroupArray acrossEsperado{
        {1, 1, 2, 0, true}, {1, 4, 2, 0, true}, {2, 1, 2, 0, true}, {2, 4, 2, 0, true}};
    const TSomadoGroupArray downEsperado{
        {1, 1, 2, 0, false}, {1, 2, 2, 0, false}, {1, 4, 2, 0, false}, {1, 5, 2, 0, false}};
    EXPECT_EQ(across, acrossEsperado);
    EXPECT_EQ(down, downEsperado);
}

TEST(AplicarGrelha, WritesKindsCluesAndRuns) {
    TSomadoBoard board(6);
    const TGrelhaBooleana g = GrelhaDeTexto({
        "######",
        "#...##",
        "#.#.##",
        "#.#.##",
        "######",
        "######",
    });
    ASSERT_TRUE(AplicarGrelha(board, g));
    // Clue cells 'P' sit just left of or above each run: (1,0) before the across run of three in
    // row 1, and (0,1) and (0,3) above the down runs in columns 1 and 3. (0,2) stays black because
    // (1,2) is in no down run, as (2,2) is black.
    const char* esperado[] = {"#P#P##", "P...##", "#.#.##", "#.#.##", "######", "######"};
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c) {
            const TCellType tipo = board.GetCell(r, c).CellType;
            const char letra = tipo == TCellType::ctEmpty  ? '.'
                               : tipo == TCellType::ctClue ? 'P'
                                                           : '#';
            EXPECT_EQ(letra, esperado[r][c]) << r << "," << c;
        }
    // One across run (row 1) and two down runs (columns 1 and 3) must be stored on the board.
    EXPECT_EQ(board.HorizontalGroups().size(), 1u);
    EXPECT_EQ(board.VerticalGroups().size(), 2u);
}

TEST(AplicarGrelha, ResetsNumbersButKeepsIsGiven) {
    TSomadoBoard board(6);
    TSomadoCell cell;
    cell.CellType = TCellType::ctEmpty;
    cell.Value = 4;
    cell.Solution = 7;
    cell.RightSum = 3;
    cell.IsGiven = true;
    cell.DisplayState = TCellDisplayState::cdsWrong;
    board.SetCell(1, 1, cell);
    // The new pattern makes (1,1) white again inside a 2-by-2 block of runs. The test expects its
    // numbers and display state cleared but IsGiven kept.
    ASSERT_TRUE(AplicarGrelha(board, GrelhaDeTexto({"######", "#..###", "#..###"})));
    const TSomadoCell depois = board.GetCell(1, 1);
    EXPECT_EQ(depois.Value, 0);
    EXPECT_EQ(depois.Solution, 0);
    EXPECT_EQ(depois.RightSum, 0);
    EXPECT_TRUE(depois.IsGiven);
    EXPECT_EQ(depois.DisplayState, TCellDisplayState::cdsNormal);
}

TEST(AplicarGrelha, RejectedPatternLeavesTheBoardAsItWas) {
    TSomadoBoard board(6);
    ASSERT_TRUE(AplicarGrelha(board, GrelhaDeTexto({"######", "#..###", "#..###"})));
    // A copy of the board after the first, accepted pattern is what the board must still match
    // after a refused one.
    const TSomadoBoard antes = board;
    // Row 1 holds white cells at columns 1 and 3 with black all round, so both are in no run and
    // the pattern is refused.
    EXPECT_FALSE(AplicarGrelha(board, GrelhaDeTexto({"######", "#.#.##", "######"})));
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(board.GetCell(r, c), antes.GetCell(r, c));
    EXPECT_EQ(board.HorizontalGroups(), antes.HorizontalGroups());
    EXPECT_EQ(board.VerticalGroups(), antes.VerticalGroups());
}

TEST(MaiorRegiaoBranca, MeasuresTheLargestFourConnectedRegion) {
    struct Caso {
        std::vector<std::string> linhas;
        int32_t maior;
        bool ligadas;
    };
    // The second grid has a region of four cells in rows 1 and 2 and one of two in row 4, so the
    // largest is 4 and the whites are not connected. The ring in the last grid counts 4 + 2 + 4 =
    // 10 cells in one region. With no white cells the largest region is 0 and they still count as
    // connected.
    const Caso casos[] = {
        {{"######", "######", "######", "######", "######", "######"}, 0, true},
        {{"######", "#...##", "#.####", "######", "###..#", "######"}, 4, false},
        // Diagonal neighbours do not connect.
        {{"######", "#..###", "###..#", "######", "######", "######"}, 2, false},
        {{"######", "#....#", "#.##.#", "#....#", "######", "######"}, 10, true},
    };
    for (const Caso& caso : casos) {
        const TGrelhaBooleana g = GrelhaDeTexto(caso.linhas);
        EXPECT_EQ(MaiorRegiaoBranca(g, 6), caso.maior);
        EXPECT_EQ(BrancasLigadas(g, 6), caso.ligadas);
    }
}

// What a board read from a file gets when it enters play: every made puzzle's runs, back from
// its cells alone, with the sums of its clues.
TEST(PreencherRuns, GivesBackAMadePuzzlesRunsFromItsCells) {
    using T = TTamanhoTabuleiro;
    using N = TNivelDificuldade;
    const std::atomic<bool> nunca{false};
    for (const auto& [tamanho, nivel, semente] :
         {std::tuple{T::tt6, N::ndFacil, 1u}, std::tuple{T::tt9, N::ndMedio, 2u},
          std::tuple{T::tt12, N::ndDificil, 3u}, std::tuple{T::tt15, N::ndFacil, 4u}}) {
        TAleatorio fluxo(semente);
        SCOPED_TRACE(semente);
        const auto feito = GerarPuzzleComAleatorio(tamanho, nivel, 0, fluxo, nunca);
        ASSERT_NE(feito, nullptr) << LadoDoTabuleiro(tamanho);
        TSomadoBoard lido = *feito;
        // Clearing both run lists leaves only the cell kinds and clue values, so whatever
        // PreencherRuns gives back must come from the cells.
        lido.SetGroups({}, {});
        EXPECT_TRUE(PreencherRuns(lido));
        EXPECT_EQ(lido.HorizontalGroups(), feito->HorizontalGroups());
        EXPECT_EQ(lido.VerticalGroups(), feito->VerticalGroups());
    }
}

// A file may break the run rules; the runs that keep them still take part, and a run with no
// clue before it (on the edge, or after a plain black cell) has sum 0.
TEST(PreencherRuns, ABoardThatBreaksTheRulesStillGetsItsRunsOfTwoToNine) {
    struct TCaso {
        const char* Nome;
        std::vector<std::string> Linhas;
        bool Valido;
        TSomadoGroupArray Across, Down;
    };
    // In the first case row 1 has a white stretch of ten; it is left out while the two-cell runs
    // across row 2 and down columns 1 and 2 are kept. In the last case the across run starts at
    // column 0, so no clue can precede it and its sum is 0.
    const TCaso casos[] = {
        {"a stretch of ten",
         {"############", "#..........#", "#..#########"},
         false,
         {{2, 1, 2, 0, true}},
         {{1, 1, 2, 0, false}, {1, 2, 2, 0, false}}},
        {"a white cell in no run",
         {"#######", "#..#.##", "#######"},
         false,
         {{1, 1, 2, 0, true}},
         {}},
        {"runs on the edge", {"..####", "######"}, true, {{0, 0, 2, 0, true}}, {}},
    };
    for (const TCaso& caso : casos) {
        // The side is the first line's length (12, 7 and 6 here). Each cell's kind is copied from
        // the pattern before PreencherRuns runs, so the board starts with no runs.
        const auto lado = static_cast<int32_t>(caso.Linhas[0].size());
        TSomadoBoard board(lado);
        const TGrelhaBooleana g = GrelhaDeTexto(caso.Linhas);
        for (int32_t r = 0; r < lado; ++r)
            for (int32_t c = 0; c < lado; ++c) {
                TSomadoCell cell;
                cell.CellType = g[r][c] ? TCellType::ctBlack : TCellType::ctEmpty;
                board.SetCell(r, c, cell);
            }
        EXPECT_EQ(PreencherRuns(board), caso.Valido) << caso.Nome;
        EXPECT_EQ(board.HorizontalGroups(), caso.Across) << caso.Nome;
        EXPECT_EQ(board.VerticalGroups(), caso.Down) << caso.Nome;
    }
}

TEST(PreencherRuns, TakesEachRunsSumFromItsClue) {
    // The 2-by-2 block holds 1 and 2 in its first row and 3 and 5 in its second. So the second
    // across run sums 3 + 5 = 8 and the first down run 1 + 3 = 4.
    TSomadoBoard board = BlocoDoisPorDois({1, 2, 3, 5});
    const TSomadoGroupArray across = board.HorizontalGroups(), down = board.VerticalGroups();
    // The runs are cleared so the sums can come only from the clue cells.
    board.SetGroups({}, {});
    ASSERT_TRUE(PreencherRuns(board));
    EXPECT_EQ(board.HorizontalGroups(), across);
    EXPECT_EQ(board.VerticalGroups(), down);
    EXPECT_EQ(board.HorizontalGroups()[1].Sum, 8);
    EXPECT_EQ(board.VerticalGroups()[0].Sum, 4);
}
