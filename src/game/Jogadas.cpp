/*
 * Keeps the moves of a game on the shared play state TEstadoJogo: installing a board (new or read
 * from a file), comparing it with the last saved values, the information box and the finish, the
 * current cell, digits and marks with their undo history, solution, checking, clearing, hints,
 * pause and highlights. Each changing function returns TMudanca flags ORed together, naming what
 * the window must read again. Every digit change ends in DepoisDeMudarDigitos, which decides the
 * solved state, the clock and the report. Each history step keeps both the before and after
 * values, so AplicarPasso can replay it in either direction.
 */
#include "game/Jogadas.h"

#include "game/AjudasRegras.h"
#include "generator/UnitSomadoGenerator.h"

#include <utility>
#include <vector>

namespace Jogadas {

namespace {

// False when there is no board, so AplicarPasso skips any recorded change whose cell falls outside
// the board in play instead of reading outside it.
bool NoTabuleiro(const TEstadoJogo& AEstado, int32_t ARow, int32_t ACol) {
    const TSomadoBoard* board = AEstado.Board.get();
    return board && ARow >= 0 && ACol >= 0 && ARow < board->Size() && ACol < board->Size();
}

// PodeSeleccionar checks for a board first, so the board is read only when one exists; a white
// cell holding any digit is not empty.
bool VaziaBranca(const TEstadoJogo& AEstado, int32_t ARow, int32_t ACol) {
    return PodeSeleccionar(AEstado, ARow, ACol) && AEstado.Board->GetCell(ARow, ACol).Value == 0;
}

// Works on a copy of the cell and sets it back; the display state returns to normal, so a digit
// written over a revealed cell shows as a plain move.
void EscreverValor(TSomadoBoard& ABoard, int32_t ARow, int32_t ACol, int32_t AValor) {
    TSomadoCell cell = ABoard.GetCell(ARow, ACol);
    cell.Value = AValor;
    cell.DisplayState = TCellDisplayState::cdsNormal;
    ABoard.SetCell(ARow, ACol, cell);
}

// Places ADigito in (ARow, ACol) as one step of the history, taking that digit off the marks
// of the other cells of its two runs.
void ColocarDigito(TEstadoJogo& AEstado, int32_t ARow, int32_t ACol, int32_t ADigito) {
    TSomadoBoard& board = *AEstado.Board;
    TPassoHistorico passo;
    // Writing the digit the cell already holds records no digit change, but the step is still
    // registered with the marks it removes.
    if (const int32_t antes = board.GetCell(ARow, ACol).Value; antes != ADigito)
        passo.Mudancas.push_back({ARow, ACol, antes, ADigito});
    // The marks to remove are worked out from the board and applied forward (false) before the
    // value is written, so the step holds exactly what Aplicar changed.
    passo.Notas = AEstado.Notas.RetiradasPor(board, ARow, ACol, ADigito);
    AEstado.Notas.Aplicar(passo.Notas, false);
    AEstado.Historico.Registar(std::move(passo));
    EscreverValor(board, ARow, ACol, ADigito);
}

// The white cell after (APasso 1) or before (-1) the current one in reading order, round
// the board.
bool BrancaSeguinte(const TEstadoJogo& AEstado, int32_t APasso, int32_t& ARow, int32_t& ACol) {
    if (!AEstado.Board) return false;
    // Cells are numbered in reading order, row * n + col; the loop visits every cell once and
    // reaches the current cell last, so a lone white cell finds itself.
    const int32_t n = AEstado.Board->Size(), total = n * n;
    const int32_t inicio = AEstado.Cursor.Row * n + AEstado.Cursor.Col;
    for (int32_t k = 1; k <= total; ++k) {
        // The second modulo keeps the index non-negative going backwards: with n = 5 and the
        // cursor at (0, 0), APasso -1 and k 1 give (-1 % 25 + 25) % 25 = 24, the cell (4, 4).
        const int32_t i = ((inicio + APasso * k) % total + total) % total;
        if (PodeSeleccionar(AEstado, i / n, i % n)) {
            ARow = i / n;
            ACol = i % n;
            return true;
        }
    }
    return false;
}

// Expects a board (Dica checks first); gathers every empty white cell and lets Aleatorio pick one
// of them by its index in the list; false when none is empty.
bool EscolherVaziaAoAcaso(const TEstadoJogo& AEstado, int32_t& ARow, int32_t& ACol) {
    std::vector<std::pair<int32_t, int32_t>> vazias;
    const int32_t n = AEstado.Board->Size();
    for (int32_t r = 0; r < n; ++r)
        for (int32_t c = 0; c < n; ++c)
            if (VaziaBranca(AEstado, r, c)) vazias.emplace_back(r, c);
    if (vazias.empty()) return false;
    const auto escolhida =
        vazias[static_cast<size_t>(Aleatorio(static_cast<int32_t>(vazias.size())))];
    ARow = escolhida.first;
    ACol = escolhida.second;
    return true;
}

// Writes the step's digits and marks (before or after) back and selects its cell.
uint32_t AplicarPasso(TEstadoJogo& AEstado, const TPassoHistorico& APasso, bool AAntes) {
    // AAntes true writes each cell's earlier value (undo), false its later one (redo).
    for (const TMudancaDigito& m : APasso.Mudancas)
        if (NoTabuleiro(AEstado, m.Row, m.Col))
            EscreverValor(*AEstado.Board, m.Row, m.Col, AAntes ? m.Antes : m.Depois);
    AEstado.Notas.Aplicar(APasso.Notas, AAntes);
    uint32_t mudou = mTabuleiro | mHistorico;
    // A step over the whole board ("Limpar") selects as "Limpar" does.
    if (APasso.TodoOTabuleiro)
        mudou |= IrParaPrimeiraVazia(AEstado);
    else if (!APasso.Mudancas.empty())
        mudou |= ColocarCursor(AEstado, APasso.Mudancas.front().Row, APasso.Mudancas.front().Col);
    else if (APasso.Notas.size() == 1)
        mudou |= ColocarCursor(AEstado, APasso.Notas.front().Row, APasso.Notas.front().Col);
    // Only digit changes can finish or unfinish the puzzle, so a step of marks alone skips the
    // finish check.
    if (!APasso.Mudancas.empty()) mudou |= DepoisDeMudarDigitos(AEstado);
    return mudou;
}

// An empty list returns 0 and registers nothing, so toggling or clearing marks that change nothing
// leaves no empty undo step.
uint32_t RegistarNotas(TEstadoJogo& AEstado, std::vector<TMudancaNotas> AMudancas) {
    if (AMudancas.empty()) return 0;
    AEstado.Notas.Aplicar(AMudancas, false);
    AEstado.Historico.Registar({{}, std::move(AMudancas), false});
    return mTabuleiro | mHistorico;
}

} // namespace

// ---- Another board

uint32_t InstalarBoard(TEstadoJogo& AEstado, std::unique_ptr<TSomadoBoard> ABoard) {
    // The order matters: the marks are reset to the new board's size (0 with no board) and the
    // counters and clock reset before GuardarValoresBase, so the fresh board counts as saved, with
    // no marks.
    AEstado.Board = std::move(ABoard);
    // Every board in play carries its runs, wherever it came from: a file carries none, and
    // everything that reasons on runs reads them from the board's lists.
    if (AEstado.Board) PreencherRuns(*AEstado.Board);
    // A new board belongs to no file until it is saved; one opened gets its file right after.
    AEstado.Ficheiro = {};
    AEstado.Historico.Limpar();
    AEstado.Notas.Repor(AEstado.Board ? AEstado.Board->Size() : 0);
    AEstado.GameState = TGameState::gsPlaying;
    AEstado.VerificacaoActual = false;
    AEstado.FimActual = false;
    AEstado.Dicas = 0;
    AEstado.Explicacoes = 0;
    AEstado.SolucaoVista = false;
    AEstado.FimContado = false;
    AEstado.EmPausa = false;
    AEstado.Passo.reset();
    AEstado.PistaDadaEm.clear();
    AEstado.Cursor = {};
    AEstado.Relogio.Repor(0);
    // The clock starts again only if AcertarRelogio finds a board in play, not paused or
    // minimised, and not already complete.
    AcertarRelogio(AEstado);
    GuardarValoresBase(AEstado);
    return mGrelha | mTabuleiro | mCursor | mLegendas | mHistorico;
}

// Only marks, elapsed time, hint and explanation counts and whether the solution was ever seen go
// to the file; the cursor, pause and solved state do not.
TEstadoDoJogo EstadoParaGravar(const TEstadoJogo& AEstado) {
    TEstadoDoJogo estado{AEstado.Notas.Todas(), AEstado.Relogio.TempoMs()};
    estado.Dicas = AEstado.Dicas;
    estado.Explicacoes = AEstado.Explicacoes;
    estado.SolucaoVista = AEstado.SolucaoVista;
    return estado;
}

// Expects ABoard to be a board; InstalarBoard resets everything first, then the read file
// identity, marks, time and counters overwrite the defaults.
uint32_t InstalarJogoLido(TEstadoJogo& AEstado, std::unique_ptr<TSomadoBoard> ABoard,
                          const TEstadoDoJogo& AJogo, const TIdentidadeFicheiro& AFicheiro) {
    uint32_t mudou = InstalarBoard(AEstado, std::move(ABoard));
    AEstado.Ficheiro = AFicheiro;
    AEstado.Notas.Instalar(*AEstado.Board, AJogo.Notas);
    // The baseline digits were taken by InstalarBoard from the board as read, and the marks
    // baseline is set here from the marks just installed, so a game just opened has nothing
    // unsaved.
    AEstado.NotasGravadas = AEstado.Notas.Todas();
    AEstado.Relogio.Repor(AJogo.TempoMs);
    AEstado.Dicas = AJogo.Dicas;
    AEstado.Explicacoes = AJogo.Explicacoes;
    AEstado.SolucaoVista = AJogo.SolucaoVista;
    // Run again because the read time and the board may differ: a board read complete and correct
    // keeps its clock stopped.
    AcertarRelogio(AEstado);
    return mudou | IrParaPrimeiraVazia(AEstado);
}

// With no board n is 0, so the vectors are empty and the board is never read; values are stored
// row-major at r * n + c.
TJogadasFeitas JogadasFeitas(const TEstadoJogo& AEstado) {
    const TSomadoBoard* board = AEstado.Board.get();
    const int32_t n = board ? board->Size() : 0;
    TJogadasFeitas feitas{std::vector<int32_t>(static_cast<size_t>(n) * n, 0),
                          AEstado.Notas.Todas()};
    for (int32_t r = 0; r < n; ++r)
        for (int32_t c = 0; c < n; ++c)
            feitas.Valores[static_cast<size_t>(r) * n + c] = board->GetCell(r, c).Value;
    return feitas;
}

void GuardarValoresBase(TEstadoJogo& AEstado) {
    TJogadasFeitas feitas = JogadasFeitas(AEstado);
    AEstado.ValoresGravados = std::move(feitas.Valores);
    AEstado.NotasGravadas = std::move(feitas.Notas);
}

// No board means nothing to save. A baseline of the wrong size counts as unsaved; with n = 9 it
// must hold 81 values, so a cleared baseline makes any board count as having moves to save.
bool HaJogadasPorGravar(const TEstadoJogo& AEstado) {
    const TSomadoBoard* board = AEstado.Board.get();
    if (!board) return false;
    const int32_t n = board->Size();
    if (AEstado.ValoresGravados.size() != static_cast<size_t>(n) * n) return true;
    for (int32_t r = 0; r < n; ++r)
        for (int32_t c = 0; c < n; ++c)
            if (board->GetCell(r, c).Value !=
                AEstado.ValoresGravados[static_cast<size_t>(r) * n + c])
                return true;
    return AEstado.Notas.Todas() != AEstado.NotasGravadas;
}

// ---- The information box and the finish

uint32_t Informar(TEstadoJogo& AEstado, const QStringList& ALinhas) {
    // Replaces the whole box and clears FimActual, so callers reporting the finish set FimActual
    // only after calling Informar.
    AEstado.Informacao = ALinhas;
    AEstado.InicioDoRelato = 0;
    AEstado.FimActual = false;
    return mInformacao;
}

// Marks where the appended report begins; an empty list changes nothing and leaves FimActual as it
// was.
uint32_t Acrescentar(TEstadoJogo& AEstado, const QStringList& ALinhas) {
    if (ALinhas.isEmpty()) return 0;
    AEstado.InicioDoRelato = AEstado.Informacao.size();
    AEstado.Informacao << ALinhas;
    return mInformacao;
}

// Only white cells count: each must hold its solution digit, and a board with no white cell is
// never complete.
bool TabuleiroCompletoECorrecto(const TSomadoBoard& ABoard) {
    bool algumaBranca = false;
    for (int32_t r = 0; r < ABoard.Size(); ++r)
        for (int32_t c = 0; c < ABoard.Size(); ++c) {
            const TSomadoCell cell = ABoard.GetCell(r, c);
            if (cell.CellType != TCellType::ctEmpty) continue;
            algumaBranca = true;
            if (cell.Value == 0 || cell.Value != cell.Solution) return false;
        }
    return algumaBranca;
}

// The clock runs only while a board is in play, not minimised, not paused, still playing and not
// yet complete and correct; every change to those calls this again.
void AcertarRelogio(TEstadoJogo& AEstado) {
    AEstado.Relogio.Acertar(AEstado.Board && !AEstado.Minimizada && !AEstado.EmPausa &&
                            AEstado.GameState == TGameState::gsPlaying &&
                            !TabuleiroCompletoECorrecto(*AEstado.Board));
}

uint32_t DepoisDeMudarDigitos(TEstadoJogo& AEstado) {
    // Only a game in play can finish here; the clock is adjusted before the state changes, and the
    // completed board alone already stops it, so the time reported is final.
    if (AEstado.GameState == TGameState::gsPlaying && TabuleiroCompletoECorrecto(*AEstado.Board)) {
        AcertarRelogio(AEstado);
        AEstado.GameState = TGameState::gsSolved;
        AEstado.VerificacaoActual = false;
        QStringList linhas{
            QStringLiteral("Parabéns! Puzzle resolvido correctamente."),
            QStringLiteral("Tempo de jogo: %1.").arg(TRelogio::Texto(AEstado.Relogio.TempoMs()))};
        // Singular and plural differ: 1 hint gives "Com 1 dica.", 3 give "Com 3 dicas.".
        if (AEstado.Dicas > 0)
            linhas << (AEstado.Dicas == 1 ? QStringLiteral("Com 1 dica.")
                                          : QStringLiteral("Com %1 dicas.").arg(AEstado.Dicas));
        if (AEstado.Explicacoes > 0)
            linhas
                << (AEstado.Explicacoes == 1
                        ? QStringLiteral("Resolvido com 1 explicação.")
                        : QStringLiteral("Resolvido com %1 explicações.").arg(AEstado.Explicacoes));
        const uint32_t mudou = Informar(AEstado, linhas);
        AEstado.FimActual = true;
        return mudou | mFim;
    }
    // A change that breaks a solved board returns it to play so the clock runs again.
    if (AEstado.GameState == TGameState::gsSolved) AEstado.GameState = TGameState::gsPlaying;
    AcertarRelogio(AEstado);
    if (AEstado.FimActual)
        // The congratulation told of digits that are no longer on the board.
        return Informar(AEstado, {QStringLiteral("O puzzle deixou de estar resolvido — o relógio "
                                                 "voltou a contar.")});
    // Any digit change makes the last check's counts stale; the flag is cleared so the warning is
    // shown once.
    if (AEstado.VerificacaoActual) {
        AEstado.VerificacaoActual = false;
        return Informar(AEstado, {QStringLiteral("As jogadas mudaram desde a última verificação "
                                                 "— carregue em Verificar de novo.")});
    }
    return 0;
}

// ---- The current cell

bool PodeSeleccionar(const TEstadoJogo& AEstado, int32_t ARow, int32_t ACol) {
    return AEstado.Board && CelulaBranca(*AEstado.Board, ARow, ACol);
}

// Returns 0 when the cursor does not move, so callers can OR it in without a spurious mCursor.
uint32_t ColocarCursor(TEstadoJogo& AEstado, int32_t ARow, int32_t ACol) {
    const TCursor novo{ARow, ACol};
    if (novo == AEstado.Cursor) return 0;
    AEstado.Cursor = novo;
    return mCursor;
}

bool BrancaNaDireccao(const TSomadoBoard& ABoard, int32_t ARow, int32_t ACol, int32_t ADeltaRow,
                      int32_t ADeltaCol, int32_t& ARowDestino, int32_t& AColDestino) {
    // A zero step would never move from the start cell, so the search below could not end.
    if (ADeltaRow == 0 && ADeltaCol == 0) return false;
    const auto dentro = [&ABoard](int32_t r, int32_t c) {
        return r >= 0 && c >= 0 && r < ABoard.Size() && c < ABoard.Size();
    };
    // Walks in a straight line, skipping non-white cells, and stops at the edge without wrapping.
    for (int32_t r = ARow + ADeltaRow, c = ACol + ADeltaCol; dentro(r, c);
         r += ADeltaRow, c += ADeltaCol)
        if (CelulaBranca(ABoard, r, c)) {
            ARowDestino = r;
            AColDestino = c;
            return true;
        }
    return false;
}

// The arrows jump over non-white cells along a row or column and stop at the edge; Seguinte and
// Anterior wrap round in reading order. When nothing is found the cursor stays and 0 is returned.
uint32_t MoverCursor(TEstadoJogo& AEstado, TMovimento AMovimento) {
    if (!AEstado.Board) return 0;
    const TCursor actual = AEstado.Cursor;
    int32_t r = 0, c = 0;
    bool encontrada = false;
    const auto naDireccao = [&](int32_t ADeltaRow, int32_t ADeltaCol) {
        return BrancaNaDireccao(*AEstado.Board, actual.Row, actual.Col, ADeltaRow, ADeltaCol, r, c);
    };
    switch (AMovimento) {
    case TMovimento::Cima:
        encontrada = naDireccao(-1, 0);
        break;
    case TMovimento::Baixo:
        encontrada = naDireccao(1, 0);
        break;
    case TMovimento::Esquerda:
        encontrada = naDireccao(0, -1);
        break;
    case TMovimento::Direita:
        encontrada = naDireccao(0, 1);
        break;
    case TMovimento::Seguinte:
        encontrada = BrancaSeguinte(AEstado, 1, r, c);
        break;
    case TMovimento::Anterior:
        encontrada = BrancaSeguinte(AEstado, -1, r, c);
        break;
    }
    return encontrada ? ColocarCursor(AEstado, r, c) : 0;
}

// The first empty white cell in reading order, or the first white cell when all are filled; with
// no white cell the cursor is left alone.
uint32_t IrParaPrimeiraVazia(TEstadoJogo& AEstado) {
    if (!AEstado.Board) return 0;
    const int32_t n = AEstado.Board->Size();
    for (int32_t i = 0; i < n * n; ++i)
        if (VaziaBranca(AEstado, i / n, i % n)) return ColocarCursor(AEstado, i / n, i % n);
    for (int32_t i = 0; i < n * n; ++i)
        if (PodeSeleccionar(AEstado, i / n, i % n)) return ColocarCursor(AEstado, i / n, i % n);
    return 0;
}

// Searches forward only, from the cell after (ARow, ACol), without wrapping: with n = 9 and (2, 8)
// the search starts at index 27, the cell (3, 0).
uint32_t AvancarParaProximaVazia(TEstadoJogo& AEstado, int32_t ARow, int32_t ACol) {
    if (!AEstado.Board) return 0;
    const int32_t n = AEstado.Board->Size();
    for (int32_t i = ARow * n + ACol + 1; i < n * n; ++i)
        if (VaziaBranca(AEstado, i / n, i % n)) return ColocarCursor(AEstado, i / n, i % n);
    return 0;
}

// ---- Digits and marks

uint32_t EscreverDigito(TEstadoJogo& AEstado, int32_t ADigito) {
    // Refused while the solution shows, off a white cell, or for a digit outside 1 to 9.
    const auto [r, c] = AEstado.Cursor;
    if (AEstado.MostraSolucao() || !PodeSeleccionar(AEstado, r, c) || ADigito < 1 || ADigito > 9)
        return 0;
    const int32_t antes = AEstado.Board->GetCell(r, c).Value;
    ColocarDigito(AEstado, r, c, ADigito);
    uint32_t mudou = mTabuleiro | mHistorico | AvancarParaProximaVazia(AEstado, r, c);
    // The same digit written again still registers its step and moves the cursor, but does not run
    // the finish check.
    if (ADigito != antes) mudou |= DepoisDeMudarDigitos(AEstado);
    return mudou;
}

uint32_t ApagarCelula(TEstadoJogo& AEstado) {
    const auto [r, c] = AEstado.Cursor;
    if (AEstado.MostraSolucao() || !PodeSeleccionar(AEstado, r, c)) return 0;
    const int32_t antes = AEstado.Board->GetCell(r, c).Value;
    // An empty cell gives 0 and registers no step.
    if (antes == 0) return 0;
    AEstado.Historico.Registar({{{r, c, antes, 0}}, {}});
    EscreverValor(*AEstado.Board, r, c, 0);
    return mTabuleiro | mHistorico | DepoisDeMudarDigitos(AEstado);
}

// Marks go only on an empty white cell and never while the solution shows.
bool PodeMarcar(const TEstadoJogo& AEstado) {
    return !AEstado.MostraSolucao() && VaziaBranca(AEstado, AEstado.Cursor.Row, AEstado.Cursor.Col);
}

uint32_t AlternarNota(TEstadoJogo& AEstado, int32_t ADigito) {
    if (!PodeMarcar(AEstado) || ADigito < 1 || ADigito > 9) return 0;
    const auto [r, c] = AEstado.Cursor;
    const uint16_t antes = AEstado.Notas.Da(r, c);
    // Each digit has its own bit, 1 << ADigito, so bit 0 is unused; XOR toggles it: marks 0x6 (1
    // and 2) with digit 2 become 0x2.
    return RegistarNotas(AEstado, {{r, c, antes, static_cast<uint16_t>(antes ^ (1u << ADigito))}});
}

uint32_t ApagarNotas(TEstadoJogo& AEstado, bool ATodas) {
    if (!AEstado.Board || AEstado.MostraSolucao()) return 0;
    // The change lists from ApagarTodas or ApagarDe are applied by RegistarNotas; with no marks to
    // clear no step is registered.
    return RegistarNotas(AEstado,
                         ATodas ? AEstado.Notas.ApagarTodas()
                                : AEstado.Notas.ApagarDe(AEstado.Cursor.Row, AEstado.Cursor.Col));
}

// ---- The whole board

uint32_t VerSolucao(TEstadoJogo& AEstado) {
    TSomadoBoard* board = AEstado.Board.get();
    if (!board) return 0;
    // Toggles: showing sets gsSolutionShown, hiding always returns to gsPlaying. SolucaoVista,
    // once set, stays true for the rest of the game.
    const bool mostrar = !AEstado.MostraSolucao();
    AEstado.GameState = mostrar ? TGameState::gsSolutionShown : TGameState::gsPlaying;
    AEstado.SolucaoVista = AEstado.SolucaoVista || mostrar;
    const TCellDisplayState marca =
        mostrar ? TCellDisplayState::cdsRevealed : TCellDisplayState::cdsNormal;
    for (int32_t r = 0; r < board->Size(); ++r)
        for (int32_t c = 0; c < board->Size(); ++c) {
            TSomadoCell cell = board->GetCell(r, c);
            if (cell.CellType != TCellType::ctEmpty) continue;
            cell.DisplayState = marca;
            board->SetCell(r, c, cell);
        }
    AEstado.VerificacaoActual = false;
    AcertarRelogio(AEstado);
    // mHistorico is included because undo and redo are refused while the solution shows.
    return mTabuleiro | mLegendas | mHistorico |
           Informar(AEstado,
                    {mostrar ? QStringLiteral("Solução revelada. Clique novamente para esconder.")
                             : QStringLiteral("Solução escondida — as suas jogadas "
                                              "continuam como estavam.")});
}

uint32_t Verificar(TEstadoJogo& AEstado) {
    TSomadoBoard* board = AEstado.Board.get();
    if (!board) return 0;
    if (AEstado.MostraSolucao())
        return Informar(
            AEstado,
            {QStringLiteral("A solução já está visível — verificar não faz sentido agora.")});
    int32_t corretas = 0, erradas = 0, porPreencher = 0;
    // A complete board finishes the game here too; FimActual is set after Informar, which clears
    // it.
    if (board->VerificarJogadas(corretas, erradas, porPreencher)) {
        AEstado.GameState = TGameState::gsSolved;
        AcertarRelogio(AEstado);
        const uint32_t mudou =
            Informar(AEstado, {QStringLiteral("Parabéns! Puzzle resolvido correctamente.")});
        AEstado.FimActual = true;
        return mTabuleiro | mudou;
    }
    const uint32_t mudou =
        Informar(AEstado, {QStringLiteral("Correctas: %1. Erradas: %2. Por preencher: %3.")
                               .arg(corretas)
                               .arg(erradas)
                               .arg(porPreencher)});
    // Marks this report as the latest check, so the next digit change replaces it with a warning.
    AEstado.VerificacaoActual = true;
    return mTabuleiro | mudou;
}

uint32_t Limpar(TEstadoJogo& AEstado) {
    TSomadoBoard* board = AEstado.Board.get();
    if (!board) return 0;
    // One step over the whole board records every mark and every non-zero value, so a single undo
    // brings the whole board back.
    TPassoHistorico apagadas{{}, AEstado.Notas.ApagarTodas(), true};
    for (int32_t r = 0; r < board->Size(); ++r)
        for (int32_t c = 0; c < board->Size(); ++c)
            if (const int32_t valor = board->GetCell(r, c).Value; valor != 0)
                apagadas.Mudancas.push_back({r, c, valor, 0});
    AEstado.Notas.Aplicar(apagadas.Notas, false);
    AEstado.Historico.Registar(std::move(apagadas));
    board->LimparJogadas();
    AEstado.GameState = TGameState::gsPlaying;
    AEstado.VerificacaoActual = false;
    AcertarRelogio(AEstado);
    // After clearing every white cell is empty, so the cursor goes to the first white cell.
    return mTabuleiro | mLegendas | mHistorico | mFoco | IrParaPrimeiraVazia(AEstado) |
           Informar(AEstado, {QStringLiteral("Puzzle limpo — a solução mantém-se, só as jogadas "
                                             "foram apagadas.")});
}

uint32_t Dica(TEstadoJogo& AEstado) {
    if (!AEstado.Board || AEstado.MostraSolucao()) return 0;
    int32_t r = AEstado.Cursor.Row, c = AEstado.Cursor.Col;
    uint32_t mudou = 0;
    if (!VaziaBranca(AEstado, r, c)) {
        // Off an empty white cell the hint goes to a random empty cell and moves the cursor there;
        // a board with none gives 0 and counts no hint.
        if (!EscolherVaziaAoAcaso(AEstado, r, c)) return 0;
        mudou |= ColocarCursor(AEstado, r, c);
    }
    // Counted before the digit is placed, so a finish caused by this hint reports it among the
    // hints.
    ++AEstado.Dicas;
    // The solution digit goes in through ColocarDigito, so the hint is undoable and removes that
    // digit from the marks of its runs.
    ColocarDigito(AEstado, r, c, AEstado.Board->GetCell(r, c).Solution);
    mudou |= DepoisDeMudarDigitos(AEstado);
    return mudou | mTabuleiro | mHistorico | mFoco | AvancarParaProximaVazia(AEstado, r, c);
}

// ---- Pause

uint32_t AlternarPausa(TEstadoJogo& AEstado) {
    // Pausing needs a board in play; resuming is always allowed.
    if (!AEstado.EmPausa && (!AEstado.Board || AEstado.GameState != TGameState::gsPlaying))
        return 0;
    AEstado.EmPausa = !AEstado.EmPausa;
    AcertarRelogio(AEstado);
    const QStringList linhas =
        AEstado.EmPausa ? QStringList{QStringLiteral("Jogo em pausa — o relógio parou."),
                                      QStringLiteral("Pausa ou Ctrl+Shift+P para continuar.")}
                        : QStringList{QStringLiteral("O jogo continua.")};
    return mTabuleiro | mOcupacao | mHistorico | Informar(AEstado, linhas);
}

// ---- What the board points at

namespace {

bool NoRun(const TSomadoGroup* ARun, int32_t ARow, int32_t ACol) {
    if (!ARun) return false;
    // A horizontal run covers its start row from StartCol for Length cells: StartCol 2 with Length
    // 3 covers columns 2, 3 and 4; a vertical run likewise down its column.
    return ARun->IsHorizontal ? ARow == ARun->StartRow && ACol >= ARun->StartCol &&
                                    ACol < ARun->StartCol + ARun->Length
                              : ACol == ARun->StartCol && ARow >= ARun->StartRow &&
                                    ARow < ARun->StartRow + ARun->Length;
}

} // namespace

TDestaque DestaqueDe(const TEstadoJogo& AEstado, int32_t ARow, int32_t ACol) {
    // Order of precedence: nothing off white cells or while paused, then the explanation step's
    // cell and runs, then the current cell's runs.
    if (!PodeSeleccionar(AEstado, ARow, ACol) || AEstado.EmPausa) return TDestaque::Nenhum;
    if (AEstado.Passo) {
        if (ARow == AEstado.Passo->Row && ACol == AEstado.Passo->Col) return TDestaque::PassoCelula;
        for (const TSomadoGroup& grupo : AEstado.Passo->Runs)
            if (NoRun(&grupo, ARow, ACol)) return TDestaque::Passo;
    }
    if (!AEstado.MostrarRuns || AEstado.MostraSolucao()) return TDestaque::Nenhum;
    const auto [r, c] = AEstado.Cursor;
    if (!PodeSeleccionar(AEstado, r, c)) return TDestaque::Nenhum;
    // Only the rows and columns through the current cell can hold its runs.
    if (ARow == r && NoRun(RunDaCelula(*AEstado.Board, r, c, true), ARow, ACol))
        return TDestaque::Run;
    if (ACol == c && NoRun(RunDaCelula(*AEstado.Board, r, c, false), ARow, ACol))
        return TDestaque::Run;
    return TDestaque::Nenhum;
}

// ---- Undo and redo

bool PodeDesfazer(const TEstadoJogo& AEstado) {
    // Undo and redo are refused while the solution shows, even with steps in the history.
    return AEstado.Board && !AEstado.MostraSolucao() && AEstado.Historico.PodeDesfazer();
}

bool PodeRefazer(const TEstadoJogo& AEstado) {
    return AEstado.Board && !AEstado.MostraSolucao() && AEstado.Historico.PodeRefazer();
}

uint32_t Desfazer(TEstadoJogo& AEstado) {
    TPassoHistorico passo;
    if (!PodeDesfazer(AEstado) || !AEstado.Historico.Desfazer(passo)) return 0;
    // The history hands back the step to undo; true writes its earlier values. Refazer below
    // writes the later ones.
    return AplicarPasso(AEstado, passo, true);
}

uint32_t Refazer(TEstadoJogo& AEstado) {
    TPassoHistorico passo;
    if (!PodeRefazer(AEstado) || !AEstado.Historico.Refazer(passo)) return 0;
    return AplicarPasso(AEstado, passo, false);
}

} // namespace Jogadas
