/*
 * Tests of the game controller `jogo` on the fixed 9x9 example board, together with the size and
 * level names and the sum-combination texts. `gerador` records the size, level and limit it was
 * asked for, and it can be told to fail (`Falhar`) or throw (`Lancar`). `janela` records the
 * information lines, captions, the selected cell, errors and the waiting state. Most tests call
 * `Iniciar` first and then drive the game through `Executar`, with a `TComando` or with a
 * `TPedido` that selects a cell. Their coordinates depend on the example's layout and solution;
 * for instance (2, 3) solves to 2 and (2, 4) to 4. `HaJogadasPorGravar` compares the current
 * digits with the snapshot that `GuardarValoresBase` takes, so it looks at digits, not at the
 * actions that led to them.
 */
#include "FixtureJogo.h"

#include "game/AjudasRegras.h"
#include "game/Jogadas.h"
#include "io/ApoioSmd.h"
#include <QRegularExpression>

#include "io/UnitSomadoFicheiro.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <set>
#include <stdexcept>

// Level names come from `NomeDoNivel`; the cast of 7 shows that a value outside the four named
// levels still gets the last name. Generation limits are 30000 for the sizes 6, 9, 16, 20 and 25,
// and 75000 for 12 and 15.
TEST(Nomes, LevelNamesAndTimeLimits) {
    EXPECT_EQ(NomeDoNivel(TNivelDificuldade::ndFacil), "Fácil");
    EXPECT_EQ(NomeDoNivel(TNivelDificuldade::ndMedio), "Médio");
    EXPECT_EQ(NomeDoNivel(TNivelDificuldade::ndDificil), "Difícil");
    EXPECT_EQ(NomeDoNivel(TNivelDificuldade::ndMuitoDificil), "Muito Difícil");
    EXPECT_EQ(NomeDoNivel(static_cast<TNivelDificuldade>(7)), "Muito Difícil");
    using T = TTamanhoTabuleiro;
    for (const T t : {T::tt6, T::tt9, T::tt16, T::tt20, T::tt25})
        EXPECT_EQ(TempoLimiteGeracao(t), 30000);
    for (const T t : {T::tt12, T::tt15})
        EXPECT_EQ(TempoLimiteGeracao(t), 75000);
}

// Checks that the fixed puzzle writes out as the example bytes and has 8 across and 10 down runs.
// It also checks that every run is made of white cells whose solutions are distinct and add up to
// the run's sum, and that the clue just before the run holds that sum.
TEST(PuzzleFixo, IsTheExampleFileAndItsRunsAddUp) {
    const auto board = CriarPuzzleFixo();
    EXPECT_EQ(TextoDoPuzzle(*board), BytesDoExemplo());
    EXPECT_EQ(board->HorizontalGroups().size(), 8u);
    EXPECT_EQ(board->VerticalGroups().size(), 10u);
    // Pointers to both run lists let one loop body check the across and the down runs alike.
    for (const auto* runs : {&board->HorizontalGroups(), &board->VerticalGroups()})
        for (const TSomadoGroup& run : *runs) {
            // Step per cell: an across run moves the column (0, 1), a down run moves the row (1,
            // 0). An across run from (1, 3) of length 2 visits (1, 3) and (1, 4).
            const int32_t dr = run.IsHorizontal ? 0 : 1, dc = run.IsHorizontal ? 1 : 0;
            int32_t soma = 0;
            std::set<int32_t> digitos;
            for (int32_t k = 0; k < run.Length; ++k) {
                const TSomadoCell cell =
                    board->GetCell(run.StartRow + k * dr, run.StartCol + k * dc);
                EXPECT_EQ(cell.CellType, TCellType::ctEmpty);
                soma += cell.Solution;
                digitos.insert(cell.Solution);
            }
            EXPECT_EQ(soma, run.Sum);
            // A set as large as the run proves that no digit repeats: the digits 7, 5, 2 and 4
            // give a set of size 4.
            EXPECT_EQ(digitos.size(), static_cast<size_t>(run.Length));
            // The clue is one step back from the start: for the across run at (1, 3) that is (1,
            // 2), whose `RightSum` must equal the run's sum.
            const TSomadoCell pista = board->GetCell(run.StartRow - dr, run.StartCol - dc);
            EXPECT_EQ(run.IsHorizontal ? pista.RightSum : pista.DownSum, run.Sum);
        }
}

// `Iniciar()` with no argument asks for a 9x9 Fácil puzzle with limit 30000 and reports it in one
// information line. The game starts with no unsaved digits.
TEST_F(Jogo, StartUpWithAGeneratedPuzzle) {
    Iniciar();
    EXPECT_EQ(gerador.Tamanho, TTamanhoTabuleiro::tt9);
    EXPECT_EQ(gerador.Nivel, TNivelDificuldade::ndFacil);
    EXPECT_EQ(gerador.Limite, 30000);
    EXPECT_EQ(janela.Informacao, QStringList{"Puzzle gerado: 9x9, Fácil."});
    EXPECT_EQ(janela.LegendaTamanho, "Tamanho seleccionado: 9x9");
    EXPECT_EQ(jogo.GameState(), TGameState::gsPlaying);
    EXPECT_FALSE(jogo.HaJogadasPorGravar());
    EXPECT_EQ(janela.Configuracoes, 1);
    EXPECT_EQ(janela.Esperas, 0) << "no hourglass at start-up";
}

