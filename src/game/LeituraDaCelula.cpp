/*
 * Builds the spoken text of a cell for a screen reader. NomeDaCelula gives the cell's position and
 * then, by cell type, either the clue's sums with their run lengths or the white cell's digit,
 * marks and colour states as words, with the parts joined by commas. DescricaoDaCelula gives the
 * longer run or combination text, flattened to one line. Both return empty outside the board or
 * when there is no board, and the pause replaces every cell's content.
 */
#include "game/LeituraDaCelula.h"

#include "game/AjudasRegras.h"
#include "game/UnitSomadoJogo.h"

#include <QStringList>

namespace {

// Example: Soma("→", 16, 3) gives "→ 16 em 3 casas".
QString Soma(const char* ASeta, int32_t ASoma, int32_t ACasas) {
    return QStringLiteral("%1 %2 em %3 casas").arg(QString::fromUtf8(ASeta)).arg(ASoma).arg(ACasas);
}

// A clue's across sum belongs to the run that starts just right of it, and its down sum to the one
// that starts just below. A sum is told only when that run exists and the sum is positive, so a
// clue with one direction gives one part after "pista".
QStringList Pista(const TSomadoBoard& ABoard, const TSomadoCell& ACelula, int32_t ARow,
                  int32_t ACol) {
    QStringList partes{QStringLiteral("pista")};
    // The cell after a clue starts its run.
    if (const TSomadoGroup* run = RunDaCelula(ABoard, ARow, ACol + 1, true);
        run && ACelula.RightSum > 0)
        partes << Soma("→", ACelula.RightSum, run->Length);
    if (const TSomadoGroup* run = RunDaCelula(ABoard, ARow + 1, ACol, false);
        run && ACelula.DownSum > 0)
        partes << Soma("↓", ACelula.DownSum, run->Length);
    return partes;
}

// Bit d stands for mark d, with d from 1 to 9, so bit 0 is never read. A mask with bits 1, 3 and 7
// gives "notas 1, 3, 7".
QString Notas(uint16_t ANotas) {
    QStringList digitos;
    for (int32_t d = 1; d <= 9; ++d)
        if (ANotas & (1u << d)) digitos << QString::number(d);
    return QStringLiteral("notas ") + digitos.join(QStringLiteral(", "));
}

QStringList Branca(const TJogo& AJogo, const TSomadoCell& ACelula, int32_t ARow, int32_t ACol) {
    QStringList partes;
    // While the solution shows, the solution digit is read instead of the player's, as on screen;
    // marks are told only when that digit is 0.
    const int32_t digito = AJogo.MostraSolucao() ? ACelula.Solution : ACelula.Value;
    if (digito == 0) {
        partes << QStringLiteral("vazia");
        if (const uint16_t notas = AJogo.Notas(ARow, ACol)) partes << Notas(notas);
    } else {
        partes << QString::number(digito);
    }
    // What the drawing tells by colour alone.
    switch (ACelula.DisplayState) {
    case TCellDisplayState::cdsCorrect:
        partes << QStringLiteral("certa");
        break;
    case TCellDisplayState::cdsWrong:
        partes << QStringLiteral("errada");
        break;
    case TCellDisplayState::cdsRevealed:
        partes << QStringLiteral("revelada");
        break;
    case TCellDisplayState::cdsNormal:
        break;
    }
    if (AJogo.CelulaEmConflito(ARow, ACol)) partes << QStringLiteral("em conflito");
    // The current cell is needed only to drop the run highlight that every cell of its own runs
    // carries.
    const TCursor cursor = AJogo.Cursor();
    const bool actual = cursor.Row == ARow && cursor.Col == ACol;
    switch (AJogo.DestaqueDe(ARow, ACol)) {
    case TDestaque::Run:
        // The current cell is in its own runs: saying so tells nothing.
        if (!actual) partes << QStringLiteral("numa corrida da casa actual");
        break;
    case TDestaque::Passo:
        partes << QStringLiteral("no passo explicado");
        break;
    case TDestaque::PassoCelula:
        partes << QStringLiteral("a casa que o passo conclui");
        break;
    case TDestaque::Nenhum:
        break;
    }
    return partes;
}

// A missing board, or any coordinate outside 0..Size()-1, makes both public functions return an
// empty string.
bool NoTabuleiro(const TJogo& AJogo, int32_t ARow, int32_t ACol) {
    const TSomadoBoard* board = AJogo.Board();
    return board && ARow >= 0 && ACol >= 0 && ARow < board->Size() && ACol < board->Size();
}

} // namespace

QString NomeDaCelula(const TJogo& AJogo, int32_t ARow, int32_t ACol) {
    if (!NoTabuleiro(AJogo, ARow, ACol)) return {};
    // Positions are told 1-based: (2, 3) reads "Linha 3, coluna 4: ".
    const QString posicao = QStringLiteral("Linha %1, coluna %2: ").arg(ARow + 1).arg(ACol + 1);
    // The pause hides the board from the ear as from the eye.
    if (AJogo.EmPausa()) return posicao + QStringLiteral("escondida, jogo em pausa");
    const TSomadoBoard& board = *AJogo.Board();
    const TSomadoCell celula = board.GetCell(ARow, ACol);
    switch (celula.CellType) {
    case TCellType::ctClue:
        return posicao + Pista(board, celula, ARow, ACol).join(QStringLiteral(", "));
    case TCellType::ctEmpty:
        return posicao + Branca(AJogo, celula, ARow, ACol).join(QStringLiteral(", "));
    case TCellType::ctBlack:
        break;
    }
    // Black cells, and any cell type the switch does not return for, read as "preta".
    return posicao + QStringLiteral("preta");
}

QString DescricaoDaCelula(const TJogo& AJogo, int32_t ARow, int32_t ACol) {
    if (!NoTabuleiro(AJogo, ARow, ACol) || AJogo.EmPausa()) return {};
    const TSomadoBoard& board = *AJogo.Board();
    // Clue cells get their combinations. Other cells get the run description, except while the
    // solution shows, when the text is empty.
    const QString texto = board.GetCell(ARow, ACol).CellType == TCellType::ctClue
                              ? CombinacoesDaPista(board, ARow, ACol)
                          : AJogo.MostraSolucao() ? QString()
                                                  : DescreverRunsDaCelula(board, ARow, ACol);
    // Text of several lines becomes one, with each line break turned into "; ".
    return QString(texto).replace(u'\n', QStringLiteral("; "));
}
