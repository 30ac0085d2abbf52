/*
 * Builds the rule aids' text and checks from the board and the generator's combination table,
 * where a combination is a bit set with bit d standing for digit d. Each set is turned into text
 * such as "1+2+7", the texts are sorted, and the sum and cell count go in front. Clue tooltips
 * list every combination of a clue's sums, while a white cell's runs list only those holding every
 * digit already placed, and none once a digit repeats. The conflict check looks at both runs of a
 * cell for a repeated digit, or for a full run whose total misses the clue.
 */
#include "game/AjudasRegras.h"

#include "generator/UnitSomadoGenerator.h"

#include <QStringList>

#include <algorithm>

namespace {

// Reads only bits 1 to 9, so bit 0 and higher bits never show; a set with bits 1, 2 and 7 gives
// "1+2+7", and an empty set gives "".
QString DigitosDoConjunto(uint32_t AConjunto) {
    QStringList digitos;
    for (int32_t d = 1; d <= 9; ++d)
        if (AConjunto & (1u << d)) digitos << QString::number(d);
    return digitos.join(u'+');
}

} // namespace

QString CombinacoesDaSoma(int32_t ASoma, int32_t ACasas) {
    QStringList combinacoes;
    for (const auto conjunto : Combinacoes(ACasas, ASoma))
        combinacoes << DigitosDoConjunto(static_cast<uint32_t>(conjunto));
    // Every combination lists its digits in ascending order, so text order is digit order.
    std::sort(combinacoes.begin(), combinacoes.end());
    const QString texto = QStringLiteral("%1 em %2 casas: ").arg(ASoma).arg(ACasas);
    return texto + (combinacoes.isEmpty() ? QStringLiteral("nenhuma combinação")
                                          : combinacoes.join(QStringLiteral(", ")));
}

QString CombinacoesDaPista(const TSomadoBoard& ABoard, int32_t ARow, int32_t ACol) {
    // Coordinates off the board give empty text instead of reading outside the grid.
    if (ARow < 0 || ACol < 0 || ARow >= ABoard.Size() || ACol >= ABoard.Size()) return {};
    const TSomadoCell pista = ABoard.GetCell(ARow, ACol);
    if (pista.CellType != TCellType::ctClue) return {};
    QStringList linhas;
    // The cell after a clue starts its run.
    const TSomadoGroup* aDireita = RunDaCelula(ABoard, ARow, ACol + 1, true);
    // A line is written only when the clue has that sum and a run starts next to it, so a clue may
    // give zero, one or two lines.
    if (pista.RightSum > 0 && aDireita)
        linhas << QStringLiteral("→ ") + CombinacoesDaSoma(pista.RightSum, aDireita->Length);
    const TSomadoGroup* abaixo = RunDaCelula(ABoard, ARow + 1, ACol, false);
    if (pista.DownSum > 0 && abaixo)
        linhas << QStringLiteral("↓ ") + CombinacoesDaSoma(pista.DownSum, abaixo->Length);
    return linhas.join(u'\n');
}

namespace {

// A null run never conflicts. Example: a 2-cell run with sum 10 holding 3 and 6 is full with total
// 9, so it conflicts; with only the 3 placed it does not.
bool RunEmConflito(const TSomadoBoard& ABoard, const TSomadoGroup* ARun, int32_t AValor) {
    if (!ARun) return false;
    int32_t iguais = 0, total = 0;
    bool cheia = true;
    ParaCadaCelulaDoRun(*ARun, [&](int32_t r, int32_t c) {
        const int32_t v = ABoard.GetCell(r, c).Value;
        if (v == 0) cheia = false;
        if (v == AValor) ++iguais;
        total += v;
    });
    // iguais also counts the cell being checked, so more than one means another cell of the run
    // has the same digit.
    return iguais > 1 || (cheia && ARun->Sum > 0 && total != ARun->Sum);
}

QString CombinacoesDoRun(const TSomadoBoard& ABoard, const TSomadoGroup& ARun) {
    const int32_t casas = ARun.Length;
    uint32_t colocados = 0;
    // A digit placed twice fits no combination.
    bool repetido = false;
    // Empty cells (0) set no bit; a digit met a second time marks the run as repeated.
    for (int32_t k = 0; k < casas; ++k)
        if (const int32_t v = ABoard.GetCell(LinhaNoRun(ARun, k), ColunaNoRun(ARun, k)).Value;
            v >= 1 && v <= 9) {
            repetido = repetido || (colocados & (1u << v));
            colocados |= 1u << v;
        }
    QStringList combinacoes;
    // A zero sum or a repeated digit leaves the list empty, which shows as "nenhuma combinação".
    if (ARun.Sum > 0 && !repetido)
        for (const auto conjunto : Combinacoes(casas, ARun.Sum))
            if ((static_cast<uint32_t>(conjunto) & colocados) == colocados)
                combinacoes << DigitosDoConjunto(static_cast<uint32_t>(conjunto));
    std::sort(combinacoes.begin(), combinacoes.end());
    const QString texto = QStringLiteral("%1 em %2 casas: ").arg(ARun.Sum).arg(casas);
    return texto + (combinacoes.isEmpty() ? QStringLiteral("nenhuma combinação")
                                          : combinacoes.join(QStringLiteral(", ")));
}

} // namespace

bool DigitoEmConflito(const TSomadoBoard& ABoard, int32_t ARow, int32_t ACol) {
    // Cells that are not white, or are still empty, are never in conflict.
    if (!CelulaBranca(ABoard, ARow, ACol)) return false;
    const int32_t valor = ABoard.GetCell(ARow, ACol).Value;
    if (valor == 0) return false;
    return RunEmConflito(ABoard, RunDaCelula(ABoard, ARow, ACol, true), valor) ||
           RunEmConflito(ABoard, RunDaCelula(ABoard, ARow, ACol, false), valor);
}

QString DescreverRunsDaCelula(const TSomadoBoard& ABoard, int32_t ARow, int32_t ACol) {
    if (!CelulaBranca(ABoard, ARow, ACol)) return {};
    QStringList linhas;
    const TSomadoGroup* horizontal = RunDaCelula(ABoard, ARow, ACol, true);
    // Runs without a positive sum get no line.
    if (horizontal && horizontal->Sum > 0)
        linhas << QStringLiteral("→ ") + CombinacoesDoRun(ABoard, *horizontal);
    const TSomadoGroup* vertical = RunDaCelula(ABoard, ARow, ACol, false);
    if (vertical && vertical->Sum > 0)
        linhas << QStringLiteral("↓ ") + CombinacoesDoRun(ABoard, *vertical);
    return linhas.join(u'\n');
}