// `Iniciar(true)` ends on the fixed example with no information line, and the size stays 9x9.
TEST_F(Jogo, StartUpFallsBackToTheFixedPuzzleSilently) {
    Iniciar(true);
    ASSERT_NE(jogo.Board(), nullptr);
    EXPECT_EQ(TextoDoPuzzle(*jogo.Board()), BytesDoExemplo());
    EXPECT_TRUE(janela.Informacao.isEmpty());
    EXPECT_EQ(janela.LegendaTamanho, "Tamanho seleccionado: 9x9");
    EXPECT_EQ(jogo.Configuracao().Tamanho, TTamanhoTabuleiro::tt9);
    TEstadoJogo estado;
    // The board is copied into a separate state, so moving this cursor does not touch the game's
    // own selection.
    estado.Board = std::make_unique<TSomadoBoard>(*jogo.Board());
    // The search starts just after (0, -1), that is at (0, 0), and the first empty white cell in
    // reading order is (1, 1).
    Jogadas::AvancarParaProximaVazia(estado, 0, -1);
    EXPECT_EQ(std::pair(estado.Cursor.Row, estado.Cursor.Col), std::pair(1, 1));
}

// Showing the solution marks every white cell as revealed but keeps the player's digit, here the 4
// at (1, 1). Hiding it sets every white cell back to normal, so the earlier wrong mark is gone
// too.
TEST_F(Jogo, ShowAndHideTheSolution) {
    Iniciar();
    Escrever(1, 1, '4');
    jogo.Executar(TComando::Verificar);
    EXPECT_EQ(Celula(1, 1).DisplayState, TCellDisplayState::cdsWrong);

    jogo.Executar(TComando::VerSolucao);
    EXPECT_EQ(jogo.GameState(), TGameState::gsSolutionShown);
    EXPECT_EQ(janela.LegendaVerSolucao, "Esconder Solução");
    EXPECT_EQ(janela.Informacao, QStringList{"Solução revelada. Clique novamente para esconder."});
    for (const auto& [r, c] : Brancas())
        EXPECT_EQ(Celula(r, c).DisplayState, TCellDisplayState::cdsRevealed);
    EXPECT_EQ(Celula(1, 1).Value, 4);

    jogo.Executar(TComando::VerSolucao);
    EXPECT_EQ(jogo.GameState(), TGameState::gsPlaying);
    EXPECT_EQ(janela.LegendaVerSolucao, "Ver Solução");
    EXPECT_EQ(janela.Informacao,
              QStringList{"Solução escondida — as suas jogadas continuam como estavam."});
    for (const auto& [r, c] : Brancas())
        EXPECT_EQ(Celula(r, c).DisplayState, TCellDisplayState::cdsNormal);
    EXPECT_EQ(Celula(1, 1).Value, 4);
    EXPECT_TRUE(jogo.HaJogadasPorGravar()) << "the 4 typed above";
}

// `Verificar` counts correct, wrong and empty white cells and marks the filled ones; the game
// stays in play because cells are still empty.
TEST_F(Jogo, CheckCountsAndMarks) {
    Iniciar();
    // (2,1) 7, (2,2) 5, (2,3) 2 correct; (2,4) should be 4.
    Escrever(2, 1, '7');
    Escrever(2, 2, '5');
    Escrever(2, 3, '2');
    Escrever(2, 4, '9');
    // The four typed cells are taken from all white cells; `Brancas()` lists the white cells of
    // the board.
    const int32_t vazias = static_cast<int32_t>(Brancas().size()) - 4;
    jogo.Executar(TComando::Verificar);
    EXPECT_EQ(janela.Informacao,
              QStringList{QString("Correctas: 3. Erradas: 1. Por preencher: %1.").arg(vazias)});
    EXPECT_EQ(Celula(2, 1).DisplayState, TCellDisplayState::cdsCorrect);
    EXPECT_EQ(Celula(2, 4).DisplayState, TCellDisplayState::cdsWrong);
    EXPECT_EQ(jogo.GameState(), TGameState::gsPlaying);

    // Retyping a cell clears its mark only.
    Escrever(2, 4, '4');
    EXPECT_EQ(Celula(2, 4).DisplayState, TCellDisplayState::cdsNormal);
    EXPECT_EQ(Celula(2, 1).DisplayState, TCellDisplayState::cdsCorrect);
}

