// The tutor followed to the end, as a player pressing Ctrl+H and doing what it says: on the
// hard boards kept with the tests (their level's reasoning cannot finish them) and on 25 × 25
// Difícil boards read as Fácil, so that steps beyond the level come late in the solve. Prints,
// per set, the share of steps by technique and the time of one call (median, 90th percentile,
// worst); for 25 × 25 the calls of the last third of the solve apart.
// Run: build/bench/tempo_tutor [FOLDER OF .smd]   (default: tests/fixtures/dificeis)
#include "game/Explicacao.h"
#include "generator/UnitSomadoGenerator.h"
#include "io/UnitSomadoFicheiro.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using TRelogio = std::chrono::steady_clock;

// Totals for one set of boards. PorTecnica is indexed by the TRaciocinio value of each counted
// step, with six slots whose slot 0 is summed into the total but never listed. Ms and MsFim hold
// call times in milliseconds.
struct TResumo {
    std::array<int64_t, 6> PorTecnica{};
    int64_t PorProcura = 0;
    int64_t ComRamos = 0;
    int64_t Tabuleiros = 0;
    int64_t Resolvidos = 0;
    std::vector<double> Ms;
    // Only calls made once fewer than a third of the starting empty cells remain. For example,
    // with 300 empty cells at the start, a call counts here once 99 or fewer are left.
    std::vector<double> MsFim;
};

// Counts white cells whose Value is still 0, so digits written by Seguir lower the count.
int32_t Vazias(const TSomadoBoard& ABoard) {
    int32_t vazias = 0;
    for (int32_t r = 0; r < ABoard.Size(); ++r)
        for (int32_t c = 0; c < ABoard.Size(); ++c)
            vazias += CelulaBranca(ABoard, r, c) && ABoard.GetCell(r, c).Value == 0;
    return vazias;
}

// Plays one board to the end. Each explained step is applied to the board, or to notes kept only
// here, which start at 0 for every cell. The loop stops at the first step that is neither a fixed
// cell nor a removal of candidates.
void Seguir(TSomadoBoard& ABoard, TResumo& AResumo, const QString& ANome = {}) {
    ++AResumo.Tabuleiros;
    std::vector<uint16_t> notas(static_cast<size_t>(ABoard.Size()) * ABoard.Size(), 0);
    const int32_t inicio = Vazias(ABoard);
    // A cap so that a board whose steps never end still stops. For example, 25 × 25 allows 50·625
    // = 31250 calls.
    for (int32_t passo = 0; passo < 50 * ABoard.Size() * ABoard.Size(); ++passo) {
        const auto t0 = TRelogio::now();
        const TPassoExplicado p = ExplicarPasso(ABoard, notas);
        const double ms = std::chrono::duration<double, std::milli>(TRelogio::now() - t0).count();
        AResumo.Ms.push_back(ms);
        // The count is taken before the step is applied, so the call is filed by the board it
        // actually saw.
        if (Vazias(ABoard) * 3 < inicio) AResumo.MsFim.push_back(ms);
        if (p.Tipo == TPassoExplicado::TTipo::FixaCelula) {
            TSomadoCell cell = ABoard.GetCell(p.Row, p.Col);
            cell.Value = p.Digito;
            ABoard.SetCell(p.Row, p.Col, cell);
        } else if (p.Tipo == TPassoExplicado::TTipo::RetiraCandidatos) {
            for (const TMudancaNotas& m : p.NotasRetiradas)
                notas[static_cast<size_t>(m.Row) * ABoard.Size() + m.Col] = m.Depois;
        } else {
            // A stop counts as solved only when no white cell is left empty. Otherwise the step's
            // explanation is printed.
            AResumo.Resolvidos += Vazias(ABoard) == 0;
            if (Vazias(ABoard) != 0)
                std::printf("  parou: %s\n", p.Linhas.join(u' ').toStdString().c_str());
            return;
        }
        // Only steps that fixed a cell or removed candidates reach this line, so the final
        // stopping call is timed but not counted.
        ++AResumo.PorTecnica[static_cast<size_t>(p.Deducao.Raciocinio)];
        const bool ramos = !p.Deducao.Ramos[0].empty();
        const bool procura =
            p.Deducao.Raciocinio == TRaciocinio::Hipotese && p.Deducao.Cadeia.empty() && !ramos;
        // Only the hard-board set passes a name, so the 25 × 25 boards print nothing here.
        if ((ramos || procura) && !ANome.isEmpty())
            std::printf("  %s: %s\n", qPrintable(ANome),
                        ramos ? "hipótese com dois ramos" : "hipótese pela procura completa");
        AResumo.ComRamos += ramos;
        AResumo.PorProcura += p.Deducao.Raciocinio == TRaciocinio::Hipotese &&
                              p.Deducao.Cadeia.empty() && p.Deducao.Ramos[0].empty();
    }
}

