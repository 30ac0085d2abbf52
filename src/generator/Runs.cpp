// Turning a pattern of blocked and white cells into cell kinds, clue cells and runs.
#include "generator/GeradorInterno.h"

// Converts a grid of blocked and white cells into a board's runs, cell kinds and clue cells, and
// checks the grid against the run rules. GrelhaDoTabuleiro reads a board's cells into the grid,
// and ExtrairGrupos scans it row by row, then column by column, for maximal white stretches.
// PreencherRuns takes each run's sum from the clue cell just before it. AplicarGrelha instead
// rebuilds every cell from the grid and marks those clue cells. MaiorRegiaoBranca and
// BrancasLigadas test whether the white cells outside row 0 and column 0 form one connected
// region.
TGrelhaBooleana GrelhaBloqueada() {
    TGrelhaBooleana g;
    for (auto& linha : g)
        linha.fill(true);
    return g;
}

// Only the N × N corner is overwritten, so every position past the board stays blocked; anything
// that is not ctEmpty counts as blocked.
TGrelhaBooleana GrelhaDoTabuleiro(const TSomadoBoard& ABoard) {
    TGrelhaBooleana g = GrelhaBloqueada();
    const int32_t N = ABoard.Size();
    for (int32_t r = 0; r < N; ++r)
        for (int32_t c = 0; c < N; ++c)
            g[r][c] = ABoard.GetCell(r, c).CellType != TCellType::ctEmpty;
    return g;
}

bool ExtrairGrupos(const TGrelhaBooleana& g, int32_t N, TSomadoGroupArray& AAcross,
                   TSomadoGroupArray& ADown) {
    AAcross.clear();
    ADown.clear();
    // A pattern that breaks the rules is still read to the end: a board read from a file may
    // break them, and its runs of 2 to 9 cells still take part in the game.
    bool valido = true;
    // Length of the run through each white cell, per direction; 0 outside runs.
    std::array<std::array<uint8_t, CLadoMaximo>, CLadoMaximo> compH{}, compV{};

    for (int32_t r = 0; r < N; ++r) {
        int32_t c = 0;
        while (c < N) {
            if (g[r][c]) {
                ++c;
                continue;
            }
            const int32_t s = c;
            while (c < N && !g[r][c])
                ++c;
            const int32_t len = c - s;
            // A stretch that is too long records no run and leaves its cells at length 0, so the
            // check after both scans also flags those cells.
            if (len > CComprimentoMaximoRun)
                valido = false;
            else if (len >= 2) {
                AAcross.push_back({r, s, len, 0, true});
                for (int32_t k = s; k < c; ++k)
                    compH[r][k] = static_cast<uint8_t>(len);
            }
        }
    }
    for (int32_t c = 0; c < N; ++c) {
        int32_t r = 0;
        while (r < N) {
            if (g[r][c]) {
                ++r;
                continue;
            }
            const int32_t s = r;
            while (r < N && !g[r][c])
                ++r;
            const int32_t len = r - s;
            if (len > CComprimentoMaximoRun)
                valido = false;
            else if (len >= 2) {
                ADown.push_back({s, c, len, 0, false});
                for (int32_t k = s; k < r; ++k)
                    compV[k][c] = static_cast<uint8_t>(len);
            }
        }
    }
    // A white cell must belong to a run of at least 2 in some direction. For example, a cell with
    // black on both sides across, inside a 10-cell stretch down, has 0 for both lengths.
    for (int32_t r = 0; r < N; ++r)
        for (int32_t c = 0; c < N; ++c)
            if (!g[r][c] && compH[r][c] < 2 && compV[r][c] < 2) valido = false;
    return valido;
}