// While the solution is shown, `Verificar` only answers with a message: the cells stay revealed
// and the state does not change.
TEST_F(Jogo, CheckWhileTheSolutionIsShownChangesNothing) {
    Iniciar();
    Escrever(2, 4, '9');
    jogo.Executar(TComando::VerSolucao);
    jogo.Executar(TComando::Verificar);
    EXPECT_EQ(janela.Informacao,
              QStringList{"A solução já está visível — verificar não faz sentido agora."});
    EXPECT_EQ(Celula(2, 4).DisplayState, TCellDisplayState::cdsRevealed);
    EXPECT_EQ(jogo.GameState(), TGameState::gsSolutionShown);
}

// Once solved, showing and hiding the solution leads back to `gsPlaying`, not to `gsSolved`.
TEST_F(Jogo, SolvedPuzzleAndBackToPlaying) {
    Iniciar();
    PreencherTudoCorrecto();
    jogo.Executar(TComando::Verificar);
    EXPECT_EQ(jogo.GameState(), TGameState::gsSolved);
    EXPECT_EQ(janela.Informacao, QStringList{"Parabéns! Puzzle resolvido correctamente."});
    // Still playable; showing and hiding returns to playing, not to solved.
    jogo.Executar(TComando::VerSolucao);
    jogo.Executar(TComando::VerSolucao);
    EXPECT_EQ(jogo.GameState(), TGameState::gsPlaying);
}

TEST_F(Jogo, ClearHidesTheSolutionAndSelectsTheFirstWhiteCell) {
    Iniciar();
    Escrever(2, 4, '9');
    jogo.Executar(TComando::VerSolucao);
    // Selecting (7, 7) puts the selection away from (1, 1), so the test can see `Limpar` move it
    // back to the first white cell.
    jogo.Executar(TPedido::NaCelula(7, 7));
    jogo.Executar(TComando::Limpar);
    EXPECT_EQ(jogo.GameState(), TGameState::gsPlaying);
    EXPECT_EQ(janela.LegendaVerSolucao, "Ver Solução");
    // `Limpar` empties the digits and their marks, keeps the solution and leaves the
    // solution-shown state.
    EXPECT_EQ(Celula(2, 4).Value, 0);
    EXPECT_EQ(Celula(2, 4).DisplayState, TCellDisplayState::cdsNormal);
    EXPECT_EQ(Celula(2, 4).Solution, 4);
    EXPECT_EQ(std::pair(janela.Row, janela.Col), std::pair(1, 1));
    EXPECT_EQ(janela.Informacao,
              QStringList{"Puzzle limpo — a solução mantém-se, só as jogadas foram apagadas."});
    EXPECT_FALSE(jogo.HaJogadasPorGravar()) << "typed and cleared again: no digit differs";
}

// A hint on an empty current cell writes its solution, here 2 at (2, 3), and moves on to the next
// empty cell (2, 4). The "antes" line is planted to show that the hint leaves the information
// untouched.
TEST_F(Jogo, HintFillsTheCurrentEmptyCellAndMovesOn) {
    Iniciar();
    jogo.Executar(TPedido::NaCelula(2, 3));
    janela.Informacao = QStringList{"antes"};
    jogo.Executar(TComando::Dica);
    EXPECT_EQ(Celula(2, 3).Value, 2);
    EXPECT_EQ(std::pair(janela.Row, janela.Col), std::pair(2, 4));
    EXPECT_EQ(janela.Informacao, QStringList{"antes"}) << "a hint writes no message";
    EXPECT_TRUE(jogo.HaJogadasPorGravar());
    EXPECT_EQ(jogo.GameState(), TGameState::gsPlaying);
}

TEST_F(Jogo, HintOnAFilledCellFillsARandomEmptyOne) {
    Iniciar();
    std::set<std::pair<int32_t, int32_t>> escolhidas;
    for (int vez = 0; vez < 40; ++vez) {
        Escrever(2, 4, '9'); // wrong, and the current cell
        // Typing moved the selection on, so (2, 4) is selected again to make the current cell a
        // filled one.
        jogo.Executar(TPedido::NaCelula(2, 4));
        const auto antes = Brancas();
        jogo.Executar(TComando::Dica);
        EXPECT_EQ(Celula(2, 4).Value, 9) << "a wrong digit is left in place";
        int32_t preenchidas = 0;
        for (const auto& [r, c] : antes)
            if (Celula(r, c).Value == Celula(r, c).Solution && !(r == 2 && c == 4)) {
                ++preenchidas;
                escolhidas.insert({r, c});
            }
        EXPECT_EQ(preenchidas, 1);
        // Clearing erases both the 9 and the hinted digit, so every one of the 40 rounds starts
        // from the same board.
        jogo.Executar(TComando::Limpar);
    }
    // More than 5 distinct cells over 40 rounds is what a random choice is expected to give.
    EXPECT_GT(escolhidas.size(), 5u) << "the hinted cell is drawn at random";
}

