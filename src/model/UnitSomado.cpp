/*
 * Implements the board model: a square, row-major grid of cells whose side must lie in
 * [CLadoMinimo..CLadoMaximo], its horizontal and vertical run lists, and the clearing and checking
 * of the player's digits. It also provides printf-style formatting, size and level lookups,
 * half-to-even rounding and a lookup of a cell's run. The constructor checks the side and then
 * calls Clear, so every board starts as all-black cells with no runs; SetCell and SetGroups fill
 * it afterwards. LimparJogadas and VerificarJogadas touch only white (ctEmpty) cells.
 */
#include "model/UnitSomado.h"

#include <array>
#include <cmath>
#include <cstdarg>
#include <cstdio>

std::string Format(const char* AFormato, ...) {
    va_list args;
    va_start(args, AFormato);
    va_list copia;
    // The first vsnprintf consumes the va_list it is given, so the measuring pass gets a copy and
    // args stays fresh for the real write.
    va_copy(copia, args);
    const int tamanho = std::vsnprintf(nullptr, 0, AFormato, copia);
    va_end(copia);
    std::string texto(tamanho > 0 ? static_cast<size_t>(tamanho) : 0, '\0');
    // The size passed counts the terminating null that std::string already keeps after its
    // characters; a zero or negative length (an encoding error) yields an empty string.
    if (tamanho > 0) std::vsnprintf(texto.data(), texto.size() + 1, AFormato, args);
    va_end(args);
    return texto;
}

TSomadoBoard::TSomadoBoard(int32_t ASize) : FSize(ASize) {
    if (ASize < CLadoMinimo || ASize > CLadoMaximo)
        throw ESomadoError(Format("Tamanho de tabuleiro fora do intervalo [%d..%d]: %d",
                                  CLadoMinimo, CLadoMaximo, ASize));
    Clear();
}

void TSomadoBoard::Clear() {
    FCells.assign(static_cast<size_t>(FSize) * FSize, TSomadoCell{});
    FHorizontalGroups.clear();
    FVerticalGroups.clear();
    // FDifficulty keeps its value; only the score is reset.
    FDifficultyScore = 0;
}

void TSomadoBoard::SetGroups(const TSomadoGroupArray& AHorizontal,
                             const TSomadoGroupArray& AVertical) {
    FHorizontalGroups = AHorizontal;
    FVerticalGroups = AVertical;
}

void TSomadoBoard::AtualizarSomaGrupo(bool AHorizontal, int32_t AIndice, int32_t ANovaSoma) {
    (AHorizontal ? FHorizontalGroups : FVerticalGroups)[AIndice].Sum = ANovaSoma;
}

void TSomadoBoard::LimparJogadas() {
    for (TSomadoCell& cell : FCells) {
        if (cell.CellType != TCellType::ctEmpty) continue;
        cell.Value = 0;
        cell.DisplayState = TCellDisplayState::cdsNormal;
    }
}

bool TSomadoBoard::VerificarJogadas(int32_t& ACorretas, int32_t& AErradas, int32_t& APorPreencher) {
    ACorretas = 0;
    AErradas = 0;
    APorPreencher = 0;
    for (TSomadoCell& cell : FCells) {
        if (cell.CellType != TCellType::ctEmpty) continue;
        if (cell.Value == 0) {
            ++APorPreencher;
            cell.DisplayState = TCellDisplayState::cdsNormal;
        } else if (cell.Value == cell.Solution) {
            ++ACorretas;
            cell.DisplayState = TCellDisplayState::cdsCorrect;
        } else {
            ++AErradas;
            cell.DisplayState = TCellDisplayState::cdsWrong;
        }
    }
    // True only when no white cell is wrong or still empty; a board with no white cells counts as
    // solved.
    return AErradas == 0 && APorPreencher == 0;
}

int32_t LadoDoTabuleiro(TTamanhoTabuleiro ATamanho) {
    static constexpr std::array<int32_t, 7> CLados{9, 12, 15, 20, 25, 6, 16};
    // The table is indexed by the enum's ordinal, so it follows the declaration order, not size
    // order: tt6, ordinal 5, gives 6.
    return CLados[static_cast<size_t>(ATamanho)];
}

const char* NomeNivel(TNivelDificuldade ANivel) {
    switch (ANivel) {
    case TNivelDificuldade::ndFacil:
        return "Fácil";
    case TNivelDificuldade::ndMedio:
        return "Médio";
    case TNivelDificuldade::ndDificil:
        return "Difícil";
    default:
        return "Muito Difícil";
    }
}

int64_t Arredondar(double AValor) {
    const double baixo = std::floor(AValor);
    const double resto = AValor - baixo;
    auto inteiro = static_cast<int64_t>(baixo);
    // Example: 2.5 stays 2 and 3.5 becomes 4; -2.5 floors to -3 with remainder 0.5, and because -3
    // is odd the result is -2.
    if (resto > 0.5 || (resto == 0.5 && (inteiro % 2 != 0))) ++inteiro;
    return inteiro;
}

bool CelulaBranca(const TSomadoBoard& ABoard, int32_t ARow, int32_t ACol) {
    return ARow >= 0 && ACol >= 0 && ARow < ABoard.Size() && ACol < ABoard.Size() &&
           ABoard.GetCell(ARow, ACol).CellType == TCellType::ctEmpty;
}

const TSomadoGroup* RunDaCelula(const TSomadoBoard& ABoard, int32_t ARow, int32_t ACol,
                                bool AHorizontal) {
    if (!CelulaBranca(ABoard, ARow, ACol)) return nullptr;
    // The run starts after the last blocked cell before this one; the lists hold at most one
    // run starting at each cell in each direction.
    const int32_t dr = AHorizontal ? 0 : 1, dc = AHorizontal ? 1 : 0;
    int32_t r = ARow, c = ACol;
    // For a horizontal run dr = 0 and dc = 1, so this walks left until the previous cell is black,
    // a clue or off the board.
    while (CelulaBranca(ABoard, r - dr, c - dc)) {
        r -= dr;
        c -= dc;
    }
    for (const TSomadoGroup& run :
         AHorizontal ? ABoard.HorizontalGroups() : ABoard.VerticalGroups())
        if (run.StartRow == r && run.StartCol == c) return &run;
    return nullptr;
}
