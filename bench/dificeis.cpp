// Hard boards for the tests: random layouts whose clues come from a random filling, changed
// where the solver finds another filling until it finds one only, kept when the strongest
// level's reasoning (both rules over every run until nothing narrows) leaves some cell open.
// Written as complete puzzles, level Muito Difícil, SOLUTION the solver's. The same seed writes the
// same files. Run: build/bench/somado-dificeis <folder> [seed, 1] [boards per side, 6]
#include "PastaDeDestino.h"
#include "generator/GeradorInterno.h"
#include "io/UnitSomadoFicheiro.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The sides of the boards made; the reader takes any side from 6 to 25.
constexpr int32_t CLados[] = {6, 7, 8, 9, 10, 12};
// Boards drawn per side before giving up.
constexpr int32_t CMaxTentativasPorLado = 20000;
// Changes to a board's filling before it is given up.
constexpr int32_t CMaxPassosAfinar = 300;
// The solver's node limit per call.
constexpr int64_t CLimiteNos = 20000;

// A layout and filling as a generation makes them, with the filling's clues; none when a
// step fails.
std::unique_ptr<TSomadoBoard> Sortear(int32_t ALado, TAleatorio& AAleatorio) {
    auto board = std::make_unique<TSomadoBoard>(ALado);
    if (!GerarGrelha(*board, AComprimentoMin, AComprimentoMax, AAleatorio) ||
        !RepararCelulasSoltas(*board, AAleatorio) || !PreencherSolucao(*board, AAleatorio))
        return nullptr;
    CalcularSomas(*board);
    return board;
}

// Changes the filling where the solver finds another one, a cell at a time (to a digit its
// runs do not use elsewhere, so the filling stays valid), with the clues following it, until
// the clues leave that filling only. False when AMaxPassos changes were not enough, or when
// the solver could not decide within its limit: some random clues make a search of millions
// of nodes, and there are boards enough that need no such search.
bool Afinar(TSomadoBoard& ABoard, TAleatorio& AAleatorio, int32_t AMaxPassos,
            int32_t& AIndecididos) {
    const int32_t N = ABoard.Size();
    for (int32_t passo = 0; passo < AMaxPassos; ++passo) {
        const TResolucao resolucao = Resolver(ABoard, {}, CLimiteNos);
        if (resolucao.Solucoes == TSolucoes::Uma) return true;
        if (resolucao.Solucoes != TSolucoes::Varias) {
            AIndecididos += resolucao.Solucoes == TSolucoes::Indecidido;
            return false;
        }
        std::vector<int32_t> diferentes;
        for (const std::vector<int8_t>* outra : {&resolucao.Primeira, &resolucao.Segunda})
            for (int32_t k = 0; k < N * N; ++k)
                if ((*outra)[k] != ABoard.GetCell(k / N, k % N).Solution) diferentes.push_back(k);
        const int32_t k = diferentes[AAleatorio.Inteiro(static_cast<int32_t>(diferentes.size()))];
        const int32_t r = k / N, c = k % N;
        unsigned usados = 0;
        for (const bool across : {true, false})
            if (const TSomadoGroup* run = RunDaCelula(ABoard, r, c, across))
                ParaCadaCelulaDoRun(*run, [&](int32_t rr, int32_t cc) {
                    usados |= 1u << ABoard.GetCell(rr, cc).Solution;
                });
        std::vector<int32_t> livres;
        for (int32_t d = 1; d <= 9; ++d)
            if (!(usados >> d & 1)) livres.push_back(d);
        if (livres.empty()) continue;
        TSomadoCell cell = ABoard.GetCell(r, c);
        cell.Solution = livres[AAleatorio.Inteiro(static_cast<int32_t>(livres.size()))];
        ABoard.SetCell(r, c, cell);
        CalcularSomas(ABoard);
    }
    return false;
}

// The board with the solver's solution, level Muito Difícil; false unless it has exactly one
// solution that the propagation does not reach.
bool Dificil(TSomadoBoard& ABoard, const TResolucao& AResolucao) {
    const TResolucao& resolucao = AResolucao;
    if (resolucao.Solucoes != TSolucoes::Uma ||
        NivelResolve(ABoard, TNivelDificuldade::ndMuitoDificil))
        return false;
    const int32_t N = ABoard.Size();
    for (int32_t r = 0; r < N; ++r)
        for (int32_t c = 0; c < N; ++c) {
            TSomadoCell cell = ABoard.GetCell(r, c);
            cell.Solution = resolucao.Primeira[static_cast<size_t>(r * N + c)];
            cell.Value = 0;
            ABoard.SetCell(r, c, cell);
        }
    ABoard.SetDifficulty(TNivelDificuldade::ndMuitoDificil);
    ABoard.SetDifficultyScore(PontuacaoDaAvaliacao(AvaliarDificuldade(ABoard)));
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "Uso: somado-dificeis <pasta> [semente] [tabuleiros por lado]\n");
        return 2;
    }
    const uint64_t semente = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    const int32_t porLado = argc > 3 ? std::atoi(argv[3]) : 6;
    try {
        const QDir pasta = CriarPastaDeDestino(QString::fromLocal8Bit(argv[1]));
        for (const int32_t lado : CLados) {
            // Each side has its own stream: the boards of one side do not depend on the others.
            TAleatorio aleatorio = TAleatorio::DoPuzzle(semente, static_cast<uint64_t>(lado));
            int32_t feitos = 0, tentativas = 0, unicos = 0, indecididos = 0;
            while (feitos < porLado && tentativas < CMaxTentativasPorLado) {
                ++tentativas;
                const std::unique_ptr<TSomadoBoard> board = Sortear(lado, aleatorio);
                if (!board) continue;
                if (!Afinar(*board, aleatorio, CMaxPassosAfinar, indecididos)) continue;
                ++unicos;
                if (!Dificil(*board, Resolver(*board))) continue;
                ++feitos;
                const QString nome = QStringLiteral("%1x%1-%2.smd")
                                         .arg(lado, 2, 10, QLatin1Char('0'))
                                         .arg(feitos, 2, 10, QLatin1Char('0'));
                GravarFicheiroPuzzle(pasta.filePath(nome), *board);
            }
            std::printf("%2d x %-2d: %d tabuleiros em %d sorteios (%d com uma só solução ao fim de "
                        "%d mudanças no máximo; %d deixados por decidir ao fim de %lld nós)\n",
                        lado, lado, feitos, tentativas, unicos, CMaxPassosAfinar, indecididos,
                        static_cast<long long>(CLimiteNos));
            std::fflush(stdout);
            if (feitos < porLado) {
                std::fprintf(stderr, "Só %d tabuleiros de %d x %d ao fim de %d sorteios.\n", feitos,
                             lado, lado, tentativas);
                return 1;
            }
        }
    } catch (const ESomadoError& erro) {
        std::fprintf(stderr, "%s\n", erro.what());
        return 1;
    }
    return 0;
}