// First every white cell holds 1, so there is no empty cell and the hint does nothing. Then, with
// the solution shown, a hint on the empty (1, 1) writes nothing.
TEST_F(Jogo, HintDoesNothingWithoutEmptyCellsOrWithTheSolutionShown) {
    Iniciar();
    for (const auto& [r, c] : Brancas())
        Escrever(r, c, '1');
    janela.Informacao = QStringList{"antes"};
    jogo.Executar(TComando::Dica);
    EXPECT_EQ(Celula(2, 4).Value, 1);
    EXPECT_EQ(janela.Informacao, QStringList{"antes"});

    jogo.Executar(TComando::Limpar);
    jogo.Executar(TComando::VerSolucao);
    jogo.Executar(TPedido::NaCelula(1, 1));
    jogo.Executar(TComando::Dica);
    EXPECT_EQ(Celula(1, 1).Value, 0);
}

TEST_F(Jogo, TypingDigitsAndOtherCharacters) {
    Iniciar();
    // A digit writes and moves to the next empty white cell in reading order.
    Escrever(2, 3, '5');
    EXPECT_EQ(Celula(2, 3).Value, 5);
    EXPECT_EQ(std::pair(janela.Row, janela.Col), std::pair(2, 4));
    // Anything else is consumed without effect.
    for (const char ch : {'0', 'a', ' '}) {
        jogo.Executar(TPedido::NaCelula(2, 4));
        EXPECT_TRUE(EscreverCaracter(jogo, QChar(ch)));
        EXPECT_EQ(Celula(2, 4).Value, 0);
        EXPECT_EQ(std::pair(janela.Row, janela.Col), std::pair(2, 4));
    }
    // A black or clue cell never becomes the current cell, so no digit lands there.
    for (const auto& [r, c] : {std::pair(0, 0), std::pair(1, 2), std::pair(9, 0)}) {
        // Selecting a black cell, a clue or (9, 0) outside the board fails and keeps (2, 4)
        // selected, so the '3' always lands at (2, 4).
        EXPECT_FALSE(jogo.Executar(TPedido::NaCelula(r, c))) << r << "," << c;
        EXPECT_EQ(std::pair(janela.Row, janela.Col), std::pair(2, 4));
        EXPECT_TRUE(EscreverCaracter(jogo, QChar('3')));
        // Row 9 is outside the 9x9 board, so that cell is not read.
        if (r < 9) {
            EXPECT_EQ(Celula(r, c).Value, 0);
        }
        EXPECT_EQ(Celula(2, 4).Value, 3);
        jogo.Executar(TPedido::NaCelula(2, 4));
        // Erasing resets (2, 4) for the next case.
        jogo.Executar(TComando::ApagarCelula);
    }
}

// Typing into the only empty cell left leaves the selection on it, because there is nowhere
// further to go.
TEST_F(Jogo, TypingIntoTheLastEmptyCellKeepsTheSelection) {
    Iniciar();
    const auto brancas = Brancas();
    for (const auto& [r, c] : brancas)
        Escrever(r, c, '1');
    const auto [r, c] = brancas.back();
    Escrever(r, c, '2');
    EXPECT_EQ(std::pair(janela.Row, janela.Col), brancas.back());
    // Earlier empty cells are not searched again from the top.
    Escrever(1, 1, '1');
    // After this erase, (8, 8) is the only empty cell.
    jogo.Executar(TPedido::NaCelula(8, 8));
    jogo.Executar(TComando::ApagarCelula);
    TEstadoJogo estado;
    estado.Board = std::make_unique<TSomadoBoard>(*jogo.Board());
    estado.Cursor = {1, 1};
    // The search starts after (8, 8) and does not wrap to the top, so the cursor keeps the (1, 1)
    // it was given.
    Jogadas::AvancarParaProximaVazia(estado, 8, 8);
    EXPECT_EQ(std::pair(estado.Cursor.Row, estado.Cursor.Col), std::pair(1, 1));
}

// Erasing clears the digit and its check mark and keeps the selection.
TEST_F(Jogo, ErasingOnlyTouchesWhiteCellsAndNotWhileTheSolutionIsShown) {
    Iniciar();
    Escrever(2, 3, '9');
    jogo.Executar(TComando::Verificar);
    jogo.Executar(TPedido::NaCelula(2, 3));
    jogo.Executar(TComando::ApagarCelula);
    EXPECT_EQ(Celula(2, 3).Value, 0);
    EXPECT_EQ(Celula(2, 3).DisplayState, TCellDisplayState::cdsNormal);
    EXPECT_EQ(std::pair(janela.Row, janela.Col), std::pair(2, 3));

    // The clue cannot be selected, so the erase acts on (2, 3), which is already empty, and the
    // clue is left exactly as it was.
    EXPECT_FALSE(jogo.Executar(TPedido::NaCelula(1, 2)));
    const TSomadoCell pista = Celula(1, 2);
    jogo.Executar(TComando::ApagarCelula);
    EXPECT_EQ(Celula(1, 2), pista);

    Escrever(2, 3, '9');
    jogo.Executar(TComando::VerSolucao);
    jogo.Executar(TPedido::NaCelula(2, 3));
    // With the solution shown, both the erase and the typed 4 are refused, and the 9 is still
    // there once the solution is hidden.
    jogo.Executar(TComando::ApagarCelula);
    EXPECT_TRUE(EscreverCaracter(jogo, QChar('4')));
    EXPECT_EQ(Celula(2, 3).Value, 9);
    jogo.Executar(TComando::VerSolucao);
    EXPECT_EQ(Celula(2, 3).Value, 9);
}