// Takes a value from a sorted copy at index floor(f·(n−1)). For example, 10 values at 0.9 give
// index 8, and 1.0 gives the largest. An empty set gives 0.
double Percentil(std::vector<double> AValores, double AFraccao) {
    if (AValores.empty()) return 0;
    std::sort(AValores.begin(), AValores.end());
    return AValores[static_cast<size_t>(AFraccao * static_cast<double>(AValores.size() - 1))];
}

void Mostrar(const char* ANome, const TResumo& AResumo) {
    // Order matches the PorTecnica indexes, and the loop below starts at 1, skipping "nenhum".
    static const char* const CNomes[] = {"nenhum",      "cruzamento", "notas",
                                         "combinacoes", "posicoes",   "hipotese"};
    int64_t total = 0;
    for (const int64_t n : AResumo.PorTecnica)
        total += n;
    std::printf("%s: %lld tabuleiros, %lld resolvidos, %lld passos\n", ANome,
                static_cast<long long>(AResumo.Tabuleiros),
                static_cast<long long>(AResumo.Resolvidos), static_cast<long long>(total));
    for (size_t t = 1; t < AResumo.PorTecnica.size(); ++t)
        std::printf(
            "  %-12s %6lld  %5.1f %%\n", CNomes[t], static_cast<long long>(AResumo.PorTecnica[t]),
            total ? 100.0 * static_cast<double>(AResumo.PorTecnica[t]) / static_cast<double>(total)
                  : 0.0);
    std::printf("  hipóteses com dois ramos: %lld; só pela procura completa: %lld\n",
                static_cast<long long>(AResumo.ComRamos),
                static_cast<long long>(AResumo.PorProcura));
    std::printf("  uma chamada: mediana %.2f ms, p90 %.2f ms, pior %.2f ms\n",
                Percentil(AResumo.Ms, 0.5), Percentil(AResumo.Ms, 0.9), Percentil(AResumo.Ms, 1.0));
    if (!AResumo.MsFim.empty())
        std::printf("  no último terço: mediana %.2f ms, p90 %.2f ms, pior %.2f ms\n",
                    Percentil(AResumo.MsFim, 0.5), Percentil(AResumo.MsFim, 0.9),
                    Percentil(AResumo.MsFim, 1.0));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString pasta =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("tests/fixtures/dificeis");
    TResumo dificeis;
    // Files are taken in name order, so each run reports the hard boards in the same sequence.
    for (const QString& nome :
         QDir(pasta).entryList({QStringLiteral("*.smd")}, QDir::Files, QDir::Name)) {
        QFile ficheiro(QDir(pasta).filePath(nome));
        // A file that cannot be opened is skipped silently, while a read error is printed and the
        // loop goes on.
        if (!ficheiro.open(QIODevice::ReadOnly)) continue;
        try {
            std::unique_ptr<TSomadoBoard> board = LerPuzzleDoTexto(ficheiro.readAll());
            PreencherRuns(*board);
            Seguir(*board, dificeis, nome);
        } catch (const ESomadoError& e) {
            std::printf("%s: %s\n", qPrintable(nome), e.what());
        }
    }
    Mostrar("difíceis", dificeis);

    TResumo grandes;
    const std::atomic<bool> parar{false};
    for (const uint64_t semente : {7u, 11u, 13u}) {
        TAleatorio aleatorio(semente);
        std::unique_ptr<TSomadoBoard> board = GerarPuzzleComAleatorio(
            TTamanhoTabuleiro::tt25, TNivelDificuldade::ndDificil, 0, aleatorio, parar);
        // A seed that yields no board just leaves that set one board shorter.
        if (!board) continue;
        board->SetDifficulty(TNivelDificuldade::ndFacil);
        Seguir(*board, grandes);
    }
    Mostrar("25x25 Difícil lido como Fácil", grandes);
    return 0;
}
