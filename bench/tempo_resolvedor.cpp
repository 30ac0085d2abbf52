// The solver's time to decide a board, per call, on made puzzles of 9 × 9, 15 × 15 and 25 × 25
// in three versions: as made (one solution), with one clue changed so that none is left, and
// with the clues of a filling that has a swappable rectangle (two or more). Then, when a folder
// is given, on the puzzle files there (the hard boards: tests/fixtures/dificeis).
// Run: build/bench/tempo_resolvedor [puzzles per size, 12] [seed, 1] [folder]
#include "generator/GeradorInterno.h"
#include "io/UnitSomadoFicheiro.h"

#include <QDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

struct TMedida {
    double Microssegundos = 0;
    int64_t Nos = 0;
};

struct TConjunto {
    std::vector<TMedida> Medidas;
    // Answers by kind: none, one, several, undecided.
    std::array<int32_t, 4> Respostas{};
};

// Times one call; kept in the set unless its answer is not the one asked for (ASo).
TSolucoes Medir(const TSomadoBoard& ABoard, TConjunto& AConjunto,
                std::optional<TSolucoes> ASo = std::nullopt) {
    const auto inicio = std::chrono::steady_clock::now();
    const TResolucao resolucao = Resolver(ABoard);
    const auto fim = std::chrono::steady_clock::now();
    if (ASo && resolucao.Solucoes != *ASo) return resolucao.Solucoes;
    AConjunto.Medidas.push_back(
        {std::chrono::duration<double, std::micro>(fim - inicio).count(), resolucao.Nos});
    ++AConjunto.Respostas[static_cast<size_t>(resolucao.Solucoes)];
    return resolucao.Solucoes;
}

// One run's clue one higher (one lower at 45). Where every cell lies in two runs the totals
// across and down no longer agree and no filling is left; a cell in one run only may take
// the difference, so the caller tries other runs until none is left.
TSomadoBoard ComPistaMudada(const TSomadoBoard& ABoard, TAleatorio& AAleatorio) {
    TSomadoBoard board = ABoard;
    const auto nAcross = static_cast<int32_t>(board.HorizontalGroups().size());
    const auto nDown = static_cast<int32_t>(board.VerticalGroups().size());
    const int32_t k = AAleatorio.Inteiro(nAcross + nDown);
    const bool across = k < nAcross;
    const int32_t i = across ? k : k - nAcross;
    const TSomadoGroup run = across ? board.HorizontalGroups()[i] : board.VerticalGroups()[i];
    const int32_t soma = run.Sum == CMaxSoma ? run.Sum - 1 : run.Sum + 1;
    board.AtualizarSomaGrupo(across, i, soma);
    const int32_t r = across ? run.StartRow : run.StartRow - 1;
    const int32_t c = across ? run.StartCol - 1 : run.StartCol;
    TSomadoCell pista = board.GetCell(r, c);
    (across ? pista.RightSum : pista.DownSum) = soma;
    board.SetCell(r, c, pista);
    return board;
}

// The solution with a 2 × 2 block of white cells rewritten as x y / y x, digits that the
// block's four runs use nowhere else, and the clues of that filling: the block's digits can
// be swapped, so there are two fillings at least. False when no block has such digits.
bool ComRetangulo(TSomadoBoard& ABoard) {
    const int32_t N = ABoard.Size();
    auto branca = [&](int32_t r, int32_t c) { return CelulaBranca(ABoard, r, c); };
    for (int32_t r = 0; r + 1 < N; ++r)
        for (int32_t c = 0; c + 1 < N; ++c) {
            if (!branca(r, c) || !branca(r, c + 1) || !branca(r + 1, c) || !branca(r + 1, c + 1))
                continue;
            unsigned usados = 0;
            for (const auto& [rr, cc, across] :
                 {std::tuple{r, c, true}, std::tuple{r + 1, c, true}, std::tuple{r, c, false},
                  std::tuple{r, c + 1, false}}) {
                const TSomadoGroup* run = RunDaCelula(ABoard, rr, cc, across);
                ParaCadaCelulaDoRun(*run, [&](int32_t lr, int32_t lc) {
                    const bool doBloco = lr - r >= 0 && lr - r <= 1 && lc - c >= 0 && lc - c <= 1;
                    if (!doBloco) usados |= 1u << ABoard.GetCell(lr, lc).Solution;
                });
            }
            int32_t x = 0, y = 0;
            for (int32_t d = 1; d <= 9; ++d) {
                if (usados >> d & 1) continue;
                if (x == 0)
                    x = d;
                else if (y == 0)
                    y = d;
            }
            if (x == 0 || y == 0) continue;
            for (const auto& [rr, cc, d] : {std::tuple{r, c, x}, std::tuple{r, c + 1, y},
                                            std::tuple{r + 1, c, y}, std::tuple{r + 1, c + 1, x}}) {
                TSomadoCell cell = ABoard.GetCell(rr, cc);
                cell.Solution = d;
                ABoard.SetCell(rr, cc, cell);
            }
            CalcularSomas(ABoard);
            return true;
        }
    return false;
}