// `PodeExecutar` accepts only white cells inside the board; row 9 and row -1 are outside.
TEST_F(Jogo, OnlyWhiteCellsCanBeSelected) {
    Iniciar();
    EXPECT_TRUE(jogo.PodeExecutar(TPedido::NaCelula(1, 1)));
    EXPECT_TRUE(jogo.PodeExecutar(TPedido::NaCelula(8, 8)));
    EXPECT_FALSE(jogo.PodeExecutar(TPedido::NaCelula(0, 0))); // black
    EXPECT_FALSE(jogo.PodeExecutar(TPedido::NaCelula(1, 2))); // clue
    EXPECT_FALSE(jogo.PodeExecutar(TPedido::NaCelula(9, 1)));
    EXPECT_FALSE(jogo.PodeExecutar(TPedido::NaCelula(-1, 1)));
}

// `BrancaNaDireccao` steps by (dr, dc) past black and clue cells to the first white cell. It
// returns false at the board's edge or when no direction is given, and it may start from a blocked
// cell.
TEST_F(Jogo, ArrowsJumpOverBlockedCellsToTheNextWhiteOne) {
    Iniciar();
    const struct {
        int32_t r, c, dr, dc;
        bool anda;
        int32_t rDestino, cDestino;
    } casos[] = {
        {1, 1, 0, 1, true, 1, 3},   // over the clue (1, 2)
        {7, 7, -1, 0, true, 3, 7},  // over three black cells
        {1, 1, 1, 0, true, 2, 1},   // the neighbour itself
        {2, 1, -1, 0, true, 1, 1},  //
        {1, 4, 0, 1, false, 0, 0},  // only clues to the right
        {3, 3, 0, -1, false, 0, 0}, // a clue, then black to the edge
        {1, 1, -1, 0, false, 0, 0}, // the frame
        {8, 5, 1, 0, false, 0, 0},  // the board's edge
        {8, 8, 0, 1, false, 0, 0},  //
        {0, 0, 1, 1, true, 1, 1},   // from a blocked cell too
        {4, 4, 0, 0, false, 0, 0},  // no direction
    };
    for (const auto& caso : casos) {
        int32_t r = -7, c = -7;
        EXPECT_EQ(Jogadas::BrancaNaDireccao(*jogo.Board(), caso.r, caso.c, caso.dr, caso.dc, r, c),
                  caso.anda)
            << caso.r << "," << caso.c << " +" << caso.dr << "," << caso.dc;
        if (caso.anda) {
            EXPECT_EQ(std::pair(r, c), std::pair(caso.rDestino, caso.cDestino));
        }
    }
    // The empty board of a size change has no white cell to go to.
    jogo.AplicarTamanhoSemPuzzle(TTamanhoTabuleiro::tt6);
    int32_t r = 0, c = 0;
    EXPECT_FALSE(Jogadas::BrancaNaDireccao(*jogo.Board(), 1, 1, 0, 1, r, c));
}

// Erasing a typed digit, or showing, hiding and checking, leaves nothing to save. After
// `GuardarValoresBase` only digits that differ from that snapshot count.
TEST_F(Jogo, UnsavedMovesCompareDigitsNotActions) {
    Iniciar();
    EXPECT_FALSE(jogo.HaJogadasPorGravar());
    Escrever(2, 3, '5');
    EXPECT_TRUE(jogo.HaJogadasPorGravar());
    jogo.Executar(TPedido::NaCelula(2, 3));
    jogo.Executar(TComando::ApagarCelula);
    EXPECT_FALSE(jogo.HaJogadasPorGravar()) << "typed and erased again";
    jogo.Executar(TComando::VerSolucao);
    jogo.Executar(TComando::VerSolucao);
    jogo.Executar(TComando::Verificar);
    EXPECT_FALSE(jogo.HaJogadasPorGravar()) << "showing, hiding and checking change no digit";
    Escrever(2, 3, '5');
    jogo.GuardarValoresBase();
    EXPECT_FALSE(jogo.HaJogadasPorGravar());
    Escrever(2, 4, '1');
    EXPECT_TRUE(jogo.HaJogadasPorGravar());
}