bool PreencherRuns(TSomadoBoard& ABoard) {
    TSomadoGroupArray across, down;
    const bool valido = ExtrairGrupos(GrelhaDoTabuleiro(ABoard), ABoard.Size(), across, down);
    // A run on the board's edge, or after a plain black cell, has no clue: sum 0.
    const auto pista = [&ABoard](int32_t r, int32_t c) {
        // Off the board (a run starting in row or column 0) or on a plain black cell, a default
        // cell is returned, whose sums give clue 0.
        return r >= 0 && c >= 0 && ABoard.GetCell(r, c).CellType == TCellType::ctClue
                   ? ABoard.GetCell(r, c)
                   : TSomadoCell{};
    };
    for (TSomadoGroup& run : across)
        run.Sum = pista(run.StartRow, run.StartCol - 1).RightSum;
    for (TSomadoGroup& run : down)
        run.Sum = pista(run.StartRow - 1, run.StartCol).DownSum;
    ABoard.SetGroups(across, down);
    return valido;
}

bool AplicarGrelha(TSomadoBoard& ABoard, const TGrelhaBooleana& g) {
    const int32_t N = ABoard.Size();
    TSomadoGroupArray across, down;
    if (!ExtrairGrupos(g, N, across, down)) return false;

    // Every cell is reset before any clue is marked; in the other order the reset would turn the
    // marked clue cells back into black ones.
    for (int32_t r = 0; r < N; ++r)
        for (int32_t c = 0; c < N; ++c) {
            TSomadoCell cell = ABoard.GetCell(r, c);
            cell.CellType = g[r][c] ? TCellType::ctBlack : TCellType::ctEmpty;
            cell.RightSum = 0;
            cell.DownSum = 0;
            cell.Value = 0;
            cell.Solution = 0;
            cell.DisplayState = TCellDisplayState::cdsNormal;
            ABoard.SetCell(r, c, cell);
        }
    auto marcarPista = [&ABoard](int32_t r, int32_t c) {
        TSomadoCell cell = ABoard.GetCell(r, c);
        cell.CellType = TCellType::ctClue;
        ABoard.SetCell(r, c, cell);
    };
    for (const TSomadoGroup& run : across)
        marcarPista(run.StartRow, run.StartCol - 1);
    for (const TSomadoGroup& run : down)
        marcarPista(run.StartRow - 1, run.StartCol);
    ABoard.SetGroups(across, down);
    return true;
}

int32_t MaiorRegiaoBranca(const TGrelhaBooleana& g, int32_t N) {
    TGrelhaBooleana visitada{};
    std::array<TPosicaoGrelha, CLadoMaximo * CLadoMaximo> pilha;
    int32_t maior = 0;
    // Row 0 and column 0 are left out of the flood fill, and BrancasLigadas counts its white cells
    // over the same range.
    for (int32_t r = 1; r < N; ++r)
        for (int32_t c = 1; c < N; ++c) {
            if (g[r][c] || visitada[r][c]) continue;
            int32_t topo = 0, tamanho = 0;
            // A cell is marked visited when it is pushed, so each cell enters the stack at most
            // once and a stack of CLadoMaximo² entries cannot overflow.
            pilha[topo++] = {r, c};
            visitada[r][c] = true;
            while (topo > 0) {
                const TPosicaoGrelha p = pilha[--topo];
                ++tamanho;
                static constexpr int32_t dr[4] = {-1, 1, 0, 0};
                static constexpr int32_t dc[4] = {0, 0, -1, 1};
                for (int k = 0; k < 4; ++k) {
                    const int32_t nr = p.R + dr[k], nc = p.C + dc[k];
                    if (nr < 1 || nr >= N || nc < 1 || nc >= N) continue;
                    if (g[nr][nc] || visitada[nr][nc]) continue;
                    visitada[nr][nc] = true;
                    pilha[topo++] = {nr, nc};
                }
            }
            if (tamanho > maior) maior = tamanho;
        }
    return maior;
}

bool BrancasLigadas(const TGrelhaBooleana& g, int32_t N) {
    int32_t brancas = 0;
    for (int32_t r = 1; r < N; ++r)
        for (int32_t c = 1; c < N; ++c)
            if (!g[r][c]) ++brancas;
    // With no white cells the grid counts as connected; otherwise the largest region must hold all
    // of them, e.g. 12 white cells split into regions of 8 and 4 give false.
    return brancas == 0 || brancas == MaiorRegiaoBranca(g, N);
}