void Relatorio(const char* ANome, int32_t ALado, TConjunto& AConjunto) {
    std::vector<TMedida>& m = AConjunto.Medidas;
    if (m.empty()) return;
    std::sort(m.begin(), m.end(), [](const TMedida& a, const TMedida& b) {
        return a.Microssegundos < b.Microssegundos;
    });
    const double mediana = m[m.size() / 2].Microssegundos, pior = m.back().Microssegundos;
    std::vector<int64_t> nos;
    for (const TMedida& medida : m)
        nos.push_back(medida.Nos);
    std::sort(nos.begin(), nos.end());
    std::printf("%2d x %-2d %-8s %4zu  mediana %9.1f us  pior %9.1f us   nos: mediana %6lld "
                "pior %8lld   respostas 0/1/2+/? = %d/%d/%d/%d\n",
                ALado, ALado, ANome, m.size(), mediana, pior,
                static_cast<long long>(nos[nos.size() / 2]), static_cast<long long>(nos.back()),
                AConjunto.Respostas[0], AConjunto.Respostas[1], AConjunto.Respostas[2],
                AConjunto.Respostas[3]);
}

} // namespace

int main(int argc, char** argv) {
    const int32_t porTamanho = argc > 1 ? std::atoi(argv[1]) : 12;
    const uint64_t semente = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    const std::atomic<bool> nunca{false};
    // The very first call also makes the thread's memory of rule results.
    {
        TConjunto primeira;
        const auto board = GerarPuzzleEmParalelo(TTamanhoTabuleiro::tt9, TNivelDificuldade::ndFacil,
                                                 0, semente, 1, nunca);
        if (board) {
            Medir(*board, primeira);
            std::printf("primeira chamada do processo (9 x 9): %.1f us\n",
                        primeira.Medidas[0].Microssegundos);
        }
    }
    for (const TTamanhoTabuleiro tamanho :
         {TTamanhoTabuleiro::tt9, TTamanhoTabuleiro::tt15, TTamanhoTabuleiro::tt25}) {
        TConjunto zero, uma, varias;
        const std::vector<TNivelDificuldade> niveis = NiveisSeguros(tamanho);
        TAleatorio aleatorio(semente);
        for (int32_t i = 0; i < porTamanho; ++i) {
            const TNivelDificuldade nivel = niveis[static_cast<size_t>(i) % niveis.size()];
            const auto board =
                GerarPuzzleEmParalelo(tamanho, nivel, 0, semente * 1000 + i, 1, nunca);
            if (!board) continue;
            Medir(*board, uma);
            for (int32_t vez = 0; vez < 20; ++vez)
                if (Medir(ComPistaMudada(*board, aleatorio), zero, TSolucoes::Nenhuma) ==
                    TSolucoes::Nenhuma)
                    break;
            TSomadoBoard retangulo = *board;
            if (ComRetangulo(retangulo)) Medir(retangulo, varias);
        }
        const int32_t lado = LadoDoTabuleiro(tamanho);
        Relatorio("0", lado, zero);
        Relatorio("1", lado, uma);
        Relatorio("2+", lado, varias);
        std::fflush(stdout);
    }
    if (argc > 3) {
        const QDir pasta(QString::fromLocal8Bit(argv[3]));
        std::vector<TConjunto> porLado(CLadoMaximo + 1);
        for (const QString& nome : pasta.entryList({QStringLiteral("*.smd")}, QDir::Files)) {
            try {
                const auto board = LerFicheiroPuzzle(pasta.filePath(nome));
                PreencherRuns(*board);
                Medir(*board, porLado[board->Size()]);
            } catch (const ESomadoError& erro) {
                std::fprintf(stderr, "%s: %s\n", qPrintable(nome), erro.what());
                return 1;
            }
        }
        for (int32_t lado = CLadoMinimo; lado <= CLadoMaximo; ++lado)
            Relatorio("ficheiro", lado, porLado[lado]);
    }
    return 0;
}