TEST_F(Jogo, NewPuzzleReplacesTheBoardAndReportsTheTime) {
    Iniciar();
    AlterarConfiguracao(jogo)->Tamanho = TTamanhoTabuleiro::tt15;
    AlterarConfiguracao(jogo)->Nivel = TNivelDificuldade::ndMedio;
    Escrever(2, 3, '5');
    jogo.Executar(TComando::VerSolucao);
    // `Durante` runs while generation is underway: the window is waiting and shows the two
    // progress lines.
    gerador.Durante = [this] {
        EXPECT_TRUE(janela.EmEspera);
        EXPECT_EQ(janela.Informacao, (QStringList{"A gerar puzzle 15x15...",
                                                  "Pode demorar alguns segundos — aguarde."}));
    };
    EXPECT_TRUE(Gerar());
    EXPECT_FALSE(janela.EmEspera);
    EXPECT_EQ(gerador.Tamanho, TTamanhoTabuleiro::tt15);
    EXPECT_EQ(gerador.Nivel, TNivelDificuldade::ndMedio);
    EXPECT_EQ(gerador.Limite, 75000);
    // The time is the machine's own: its figure is whatever the generation took.
    ASSERT_EQ(janela.Informacao.size(), 1);
    // The time has a decimal comma and one decimal, as in "Tempo: 12,3s.", and it replaces the
    // progress lines.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^Puzzle gerado: 15x15, Médio\\. Tempo: \\d+,\\ds\\.$"))
            .match(janela.Informacao.first())
            .hasMatch())
        << janela.Informacao.first().toStdString();
    EXPECT_EQ(janela.LegendaVerSolucao, "Ver Solução");
    EXPECT_EQ(jogo.GameState(), TGameState::gsPlaying);
    EXPECT_EQ(jogo.Board()->Size(), 15);
    EXPECT_FALSE(jogo.HaJogadasPorGravar());
}

TEST_F(Jogo, FailedNewPuzzleKeepsEverything) {
    Iniciar();
    Escrever(2, 3, '5');
    jogo.Executar(TComando::VerSolucao);
    // `Falhar` makes generation fail without throwing. The board, its digits, the solution-shown
    // state and the saved snapshot all stay.
    gerador.Falhar = true;
    EXPECT_FALSE(Gerar());
    EXPECT_FALSE(janela.EmEspera);
    EXPECT_EQ(janela.Informacao,
              (QStringList{"Não foi possível gerar um puzzle com esta configuração.",
                           "Tente outra vez, ou escolha outro tamanho.",
                           "[Diagnóstico] Tempo até desistir: 0,0s."}));
    EXPECT_EQ(Celula(2, 3).Value, 5);
    EXPECT_EQ(jogo.GameState(), TGameState::gsSolutionShown);
    EXPECT_TRUE(jogo.HaJogadasPorGravar()) << "still compared with the old snapshot";
}

TEST_F(Jogo, AnErrorInsideGenerationRestoresTheWindowAndGoesOn) {
    Iniciar();
    // `Lancar` makes generation throw, and its text "falha interna" lands in `janela.Erros`.
    gerador.Lancar = true;
    // Raised on a worker, it reaches the general error report on the window's thread.
    EXPECT_FALSE(Gerar());
    EXPECT_EQ(janela.Erros, QStringList{"falha interna"});
    EXPECT_FALSE(janela.EmEspera);
    EXPECT_EQ(janela.Informacao,
              QStringList{"Não foi possível gerar um puzzle com esta configuração."})
        << "no progress line stays behind";
}

// The command handles the error itself: it reaches the general error report without running
// back through the window toolkit, and the window is as after any other failure.
TEST_F(Jogo, AnErrorInAGenerateCommandGoesToTheGeneralReport) {
    Iniciar();
    Escrever(2, 3, '5');
    // Saving right after typing makes the 5 part of the snapshot, so after the failure nothing is
    // waiting to be saved.
    jogo.GuardarValoresBase();
    gerador.Lancar = true;
    EXPECT_NO_THROW(jogo.Executar(TComando::Gerar));
    EXPECT_NO_THROW(janela.EsperarTrabalho());
    EXPECT_EQ(janela.Erros, QStringList{"falha interna"});
    EXPECT_FALSE(janela.EmEspera);
    EXPECT_EQ(janela.Informacao,
              QStringList{"Não foi possível gerar um puzzle com esta configuração."});
    EXPECT_EQ(Celula(2, 3).Value, 5);
    EXPECT_FALSE(jogo.HaJogadasPorGravar());
}

// After a size change without a puzzle the board has no white cell. `Verificar` then finds no
// wrong and no empty cell and reports the puzzle as solved.
TEST_F(Jogo, SizeChangeWithoutAPuzzleGivesAnEmptyBoard) {
    Iniciar();
    Escrever(2, 3, '5');
    jogo.AplicarTamanhoSemPuzzle(TTamanhoTabuleiro::tt15);
    ASSERT_EQ(jogo.Board()->Size(), 15);
    for (int32_t r = 0; r < 15; ++r)
        for (int32_t c = 0; c < 15; ++c)
            ASSERT_EQ(Celula(r, c).CellType, TCellType::ctBlack);
    EXPECT_EQ(janela.Informacao,
              QStringList{"Tamanho alterado para 15x15 — gere um puzzle novo quando quiser."});
    EXPECT_FALSE(jogo.HaJogadasPorGravar());
    jogo.Executar(TComando::Verificar);
    EXPECT_EQ(janela.Informacao, QStringList{"Parabéns! Puzzle resolvido correctamente."});
}

