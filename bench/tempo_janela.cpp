// tempo_janela: new puzzles made as "Gerar Puzzle" makes them (the window's request: calls of
// the generation entry until a puzzle comes or the size's time is spent), one per seed, one
// after another. For each: whether a puzzle came, the time, the calls and the boards laid out;
// then the boards per second, the rate that decides how many calls fit in the time.
//   tempo_janela --size N --level L [--seeds K] [--seed S] [--threads T]
//     N 6 9 12 15 16 20 25; L facil medio dificil muito-dificil; K seeds (20) from S (1);
//     T the threads (one per core, as the window). Exit status 2 for a mistake on the command
//     line.
#include "game/Lote.h"
#include "generator/GeradorInterno.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

const char* const CUso =
    "uso: tempo_janela --size N --level L [--seeds K] [--seed S] [--threads T]\n"
    "  N: 6 9 12 15 16 20 25\n"
    "  L: facil medio dificil muito-dificil\n"
    "  K: quantas sementes, de S em diante (por omissão 20 a partir de 1)\n"
    "  T: threads da geração (por omissão, uma por núcleo, como a janela)\n";

[[noreturn]] void Falhar(const std::string& AMensagem) {
    std::fprintf(stderr, "tempo_janela: %s\n%s", AMensagem.c_str(), CUso);
    std::exit(2);
}

long Numero(const char* AOpcao, const char* AValor, long AMinimo, long AMaximo) {
    char* fim = nullptr;
    const long numero = std::strtol(AValor, &fim, 10);
    if (!*AValor || *fim || numero < AMinimo || numero > AMaximo)
        Falhar(std::string("valor inválido para ") + AOpcao + ": " + AValor);
    return numero;
}

const char* const CNiveis[] = {"facil", "medio", "dificil", "muito-dificil"};

} // namespace

int main(int argc, char** argv) {
    int lado = 0, nivel = -1;
    long sementes = 20, primeira = 1, threads = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(CUso, stdout);
            return 0;
        }
        if (i + 1 >= argc) Falhar(std::string("falta o valor de ") + argv[i]);
        const char* opcao = argv[i];
        const char* valor = argv[++i];
        if (std::strcmp(opcao, "--size") == 0)
            lado = static_cast<int>(Numero(opcao, valor, 6, 25));
        else if (std::strcmp(opcao, "--level") == 0) {
            for (int n = 0; n < 4; ++n)
                if (std::strcmp(valor, CNiveis[n]) == 0) nivel = n;
            if (nivel < 0) Falhar(std::string("nível inválido: ") + valor);
        } else if (std::strcmp(opcao, "--seeds") == 0)
            sementes = Numero(opcao, valor, 1, 10000);
        else if (std::strcmp(opcao, "--seed") == 0)
            primeira = Numero(opcao, valor, 0, 1L << 40);
        else if (std::strcmp(opcao, "--threads") == 0)
            threads = Numero(opcao, valor, 1, 1024);
        else
            Falhar(std::string("opção desconhecida: ") + opcao);
    }
    TTamanhoTabuleiro tamanho = TTamanhoTabuleiro::tt9;
    bool conhecido = false;
    for (int t = 0; t <= static_cast<int>(TTamanhoTabuleiro::tt16); ++t)
        if (LadoDoTabuleiro(static_cast<TTamanhoTabuleiro>(t)) == lado) {
            tamanho = static_cast<TTamanhoTabuleiro>(t);
            conhecido = true;
        }
    if (!conhecido || nivel < 0) Falhar("faltam --size ou --level válidos");

    std::atomic<int64_t> tabuleiros{0};
    // What GerarPuzzleComAleatorio does, with the count of the boards each call laid out.
    const TGeradorDePuzzles gerador = [&](TTamanhoTabuleiro ATamanho, TNivelDificuldade ANivel,
                                          int64_t ALimite, TAleatorio& AFluxo,
                                          const std::atomic<bool>& AParar) {
        TEstatisticasGeracao estatisticas;
        auto board = GerarPuzzleEmParalelo(ATamanho, ANivel, ALimite, AFluxo.Proximo(), 0, AParar,
                                           &estatisticas);
        tabuleiros += estatisticas.TentativasComecadas;
        return board;
    };
    int feitos = 0;
    double total = 0;
    int64_t todosOsTabuleiros = 0;
    const std::clock_t processadorAntes = std::clock();
    for (long s = primeira; s < primeira + sementes; ++s) {
        TPedidoLote pedido = PedidoDaJanela(tamanho, static_cast<TNivelDificuldade>(nivel),
                                            static_cast<uint64_t>(s));
        pedido.Threads = static_cast<int32_t>(threads);
        std::atomic<int32_t> chamadas{0};
        tabuleiros = 0;
        const auto inicio = std::chrono::steady_clock::now();
        TGeracaoLote geracao(
            [&](TTamanhoTabuleiro ATamanho, TNivelDificuldade ANivel, int64_t ALimite,
                TAleatorio& AFluxo, const std::atomic<bool>& AParar) {
                ++chamadas;
                return gerador(ATamanho, ANivel, ALimite, AFluxo, AParar);
            },
            std::move(pedido));
        const bool feito = geracao.Resultados().front() != nullptr;
        const double segundos =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
        feitos += feito;
        total += segundos;
        todosOsTabuleiros += tabuleiros;
        std::printf("semente %3ld: %-10s %6.1f s, %d chamadas, %lld tabuleiros\n", s,
                    feito ? "puzzle" : "sem puzzle", segundos, chamadas.load(),
                    static_cast<long long>(tabuleiros.load()));
        std::fflush(stdout);
    }
    const double processador =
        static_cast<double>(std::clock() - processadorAntes) / CLOCKS_PER_SEC;
    std::printf("%dx%d %s: %d/%ld com puzzle; %.1f s ao todo (processador %.1f s); %.1f "
                "tabuleiros por segundo\n",
                lado, lado, CNiveis[nivel], feitos, sementes, total, processador,
                total > 0 ? static_cast<double>(todosOsTabuleiros) / total : 0.0);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
