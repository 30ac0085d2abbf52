/*
 * Keeps one mark mask per cell in a flat row-major vector of side FLado, sized afresh for each
 * board by Repor or Instalar. Da and Definir ignore cells outside it. The Apagar and RetiradasPor
 * methods only compute lists of TMudancaNotas, with the marks before and after, without touching
 * the grid. Aplicar then writes a list forwards, or with AAntes backwards, which is how a history
 * step is done and undone.
 */
#include "game/Notas.h"

#include "io/UnitSomadoFicheiro.h"

std::vector<TMudancaNotas> SoRetirandoNotasMarcadas(std::vector<TMudancaNotas> ACandidatos) {
    std::vector<TMudancaNotas> mudancas;
    for (TMudancaNotas m : ACandidatos) {
        // Marks that all went would leave the cell looking unmarked, and the next fill would
        // give it the candidates: it gets them now, so that a second fill changes nothing.
        const auto mantidas = static_cast<uint16_t>(m.Antes & m.Depois);
        // Example: marks {1, 3} with candidates {3, 5} keep {3}. Marks {1}, or none, with the same
        // candidates get {3, 5}, because nothing was kept.
        if (mantidas != 0) m.Depois = mantidas;
        // Cells that would end as they were give no change, so an empty result means nothing to
        // record.
        if (m.Depois != m.Antes) mudancas.push_back(m);
    }
    return mudancas;
}

void TNotas::Repor(int32_t ALado) {
    FLado = ALado;
    FNotas.assign(static_cast<size_t>(ALado * ALado), 0);
}

void TNotas::Instalar(const TSomadoBoard& ABoard, const std::vector<uint16_t>& ANotas) {
    const int32_t n = ABoard.Size();
    Repor(n);
    // Repor has already zeroed everything, so a list of the wrong length leaves a board without
    // marks rather than misplacing them.
    if (ANotas.size() != FNotas.size()) return;
    for (int32_t r = 0; r < n; ++r)
        for (int32_t c = 0; c < n; ++c)
            if (CelulaBranca(ABoard, r, c)) Definir(r, c, ANotas[static_cast<size_t>(r * n + c)]);
}

bool TNotas::Dentro(int32_t ARow, int32_t ACol) const {
    return ARow >= 0 && ACol >= 0 && ARow < FLado && ACol < FLado;
}

uint16_t TNotas::Da(int32_t ARow, int32_t ACol) const {
    // Outside the grid, or before any Repor, a cell reads as having no marks.
    return Dentro(ARow, ACol) ? FNotas[static_cast<size_t>(ARow * FLado + ACol)] : uint16_t{0};
}

void TNotas::Definir(int32_t ARow, int32_t ACol, uint16_t ANotas) {
    if (Dentro(ARow, ACol))
        FNotas[static_cast<size_t>(ARow * FLado + ACol)] = ANotas & CTodasAsNotas;
}

bool TNotas::Alguma() const {
    for (const uint16_t notas : FNotas)
        if (notas != 0) return true;
    return false;
}

std::vector<TMudancaNotas> TNotas::ApagarTodas() const {
    std::vector<TMudancaNotas> mudancas;
    for (int32_t r = 0; r < FLado; ++r)
        for (int32_t c = 0; c < FLado; ++c)
            if (const uint16_t notas = Da(r, c); notas != 0) mudancas.push_back({r, c, notas, 0});
    return mudancas;
}

std::vector<TMudancaNotas> TNotas::ApagarDe(int32_t ARow, int32_t ACol) const {
    if (const uint16_t notas = Da(ARow, ACol); notas != 0) return {{ARow, ACol, notas, 0}};
    return {};
}

std::vector<TMudancaNotas> TNotas::RetiradasPor(const TSomadoBoard& ABoard, int32_t ARow,
                                                int32_t ACol, int32_t ADigito) const {
    std::vector<TMudancaNotas> retiradas;
    // Example: digit 4 gives bit 0x10, the same bit Notas tests for mark 4.
    const auto bit = static_cast<uint16_t>(1u << ADigito);
    // A white cell can lie in an across run and a down run; each one that exists is searched.
    for (const bool horizontal : {true, false}) {
        const TSomadoGroup* run = RunDaCelula(ABoard, ARow, ACol, horizontal);
        if (!run) continue;
        ParaCadaCelulaDoRun(*run, [&](int32_t r, int32_t c) {
            // The cell that takes the digit is left out; its own marks are not changed here.
            if (r == ARow && c == ACol) return;
            if (const uint16_t notas = Da(r, c); notas & bit)
                retiradas.push_back({r, c, notas, static_cast<uint16_t>(notas & ~bit)});
        });
    }
    return retiradas;
}

void TNotas::Aplicar(const std::vector<TMudancaNotas>& AMudancas, bool AAntes) {
    for (const TMudancaNotas& m : AMudancas)
        Definir(m.Row, m.Col, AAntes ? m.Antes : m.Depois);
}