namespace {

// A sequence of player actions, one word each: "5@2,3" types 5 on (2, 3), "x@2,3" erases it,
// "d@2,3" asks a hint there, "L" clears, "Z" undoes, "Y" redoes, "S" shows or hides the
// solution, "V" checks, "G" marks the digits as saved, "N" installs a new board.
struct TCasoHistorico {
    // The fields hold the actions as space-separated words, the expected digit at each listed
    // cell, the expected `HaJogadasPorGravar`, and the expected selected cell.
    const char* accoes;
    std::vector<std::pair<std::pair<int32_t, int32_t>, int32_t>> digitos;
    bool porGravar;
    std::pair<int32_t, int32_t> seleccionada;
};

} // namespace

TEST_F(Jogo, UndoAndRedoFollowTheChangesToTheDigits) {
    using P = std::pair<int32_t, int32_t>;
    // In "5@2,3 Z 1@2,4 Y" the digit typed after the undo leaves nothing to redo, so (2, 3) stays
    // empty and the selection moves on to (2, 5). In "5@2,3 S Z" the undo is refused while the
    // solution is shown; the case after it applies that undo once the solution is hidden.
    const TCasoHistorico casos[] = {
        {"5@2,3 Z", {{{2, 3}, 0}}, false, {2, 3}},
        {"5@2,3 6@2,3 Z", {{{2, 3}, 5}}, true, {2, 3}},
        {"5@2,3 Z Y", {{{2, 3}, 5}}, true, {2, 3}},
        {"5@2,3 Z 1@2,4 Y", {{{2, 3}, 0}, {{2, 4}, 1}}, true, {2, 5}},
        {"5@2,3 x@2,3 Z", {{{2, 3}, 5}}, true, {2, 3}},
        {"5@2,3 x@2,3 Z Z", {{{2, 3}, 0}}, false, {2, 3}},
        {"d@1,1 Z", {{{1, 1}, 0}}, false, {1, 1}},
        {"d@1,1 Z Y", {{{1, 1}, 9}}, true, {1, 1}},
        // "Limpar" is one step, and its undo selects the first empty white cell.
        {"5@2,3 6@2,4 L Z", {{{2, 3}, 5}, {{2, 4}, 6}}, true, {1, 1}},
        {"5@1,1 L Z", {{{1, 1}, 5}}, true, {1, 3}},
        {"5@2,3 L Z Z", {{{2, 3}, 0}}, false, {2, 3}},
        {"5@2,3 L Z Y", {{{2, 3}, 0}}, false, {1, 1}},
        // Refused while the solution is shown, and the history waits.
        {"5@2,3 S Z", {{{2, 3}, 5}}, true, {2, 4}},
        {"5@2,3 S Z S Z", {{{2, 3}, 0}}, false, {2, 3}},
        // Back to the saved digits: nothing to save.
        {"5@2,3 G 6@2,3 Z", {{{2, 3}, 5}}, false, {2, 3}},
        {"5@2,3 G Z", {{{2, 3}, 0}}, true, {2, 3}},
        // A digit typed over the same digit changes nothing, so it is no step.
        {"5@2,3 5@2,3 Z", {{{2, 3}, 0}}, false, {2, 3}},
        // A new board starts a new history.
        {"5@2,3 N Z Y", {{{2, 3}, 0}, {{1, 1}, 0}}, false, {1, 1}},
        {"Z Y", {{{1, 1}, 0}}, false, {1, 1}},
    };
    // Every case restarts the game and selects (1, 1), so the selection it expects always starts
    // from the same cell.
    for (const TCasoHistorico& caso : casos) {
        Iniciar();
        jogo.Executar(TPedido::NaCelula(1, 1));
        for (const QString& accao : QString::fromLatin1(caso.accoes).split(u' ')) {
            // Takes the text from index 2, so "5@2,3" gives (2, 3); it is only called for actions
            // that name a cell.
            const auto celula = [&accao] {
                const QStringList rc = accao.mid(2).split(u',');
                return P(rc[0].toInt(), rc[1].toInt());
            };
            const QChar letra = accao[0];
            if (letra.isDigit()) {
                Escrever(celula().first, celula().second, letra.toLatin1());
            } else if (letra == u'x') {
                jogo.Executar(TPedido::NaCelula(celula().first, celula().second));
                jogo.Executar(TComando::ApagarCelula);
            } else if (letra == u'd') {
                jogo.Executar(TPedido::NaCelula(celula().first, celula().second));
                jogo.Executar(TComando::Dica);
            } else if (letra == u'L') {
                jogo.Executar(TComando::Limpar);
            } else if (letra == u'Z') {
                jogo.Executar(TComando::Desfazer);
            } else if (letra == u'Y') {
                jogo.Executar(TComando::Refazer);
            } else if (letra == u'S') {
                jogo.Executar(TComando::VerSolucao);
            } else if (letra == u'V') {
                jogo.Executar(TComando::Verificar);
            } else if (letra == u'G') {
                jogo.GuardarValoresBase();
            } else if (letra == u'N') {
                // A failed generation ends the whole test, not only this case.
                ASSERT_TRUE(Gerar());
            }
        }
        for (const auto& [rc, valor] : caso.digitos)
            EXPECT_EQ(Celula(rc.first, rc.second).Value, valor)
                << caso.accoes << " at " << rc.first << "," << rc.second;
        EXPECT_EQ(jogo.HaJogadasPorGravar(), caso.porGravar) << caso.accoes;
        EXPECT_EQ(P(janela.Row, janela.Col), caso.seleccionada) << caso.accoes;
    }
}

// A digit brought back by undo loses its check mark, as a typed digit does.
TEST_F(Jogo, UndoneDigitsLoseTheirCheckMarkLikeTypedOnes) {
    Iniciar();
    Escrever(2, 3, '5');
    Escrever(2, 3, '2'); // correct
    jogo.Executar(TComando::Verificar);
    ASSERT_EQ(Celula(2, 3).DisplayState, TCellDisplayState::cdsCorrect);
    jogo.Executar(TComando::Desfazer);
    EXPECT_EQ(Celula(2, 3).Value, 5);
    EXPECT_EQ(Celula(2, 3).DisplayState, TCellDisplayState::cdsNormal);
}

// `CombinacoesDaSoma` lists every set of distinct digits from 1 to 9 of that size and total, each
// set and the list in ascending order, joined by ", ". A total of 2 in two cells has no set
// because the smallest is 1+2=3.
TEST(CombinacoesDaSoma, FromTheCombinationTable) {
    const struct {
        int32_t soma, casas;
        const char* texto;
    } casos[] = {
        {17, 2, "17 em 2 casas: 8+9"},
        {3, 2, "3 em 2 casas: 1+2"},
        {10, 3, "10 em 3 casas: 1+2+7, 1+3+6, 1+4+5, 2+3+5"},
        {10, 4, "10 em 4 casas: 1+2+3+4"},
        {30, 4, "30 em 4 casas: 6+7+8+9"},
        {15, 5, "15 em 5 casas: 1+2+3+4+5"},
        {39, 6, "39 em 6 casas: 4+5+6+7+8+9"},
        {40, 7, "40 em 7 casas: 1+4+5+6+7+8+9, 2+3+5+6+7+8+9"},
        {44, 8, "44 em 8 casas: 2+3+4+5+6+7+8+9"},
        {40, 8, "40 em 8 casas: 1+2+3+4+6+7+8+9"},
        {45, 9, "45 em 9 casas: 1+2+3+4+5+6+7+8+9"},
        {2, 2, "2 em 2 casas: nenhuma combinação"},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(CombinacoesDaSoma(caso.soma, caso.casas), QString::fromUtf8(caso.texto));
}

// `CombinacoesDaPista` gives the across sum first, marked →, then the down sum, marked ↓, one per
// line. It gives an empty text for a cell that is not a clue or lies off the board.
TEST_F(Jogo, ClueTooltipsListBothSumsAndNothingElse) {
    Iniciar();
    const TSomadoBoard& b = *jogo.Board();
    // (5, 2) holds 30 across over four cells and 17 down over two.
    EXPECT_EQ(CombinacoesDaPista(b, 5, 2),
              QString::fromUtf8("→ 30 em 4 casas: 6+7+8+9\n↓ 17 em 2 casas: 8+9"));
    // (1, 2): across only, 4 in two cells.
    EXPECT_EQ(CombinacoesDaPista(b, 1, 2), QString::fromUtf8("→ 4 em 2 casas: 1+3"));
    // (0, 1): down only.
    EXPECT_EQ(CombinacoesDaPista(b, 0, 1), QString::fromUtf8("↓ 16 em 2 casas: 7+9"));
    // (0, 0) is black, (1, 1) white, and (9, 9) and (-1, 0) lie outside the board.
    for (const auto& [r, c] : {std::pair(0, 0), std::pair(1, 1), std::pair(9, 9), std::pair(-1, 0)})
        EXPECT_TRUE(CombinacoesDaPista(b, r, c).isEmpty()) << r << "," << c;
    // The same with the solution shown: the sums alone tell it.
    jogo.Executar(TComando::VerSolucao);
    // Showing the solution does not change the text, since it depends only on the clue's sums.
    EXPECT_EQ(CombinacoesDaPista(b, 1, 2), QString::fromUtf8("→ 4 em 2 casas: 1+3"));
}
