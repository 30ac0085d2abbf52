// The next step of reasoning on a board in play.
//
// What the player can be taken to know is what each run allows on its own, given its placed
// digits (the runs area and the clue tooltips show it), narrowed where the player's marks leave
// out digits that the level's whole propagation rules out as well. Every digit left out is
// therefore provably impossible, whatever the marks say, and a step is one rule on one run
// applied to that knowledge. A step the player follows (a digit written, marks removed) always
// shrinks it, so explaining step after step reaches the solution whenever the level's
// reasoning does.
#include "generator/PassoDeducao.h"

#include "generator/GeradorInterno.h"

#include <algorithm>
#include <numeric>
#include <tuple>

namespace {

// The solver's budget per question: far beyond what any board of the program's sizes needs, it
// only bounds a pathological board typed in by hand.
constexpr int64_t CLimiteDeNos = 5'000'000;

// A run of the board's lists with what the step knows of it.
struct TEstadoDoRun {
    TSomadoGroup Run;
    std::array<int32_t, CMaxComprimento> Celulas{};
    int32_t N = 0;
    int32_t Abertas = 0;
    TConjuntoDigitos Colocados = 0;
    bool Repetido = false;
    TConjuntoDigitos Admite = 0;
};

// The white cells in reading order and the runs read from them; a stretch without a clue
// constrains nothing and is left out.
struct TTabuleiroDoPasso {
    int32_t Lado = 0;
    std::vector<int32_t> Indice;
    std::vector<int32_t> CelR;
    std::vector<int32_t> CelC;
    std::vector<int32_t> Valor;
    // The across run, then the down run of each cell; -1 where there is none.
    std::vector<std::array<int32_t, 2>> RunsDaCelula;
    std::vector<TEstadoDoRun> Runs;

    int32_t NCel() const { return static_cast<int32_t>(CelR.size()); }
};

TConjuntoDigitos AdmiteDoRun(int32_t ACasas, int32_t ASoma, TConjuntoDigitos AColocados) {
    TConjuntoDigitos admite = 0;
    for (const TConjuntoDigitos c : Combinacoes(ACasas, ASoma))
        if ((c & AColocados) == AColocados) admite |= c;
    return static_cast<TConjuntoDigitos>(admite & ~AColocados);
}

TTabuleiroDoPasso LerTabuleiro(const TSomadoBoard& ABoard) {
    TTabuleiroDoPasso t;
    const int32_t N = ABoard.Size();
    t.Lado = N;
    t.Indice.assign(static_cast<size_t>(N) * N, -1);
    for (int32_t r = 0; r < N; ++r)
        for (int32_t c = 0; c < N; ++c) {
            if (!CelulaBranca(ABoard, r, c)) continue;
            t.Indice[r * N + c] = t.NCel();
            t.CelR.push_back(r);
            t.CelC.push_back(c);
            const int32_t v = ABoard.GetCell(r, c).Value;
            t.Valor.push_back(v >= 1 && v <= 9 ? v : 0);
        }
    t.RunsDaCelula.assign(static_cast<size_t>(t.NCel()), {-1, -1});
    // Across runs in the lists' reading order, then down runs in the reading order of their
    // first cells, as a person scans the board.
    std::vector<const TSomadoGroup*> ordem;
    for (const TSomadoGroup& run : ABoard.HorizontalGroups())
        ordem.push_back(&run);
    const auto primeiraDescendente = ordem.size();
    for (const TSomadoGroup& run : ABoard.VerticalGroups())
        ordem.push_back(&run);
    const auto leitura = [](const TSomadoGroup* a, const TSomadoGroup* b) {
        return std::pair(a->StartRow, a->StartCol) < std::pair(b->StartRow, b->StartCol);
    };
    std::stable_sort(ordem.begin(),
                     ordem.begin() + static_cast<std::ptrdiff_t>(primeiraDescendente), leitura);
    std::stable_sort(ordem.begin() + static_cast<std::ptrdiff_t>(primeiraDescendente), ordem.end(),
                     leitura);
    for (const TSomadoGroup* grupo : ordem) {
        TEstadoDoRun run;
        run.Run = *grupo;
        run.N = grupo->Length;
        // A stretch without a clue constrains nothing.
        if (run.N < 2 || run.N > CMaxComprimento || grupo->Sum <= 0) continue;
        const auto numero = static_cast<int32_t>(t.Runs.size());
        bool dentro = true;
        for (int32_t k = 0; k < run.N && dentro; ++k) {
            const int32_t r = LinhaNoRun(*grupo, k), c = ColunaNoRun(*grupo, k);
            dentro = r >= 0 && c >= 0 && r < N && c < N && t.Indice[r * N + c] >= 0;
            if (dentro) run.Celulas[k] = t.Indice[r * N + c];
        }
        if (!dentro) continue;
        for (int32_t k = 0; k < run.N; ++k) {
            const int32_t i = run.Celulas[k];
            t.RunsDaCelula[i][grupo->IsHorizontal ? 0 : 1] = numero;
            if (const int32_t v = t.Valor[i]; v != 0) {
                run.Repetido = run.Repetido || (run.Colocados & Bit(v));
                run.Colocados = static_cast<TConjuntoDigitos>(run.Colocados | Bit(v));
            } else {
                ++run.Abertas;
            }
        }
        run.Admite = run.Repetido ? 0 : AdmiteDoRun(run.N, grupo->Sum, run.Colocados);
        t.Runs.push_back(run);
    }
    return t;
}

// What each run allows on its own, given its placed digits; placed cells hold their digit.
std::vector<TConjuntoDigitos> ConjuntosDosRuns(const TTabuleiroDoPasso& t) {
    std::vector<TConjuntoDigitos> conjuntos(static_cast<size_t>(t.NCel()));
    for (int32_t i = 0; i < t.NCel(); ++i) {
        if (t.Valor[i] != 0) {
            conjuntos[i] = Bit(t.Valor[i]);
            continue;
        }
        TConjuntoDigitos conjunto = CDominioCompleto;
        for (const int32_t q : t.RunsDaCelula[i])
            if (q >= 0) conjunto &= t.Runs[q].Admite;
        conjuntos[i] = conjunto;
    }
    return conjuntos;
}

bool AplicarRegra(bool APosicoes, std::span<TConjuntoDigitos> AConjuntos, int32_t ASoma) {
    std::array<uint8_t, CMaxComprimento> mudadas;
    return APosicoes ? FiltrarPorPosicoes(AConjuntos, ASoma, mudadas)
                     : FiltrarPorCombinacoes(AConjuntos, ASoma, mudadas);
}

// The rule over every run until nothing narrows; false on a contradiction.
bool PropagarTudo(const TTabuleiroDoPasso& t, bool APosicoes, std::vector<TConjuntoDigitos>& ADom) {
    const auto nRuns = static_cast<int32_t>(t.Runs.size());
    if (nRuns == 0) return true;
    std::vector<int32_t> fila(static_cast<size_t>(nRuns));
    std::iota(fila.begin(), fila.end(), 0);
    std::vector<uint8_t> naFila(static_cast<size_t>(nRuns), 1);
    int32_t cabeca = 0, quantos = nRuns;
    std::array<TConjuntoDigitos, CMaxComprimento> conjuntos;
    while (quantos > 0) {
        const int32_t r = fila[cabeca];
        cabeca = cabeca + 1 == nRuns ? 0 : cabeca + 1;
        --quantos;
        naFila[r] = 0;
        const TEstadoDoRun& run = t.Runs[r];
        for (int32_t k = 0; k < run.N; ++k)
            conjuntos[k] = ADom[run.Celulas[k]];
        if (!AplicarRegra(APosicoes, std::span(conjuntos.data(), static_cast<size_t>(run.N)),
                          run.Run.Sum))
            return false;
        for (int32_t k = 0; k < run.N; ++k) {
            const int32_t i = run.Celulas[k];
            if (conjuntos[k] == ADom[i]) continue;
            ADom[i] = conjuntos[k];
            for (const int32_t q : t.RunsDaCelula[i]) {
                if (q < 0 || naFila[q]) continue;
                naFila[q] = 1;
                int32_t cauda = cabeca + quantos;
                if (cauda >= nRuns) cauda -= nRuns;
                fila[cauda] = q;
                ++quantos;
            }
        }
    }
    return true;
}

// What a step may take as known about an empty cell of its run, from the least to the most:
// what its run admits (nothing beyond the run itself), what its crossing run admits too, and
// what the player's marks leave of that.
enum TNivel : int8_t { nvRun, nvCruzada, nvNotas };

struct TConhecimento {
    const TTabuleiroDoPasso& T;
    std::vector<TConjuntoDigitos> Cruzadas; // both runs, each on its own
    std::vector<TConjuntoDigitos> Sabidas;  // and the marks, where the reasoning agrees
};

struct TCandidato {
    bool Existe = false;
    bool Posicoes = false;
    int32_t Run = -1;
    // A fix: the position along the run and the digit. A removal: the digits each cell loses.
    int32_t Alvo = -1;
    int32_t Digito = 0;
    std::array<TConjuntoDigitos, CMaxComprimento> Retirados{};
    std::array<int8_t, CMaxComprimento> Niveis{};
    // The ranking, least first: premises; then digits ruled out, negated, so that more come
    // first; the run's length; reading order.
    std::tuple<int32_t, int32_t, int32_t, int32_t> Chave{};
};

TConjuntoDigitos ConjuntoNoNivel(const TConhecimento& AConhecimento, const TEstadoDoRun& ARun,
                                 int32_t APosicao, int8_t ANivel) {
    const int32_t i = ARun.Celulas[APosicao];
    if (AConhecimento.T.Valor[i] != 0) return Bit(AConhecimento.T.Valor[i]);
    switch (ANivel) {
    case nvRun:
        return ARun.Admite;
    case nvCruzada:
        return AConhecimento.Cruzadas[i];
    default:
        return AConhecimento.Sabidas[i];
    }
}

void Entradas(const TConhecimento& AConhecimento, const TEstadoDoRun& ARun,
              const std::array<int8_t, CMaxComprimento>& ANiveis,
              std::array<TConjuntoDigitos, CMaxComprimento>& AEntradas) {
    for (int32_t k = 0; k < ARun.N; ++k)
        AEntradas[k] = ConjuntoNoNivel(AConhecimento, ARun, k, ANiveis[k]);
}

std::array<int8_t, CMaxComprimento> NiveisNaturais(const TConhecimento& AConhecimento,
                                                   const TEstadoDoRun& ARun) {
    std::array<int8_t, CMaxComprimento> niveis{};
    for (int32_t k = 0; k < ARun.N; ++k) {
        const int32_t i = ARun.Celulas[k];
        if (AConhecimento.T.Valor[i] != 0) continue;
        niveis[k] = AConhecimento.Sabidas[i] != AConhecimento.Cruzadas[i] ? nvNotas
                    : AConhecimento.Cruzadas[i] != ARun.Admite            ? nvCruzada
                                                                          : nvRun;
    }
    return niveis;
}

bool Conclui(const TConhecimento& AConhecimento, const TEstadoDoRun& ARun,
             const TCandidato& ACandidato) {
    std::array<TConjuntoDigitos, CMaxComprimento> saida;
    Entradas(AConhecimento, ARun, ACandidato.Niveis, saida);
    if (!AplicarRegra(ACandidato.Posicoes, std::span(saida.data(), static_cast<size_t>(ARun.N)),
                      ARun.Run.Sum))
        return false;
    if (ACandidato.Digito != 0) return saida[ACandidato.Alvo] == Bit(ACandidato.Digito);
    for (int32_t k = 0; k < ARun.N; ++k)
        if (saida[k] & ACandidato.Retirados[k]) return false;
    return true;
}

// Drops what the conclusion does not need, cell by cell along the run: a player reads a step
// more easily the fewer cells it asks them to look at. Returns the premises left.
int32_t Minimizar(const TConhecimento& AConhecimento, const TEstadoDoRun& ARun,
                  TCandidato& ACandidato) {
    int32_t premissas = 0;
    for (int32_t k = 0; k < ARun.N; ++k) {
        const int8_t original = ACandidato.Niveis[k];
        for (int8_t nivel = nvRun; nivel < original; ++nivel) {
            if (nivel == nvCruzada && AConhecimento.Cruzadas[ARun.Celulas[k]] == ARun.Admite)
                continue;
            ACandidato.Niveis[k] = nivel;
            if (Conclui(AConhecimento, ARun, ACandidato)) break;
            ACandidato.Niveis[k] = original;
        }
        premissas += ACandidato.Niveis[k] != nvRun;
    }
    return premissas;
}

void Escolher(TCandidato& AMelhor, const TCandidato& ACandidato) {
    if (!AMelhor.Existe || ACandidato.Chave < AMelhor.Chave) AMelhor = ACandidato;
}

using TDigitosDaRun = std::array<TConjuntoDigitos, CMaxComprimento>;

// One rule on run r as a step starts it: ACandidato names the run and its levels, AEntradas
// holds what the run's cells admit and ASaida what the rule leaves of it. False when the run
// has fewer than two open cells or the rule finds it impossible.
bool AplicarNaRun(const TConhecimento& AConhecimento, bool APosicoes, int32_t r,
                  TCandidato& ACandidato, TDigitosDaRun& AEntradas, TDigitosDaRun& ASaida) {
    const TEstadoDoRun& run = AConhecimento.T.Runs[r];
    if (run.Abertas < 2) return false;
    ACandidato = {};
    ACandidato.Existe = true;
    ACandidato.Posicoes = APosicoes;
    ACandidato.Run = r;
    ACandidato.Niveis = NiveisNaturais(AConhecimento, run);
    Entradas(AConhecimento, run, ACandidato.Niveis, AEntradas);
    ASaida = AEntradas;
    return AplicarRegra(APosicoes, std::span(ASaida.data(), static_cast<size_t>(run.N)),
                        run.Run.Sum);
}

// The easiest cell that one rule on one run fixes.
TCandidato ProcurarFixa(const TConhecimento& AConhecimento, bool APosicoes) {
    TCandidato melhor, base;
    TDigitosDaRun entradas, saida;
    for (int32_t r = 0; r < static_cast<int32_t>(AConhecimento.T.Runs.size()); ++r) {
        if (!AplicarNaRun(AConhecimento, APosicoes, r, base, entradas, saida)) continue;
        const TEstadoDoRun& run = AConhecimento.T.Runs[r];
        for (int32_t k = 0; k < run.N; ++k) {
            const int32_t i = run.Celulas[k];
            if (AConhecimento.T.Valor[i] != 0 || !UmSoDigito(saida[k]) ||
                UmSoDigito(AConhecimento.Sabidas[i]))
                continue;
            TCandidato candidato = base;
            candidato.Alvo = k;
            candidato.Digito = MenorDigito(saida[k]);
            candidato.Chave = {Minimizar(AConhecimento, run, candidato), 0, run.N, i};
            Escolher(melhor, candidato);
        }
    }
    return melhor;
}

// The easiest application of one rule to one run that rules digits out.
TCandidato ProcurarRetirada(const TConhecimento& AConhecimento, bool APosicoes) {
    TCandidato melhor, candidato;
    TDigitosDaRun entradas, saida;
    for (int32_t r = 0; r < static_cast<int32_t>(AConhecimento.T.Runs.size()); ++r) {
        if (!AplicarNaRun(AConhecimento, APosicoes, r, candidato, entradas, saida)) continue;
        const TEstadoDoRun& run = AConhecimento.T.Runs[r];
        int32_t retirados = 0;
        for (int32_t k = 0; k < run.N; ++k) {
            if (AConhecimento.T.Valor[run.Celulas[k]] != 0) continue;
            candidato.Retirados[k] = static_cast<TConjuntoDigitos>(entradas[k] & ~saida[k]);
            retirados += ContarBits(candidato.Retirados[k]);
        }
        if (retirados == 0) continue;
        candidato.Chave = {Minimizar(AConhecimento, run, candidato), -retirados, run.N,
                           run.Celulas[0]};
        Escolher(melhor, candidato);
    }
    return melhor;
}

TRunDoPasso Descrever(const TEstadoDoRun& ARun) {
    TRunDoPasso grupo;
    grupo.Run = ARun.Run;
    grupo.Colocados = ARun.Colocados;
    grupo.Admite = ARun.Admite;
    if (!ARun.Repetido)
        for (const TConjuntoDigitos c : Combinacoes(ARun.N, ARun.Run.Sum))
            if ((c & ARun.Colocados) == ARun.Colocados) grupo.Combinacoes.push_back(c);
    return grupo;
}

// Some filling of the cells with distinct digits of their sets uses exactly the digits of
// ADisponiveis (as many as there are cells).
bool EmparelhaTodas(std::span<const TConjuntoDigitos> AConjuntos, size_t APosicao,
                    TConjuntoDigitos ADisponiveis) {
    if (APosicao == AConjuntos.size()) return true;
    for (uint32_t livres = AConjuntos[APosicao] & ADisponiveis; livres; livres &= livres - 1) {
        const int32_t d = MenorDigito(livres);
        if (EmparelhaTodas(AConjuntos, APosicao + 1,
                           static_cast<TConjuntoDigitos>(ADisponiveis & ~Bit(d))))
            return true;
    }
    return false;
}

void ListarPreenchimentos(std::span<const TConjuntoDigitos> AConjuntos, size_t APosicao,
                          int32_t AResto, TConjuntoDigitos AUsados,
                          std::array<int8_t, CMaxComprimento>& AActual, TPassoDeducao& APasso) {
    if (APasso.NPreenchimentos > CMaxPreenchimentosListados) return;
    if (APosicao == AConjuntos.size()) {
        if (AResto != 0) return;
        if (APasso.NPreenchimentos < CMaxPreenchimentosListados)
            APasso.Preenchimentos.push_back(AActual);
        ++APasso.NPreenchimentos;
        return;
    }
    const auto faltam = static_cast<int32_t>(AConjuntos.size() - APosicao - 1);
    for (uint32_t livres = AConjuntos[APosicao] & ~AUsados; livres; livres &= livres - 1) {
        const int32_t d = MenorDigito(livres);
        // Every cell after this one needs at least 1.
        if (d + faltam > AResto) break;
        AActual[APosicao] = static_cast<int8_t>(d);
        ListarPreenchimentos(AConjuntos, APosicao + 1, AResto - d,
                             static_cast<TConjuntoDigitos>(AUsados | Bit(d)), AActual, APasso);
    }
    AActual[APosicao] = 0;
}

void DescreverPassoDeRegra(const TConhecimento& AConhecimento, const TCandidato& ACandidato,
                           TPassoDeducao& APasso) {
    const TTabuleiroDoPasso& t = AConhecimento.T;
    const TEstadoDoRun& run = t.Runs[ACandidato.Run];
    APasso.Raciocinio = ACandidato.Posicoes ? TRaciocinio::Posicoes : TRaciocinio::Combinacoes;
    APasso.Runs.push_back(Descrever(run));
    const int32_t cruzada = run.Run.IsHorizontal ? 1 : 0;
    for (int32_t k = 0; k < run.N; ++k) {
        if (ACandidato.Niveis[k] == nvRun) continue;
        const int32_t i = run.Celulas[k];
        THipoteseDoPasso hipotese{t.CelR[i], t.CelC[i],
                                  ConjuntoNoNivel(AConhecimento, run, k, ACandidato.Niveis[k]), -1};
        if (ACandidato.Niveis[k] == nvCruzada) {
            hipotese.Run = static_cast<int32_t>(APasso.Runs.size());
            APasso.Runs.push_back(Descrever(t.Runs[t.RunsDaCelula[i][cruzada]]));
        }
        APasso.Hipoteses.push_back(hipotese);
    }

    std::array<TConjuntoDigitos, CMaxComprimento> entradas;
    Entradas(AConhecimento, run, ACandidato.Niveis, entradas);
    const std::span<const TConjuntoDigitos> celulas(entradas.data(), static_cast<size_t>(run.N));
    // Whatever rule found the step, the combinations it lists are exactly those some filling of
    // the cells, as the step describes them, uses: a list a player can check cell by cell.
    for (const TConjuntoDigitos c : Combinacoes(run.N, run.Run.Sum))
        if ((c & run.Colocados) == run.Colocados && EmparelhaTodas(celulas, 0, c))
            APasso.CombinacoesQueServem.push_back(c);

    if (ACandidato.Posicoes) {
        std::array<int8_t, CMaxComprimento> actual{};
        ListarPreenchimentos(celulas, 0, run.Run.Sum, 0, actual, APasso);
        if (APasso.NPreenchimentos > CMaxPreenchimentosListados) APasso.Preenchimentos.clear();
    }

    if (ACandidato.Digito != 0) {
        const int32_t i = run.Celulas[ACandidato.Alvo];
        APasso.Row = t.CelR[i];
        APasso.Col = t.CelC[i];
        APasso.Digito = ACandidato.Digito;
        if (ACandidato.Posicoes) {
            const TConjuntoDigitos d = Bit(ACandidato.Digito);
            bool numaSo = !APasso.CombinacoesQueServem.empty();
            for (const TConjuntoDigitos c : APasso.CombinacoesQueServem)
                numaSo = numaSo && (c & d);
            for (int32_t k = 0; k < run.N && numaSo; ++k)
                numaSo = k == ACandidato.Alvo || t.Valor[run.Celulas[k]] != 0 || !(entradas[k] & d);
            APasso.DigitoNumaSoCasa = numaSo;
        }
        return;
    }
    for (int32_t k = 0; k < run.N; ++k) {
        if (!ACandidato.Retirados[k]) continue;
        const int32_t i = run.Celulas[k];
        APasso.Retiradas.push_back(
            {t.CelR[i], t.CelC[i], AConhecimento.Sabidas[i],
             static_cast<TConjuntoDigitos>(AConhecimento.Sabidas[i] & ~ACandidato.Retirados[k])});
    }
}

// A cell its runs leave one digit: first one whose run alone does, then where both are needed.
bool ProcurarCruzamento(const TConhecimento& AConhecimento, TPassoDeducao& APasso) {
    const TTabuleiroDoPasso& t = AConhecimento.T;
    int32_t melhor = -1, melhorNomeadas = 3;
    for (int32_t i = 0; i < t.NCel(); ++i) {
        if (t.Valor[i] != 0 || !UmSoDigito(AConhecimento.Cruzadas[i])) continue;
        int32_t nomeadas = 2;
        for (const int32_t q : t.RunsDaCelula[i])
            if (q >= 0 && UmSoDigito(t.Runs[q].Admite)) nomeadas = 1;
        if (nomeadas < melhorNomeadas) {
            melhor = i;
            melhorNomeadas = nomeadas;
        }
    }
    if (melhor < 0) return false;
    const std::array<int32_t, 2>& runs = t.RunsDaCelula[melhor];
    // The run that leaves fewer digits first: the other only has to rule out the rest.
    std::array<int32_t, 2> ordem = runs;
    if (ordem[0] < 0 || (ordem[1] >= 0 &&
                         ContarBits(t.Runs[ordem[1]].Admite) < ContarBits(t.Runs[ordem[0]].Admite)))
        std::swap(ordem[0], ordem[1]);
    APasso.Raciocinio = TRaciocinio::Cruzamento;
    APasso.Row = t.CelR[melhor];
    APasso.Col = t.CelC[melhor];
    APasso.Digito = MenorDigito(AConhecimento.Cruzadas[melhor]);
    APasso.Runs.push_back(Descrever(t.Runs[ordem[0]]));
    if (melhorNomeadas == 2) APasso.Runs.push_back(Descrever(t.Runs[ordem[1]]));
    return true;
}

bool ProcurarNotas(const TConhecimento& AConhecimento, TPassoDeducao& APasso) {
    const TTabuleiroDoPasso& t = AConhecimento.T;
    for (int32_t i = 0; i < t.NCel(); ++i) {
        if (t.Valor[i] != 0 || !UmSoDigito(AConhecimento.Sabidas[i])) continue;
        APasso.Raciocinio = TRaciocinio::Notas;
        APasso.Row = t.CelR[i];
        APasso.Col = t.CelC[i];
        APasso.Digito = MenorDigito(AConhecimento.Sabidas[i]);
        APasso.Hipoteses.push_back({t.CelR[i], t.CelC[i], AConhecimento.Sabidas[i], -1});
        return true;
    }
    return false;
}

// ---- Suppositions ---------------------------------------------------------------------------

// One narrowing while a supposition is followed: run Run left cell Celula the digits Conjunto.
struct TEvento {
    int32_t Run = -1;
    int32_t Celula = -1;
    TConjuntoDigitos Conjunto = 0;
};

// Follows the rule of positions from the runs of ACelula, whose set was just changed in ADom,
// until nothing narrows, logging every narrowing. Returns the run left with no filling, or -1.
// Stops (returning -1 with AEsgotado set) past AMaxEventos narrowings: a chain that long is no
// explanation a person would follow.
int32_t SeguirSuposicao(const TTabuleiroDoPasso& t, std::vector<TConjuntoDigitos>& ADom,
                        int32_t ACelula, std::vector<TEvento>& ALog, size_t AMaxEventos,
                        bool& AEsgotado) {
    const auto nRuns = static_cast<int32_t>(t.Runs.size());
    ALog.clear();
    AEsgotado = false;
    std::vector<int32_t> fila;
    std::vector<uint8_t> naFila(static_cast<size_t>(nRuns), 0);
    for (const int32_t q : t.RunsDaCelula[ACelula])
        if (q >= 0) {
            fila.push_back(q);
            naFila[q] = 1;
        }
    std::array<TConjuntoDigitos, CMaxComprimento> conjuntos;
    std::array<uint8_t, CMaxComprimento> mudadas;
    for (size_t cabeca = 0; cabeca < fila.size(); ++cabeca) {
        const int32_t r = fila[cabeca];
        naFila[r] = 0;
        const TEstadoDoRun& run = t.Runs[r];
        for (int32_t k = 0; k < run.N; ++k)
            conjuntos[k] = ADom[run.Celulas[k]];
        if (!FiltrarPorPosicoes(std::span(conjuntos.data(), static_cast<size_t>(run.N)),
                                run.Run.Sum, mudadas))
            return r;
        for (int32_t k = 0; k < run.N; ++k) {
            const int32_t i = run.Celulas[k];
            if (conjuntos[k] == ADom[i]) continue;
            ADom[i] = conjuntos[k];
            ALog.push_back({r, i, conjuntos[k]});
            if (ALog.size() > AMaxEventos) {
                AEsgotado = true;
                return -1;
            }
            for (const int32_t q : t.RunsDaCelula[i])
                if (q >= 0 && !naFila[q]) {
                    naFila[q] = 1;
                    fila.push_back(q);
                }
        }
    }
    return -1;
}

// The narrowings the end of a chain rests on, in order. APrecisa starts with the cells the end
// reads; walking back, a narrowing counts when its cell is needed, and then the cells of its
// run are needed too. APrecisa ends with the cells whose sets before the chain matter.
std::vector<TEvento> Necessarios(const TTabuleiroDoPasso& t, const std::vector<TEvento>& ALog,
                                 std::vector<uint8_t>& APrecisa) {
    std::vector<uint8_t> usado(ALog.size(), 0);
    for (size_t e = ALog.size(); e-- > 0;) {
        if (!APrecisa[ALog[e].Celula]) continue;
        usado[e] = 1;
        const TEstadoDoRun& run = t.Runs[ALog[e].Run];
        for (int32_t k = 0; k < run.N; ++k)
            APrecisa[run.Celulas[k]] = 1;
    }
    std::vector<TEvento> necessarios;
    for (size_t e = 0; e < ALog.size(); ++e)
        if (usado[e]) necessarios.push_back(ALog[e]);
    return necessarios;
}

std::vector<uint8_t> CelulasDoRun(const TTabuleiroDoPasso& t, int32_t ARun) {
    std::vector<uint8_t> celulas(static_cast<size_t>(t.NCel()), 0);
    for (int32_t k = 0; k < t.Runs[ARun].N; ++k)
        celulas[t.Runs[ARun].Celulas[k]] = 1;
    return celulas;
}

std::vector<TEloDaHipotese> Cadeia(const TTabuleiroDoPasso& t, const std::vector<TEvento>& AEventos,
                                   int32_t ARunFinal) {
    std::vector<TEloDaHipotese> cadeia;
    for (const TEvento& e : AEventos)
        cadeia.push_back({t.Runs[e.Run].Run, t.CelR[e.Celula], t.CelC[e.Celula], e.Conjunto});
    if (ARunFinal >= 0) cadeia.push_back({t.Runs[ARunFinal].Run, -1, -1, 0});
    return cadeia;
}

// The digits of each empty cell a supposition may be tried with, cells with fewer first: with
// one solution known only the wrong digits (a right one never ends in a contradiction).
std::vector<std::pair<int32_t, int32_t>> Suposicoes(const TTabuleiroDoPasso& t,
                                                    const std::vector<TConjuntoDigitos>& ASabidas,
                                                    const std::vector<int8_t>& ASolucao) {
    std::vector<std::pair<int32_t, int32_t>> suposicoes;
    for (int32_t tamanho = 2; tamanho <= 9; ++tamanho)
        for (int32_t i = 0; i < t.NCel(); ++i) {
            if (t.Valor[i] != 0 || ContarBits(ASabidas[i]) != tamanho) continue;
            for (uint32_t m = ASabidas[i]; m; m &= m - 1) {
                const int32_t d = MenorDigito(m);
                const int32_t celula = t.CelR[i] * t.Lado + t.CelC[i];
                if (!ASolucao.empty() && ASolucao[celula] == d) continue;
                suposicoes.push_back({i, d});
            }
        }
    return suposicoes;
}

struct TSuposicao {
    int32_t Celula = -1;
    int32_t Digito = 0;
    std::vector<TEloDaHipotese> Cadeia;
    std::array<std::vector<TEloDaHipotese>, 2> Ramos;
    size_t Tamanho = 0;
};

// The shortest chain from one supposed digit to a run with no filling.
TSuposicao SuposicaoDirecta(const TTabuleiroDoPasso& t,
                            const std::vector<TConjuntoDigitos>& ASabidas,
                            const std::vector<std::pair<int32_t, int32_t>>& ASuposicoes) {
    TSuposicao melhor;
    std::vector<TConjuntoDigitos> dom;
    std::vector<TEvento> log;
    for (const auto& [i, d] : ASuposicoes) {
        dom = ASabidas;
        dom[i] = Bit(d);
        bool esgotado = false;
        const int32_t falhou = SeguirSuposicao(t, dom, i, log, 400, esgotado);
        if (falhou < 0) continue;
        std::vector<uint8_t> precisa = CelulasDoRun(t, falhou);
        const std::vector<TEvento> necessarios = Necessarios(t, log, precisa);
        if (melhor.Celula >= 0 && necessarios.size() >= melhor.Tamanho) continue;
        melhor.Celula = i;
        melhor.Digito = d;
        melhor.Tamanho = necessarios.size();
        melhor.Cadeia = Cadeia(t, necessarios, falhou);
    }
    return melhor;
}

// A supposition that leaves some cell two digits, each of which ends in a run with no filling.
TSuposicao SuposicaoComRamos(const TTabuleiroDoPasso& t,
                             const std::vector<TConjuntoDigitos>& ASabidas,
                             const std::vector<std::pair<int32_t, int32_t>>& ASuposicoes) {
    TSuposicao melhor;
    std::vector<TConjuntoDigitos> dom, ramo;
    std::vector<TEvento> log, logRamo;
    int32_t orcamento = 4000;
    for (const auto& [i, d] : ASuposicoes) {
        dom = ASabidas;
        dom[i] = Bit(d);
        bool esgotado = false;
        if (SeguirSuposicao(t, dom, i, log, 400, esgotado) >= 0 || esgotado) continue;
        for (int32_t j = 0; j < t.NCel() && orcamento > 0; ++j) {
            if (j == i || t.Valor[j] != 0 || ContarBits(dom[j]) != 2) continue;
            std::array<std::vector<TEloDaHipotese>, 2> ramos;
            // The cells whose sets the two branches read, j's own included.
            std::vector<uint8_t> antes(static_cast<size_t>(t.NCel()), 0);
            antes[j] = 1;
            bool ambos = true;
            size_t tamanho = 0;
            int32_t lado = 0;
            for (uint32_t m = dom[j]; m && ambos; m &= m - 1, ++lado) {
                --orcamento;
                ramo = dom;
                ramo[j] = Bit(MenorDigito(m));
                const int32_t falhou = SeguirSuposicao(t, ramo, j, logRamo, 400, esgotado);
                ambos = falhou >= 0;
                if (!ambos) break;
                std::vector<uint8_t> precisa = CelulasDoRun(t, falhou);
                const std::vector<TEvento> necessarios = Necessarios(t, logRamo, precisa);
                for (int32_t k = 0; k < t.NCel(); ++k)
                    antes[k] = static_cast<uint8_t>(antes[k] | precisa[k]);
                tamanho += necessarios.size();
                ramos[lado] = Cadeia(t, necessarios, falhou);
                ramos[lado].insert(ramos[lado].begin(),
                                   {TSomadoGroup{}, t.CelR[j], t.CelC[j], Bit(MenorDigito(m))});
            }
            if (!ambos) continue;
            const std::vector<TEvento> ate = Necessarios(t, log, antes);
            tamanho += ate.size();
            if (melhor.Celula >= 0 && tamanho >= melhor.Tamanho) continue;
            melhor.Celula = i;
            melhor.Digito = d;
            melhor.Tamanho = tamanho;
            melhor.Cadeia = Cadeia(t, ate, -1);
            melhor.Ramos = std::move(ramos);
        }
        if (orcamento <= 0) break;
    }
    return melhor;
}

void DescreverSuposicao(const TTabuleiroDoPasso& t, const std::vector<TConjuntoDigitos>& ASabidas,
                        TSuposicao&& ASuposicao, TPassoDeducao& APasso) {
    const int32_t i = ASuposicao.Celula;
    APasso.Raciocinio = TRaciocinio::Hipotese;
    APasso.AlemDoNivel = true;
    APasso.Row = t.CelR[i];
    APasso.Col = t.CelC[i];
    APasso.DigitoSuposto = ASuposicao.Digito;
    APasso.Cadeia = std::move(ASuposicao.Cadeia);
    APasso.Ramos = std::move(ASuposicao.Ramos);
    APasso.Retiradas.push_back(
        {t.CelR[i], t.CelC[i], ASabidas[i],
         static_cast<TConjuntoDigitos>(ASabidas[i] & ~Bit(ASuposicao.Digito))});
    // The runs to show: those the chain goes through, each once, in the chain's order.
    const auto juntar = [&](const std::vector<TEloDaHipotese>& ACadeia) {
        for (const TEloDaHipotese& elo : ACadeia) {
            if (elo.Run.Length == 0) continue;
            const bool ja = std::any_of(APasso.Runs.begin(), APasso.Runs.end(),
                                        [&](const TRunDoPasso& r) { return r.Run == elo.Run; });
            if (ja) continue;
            for (const TEstadoDoRun& run : t.Runs)
                if (run.Run == elo.Run) APasso.Runs.push_back(Descrever(run));
        }
    };
    juntar(APasso.Cadeia);
    juntar(APasso.Ramos[0]);
    juntar(APasso.Ramos[1]);
}

// A supposition that ends in a run with no filling, the shortest first; with one solution
// known, one always exists: failing a short chain, the search itself is the evidence.
bool ProcurarHipotese(const TTabuleiroDoPasso& t, const std::vector<TConjuntoDigitos>& ASabidas,
                      const TResolucao& AResolucao, TPassoDeducao& APasso) {
    const std::vector<int8_t> solucao =
        AResolucao.Solucoes == TSolucoes::Uma ? AResolucao.Primeira : std::vector<int8_t>{};
    const auto suposicoes = Suposicoes(t, ASabidas, solucao);
    if (suposicoes.empty()) return false;
    if (TSuposicao s = SuposicaoDirecta(t, ASabidas, suposicoes); s.Celula >= 0) {
        DescreverSuposicao(t, ASabidas, std::move(s), APasso);
        return true;
    }
    if (TSuposicao s = SuposicaoComRamos(t, ASabidas, suposicoes); s.Celula >= 0) {
        DescreverSuposicao(t, ASabidas, std::move(s), APasso);
        return true;
    }
    if (solucao.empty()) return false;
    TSuposicao s;
    s.Celula = suposicoes.front().first;
    s.Digito = suposicoes.front().second;
    DescreverSuposicao(t, ASabidas, std::move(s), APasso);
    return true;
}

// With several solutions to the clues: the first empty cell, in reading order, where two
// solutions that keep the placed digits differ; Contradicao when no solution keeps them.
TSemPasso DuasSolucoes(const TSomadoBoard& ABoard, const TTabuleiroDoPasso& t,
                       TPassoDeducao& APasso) {
    std::vector<TConjuntoDigitos> dominios(t.Indice.size(), CDominioCompleto);
    for (int32_t i = 0; i < t.NCel(); ++i)
        if (t.Valor[i] != 0) dominios[t.CelR[i] * t.Lado + t.CelC[i]] = Bit(t.Valor[i]);
    const TResolucao r = Resolver(ABoard, dominios, CLimiteDeNos);
    if (r.Solucoes == TSolucoes::Nenhuma) return TSemPasso::Contradicao;
    if (r.Solucoes != TSolucoes::Varias) return TSemPasso::Bloqueado;
    for (size_t c = 0; c < r.Primeira.size(); ++c)
        if (r.Primeira[c] != r.Segunda[c]) {
            APasso.DifRow = static_cast<int32_t>(c) / t.Lado;
            APasso.DifCol = static_cast<int32_t>(c) % t.Lado;
            APasso.DifDigitos = {r.Primeira[c], r.Segunda[c]};
            break;
        }
    return TSemPasso::VariasSolucoes;
}

} // namespace

TPassoDeducao ProximoPasso(const TSomadoBoard& ABoard, std::span<const uint16_t> ANotas) {
    TPassoDeducao passo;
    const TTabuleiroDoPasso t = LerTabuleiro(ABoard);
    if (t.NCel() == 0) {
        passo.SemPasso = TSemPasso::SemCasas;
        return passo;
    }
    // The truth the steps are measured against: the clues' own solutions, whatever is placed.
    // Clues with none are the board's fault, not the player's digits'.
    const TResolucao resolucao = Resolver(ABoard, {}, CLimiteDeNos);
    if (resolucao.Solucoes == TSolucoes::Nenhuma) {
        passo.SemPasso = TSemPasso::SemSolucao;
        return passo;
    }
    passo.SemPasso = TSemPasso::Contradicao;
    for (const TEstadoDoRun& run : t.Runs)
        if (run.Repetido) return passo;
    TConhecimento conhecimento{t, ConjuntosDosRuns(t), {}};
    for (int32_t i = 0; i < t.NCel(); ++i)
        if (conhecimento.Cruzadas[i] == 0) return passo;

    const bool posicoes = !NivelSoCombinacoes(ABoard.Difficulty());
    const bool umaSolucao = resolucao.Solucoes == TSolucoes::Uma;
    std::vector<TConjuntoDigitos> provaveis = conhecimento.Cruzadas;
    if (umaSolucao) {
        for (int32_t i = 0; i < t.NCel(); ++i) {
            const int32_t d = resolucao.Primeira[t.CelR[i] * t.Lado + t.CelC[i]];
            if (t.Valor[i] != 0 && t.Valor[i] != d) return passo;
            provaveis[i] = Bit(d);
        }
    } else if (!PropagarTudo(t, posicoes, provaveis)) {
        return passo;
    }
    if (std::find(t.Valor.begin(), t.Valor.end(), 0) == t.Valor.end()) {
        passo.SemPasso = TSemPasso::Resolvido;
        return passo;
    }

    // A mark the player removed counts as known only where the digit is not the cell's, so
    // that a wrong mark never becomes a premise.
    const bool comNotas = ANotas.size() == t.Indice.size();
    conhecimento.Sabidas = conhecimento.Cruzadas;
    for (int32_t i = 0; i < t.NCel() && comNotas; ++i) {
        const auto notas = static_cast<TConjuntoDigitos>(ANotas[t.CelR[i] * t.Lado + t.CelC[i]] &
                                                         CDominioCompleto);
        if (t.Valor[i] == 0 && notas != 0)
            conhecimento.Sabidas[i] =
                static_cast<TConjuntoDigitos>(conhecimento.Cruzadas[i] & (notas | provaveis[i]));
    }

    passo.SemPasso = TSemPasso::Bloqueado;
    if (ProcurarCruzamento(conhecimento, passo) || ProcurarNotas(conhecimento, passo)) return passo;
    // The level's own rules first, fixing before ruling out; the easier levels then go on with
    // positions, said to be beyond them.
    const auto tentar = [&](bool AFixar, bool ARegraPosicoes) {
        const TCandidato c = AFixar ? ProcurarFixa(conhecimento, ARegraPosicoes)
                                    : ProcurarRetirada(conhecimento, ARegraPosicoes);
        if (!c.Existe) return false;
        DescreverPassoDeRegra(conhecimento, c, passo);
        passo.AlemDoNivel = ARegraPosicoes && !posicoes;
        return true;
    };
    for (const bool fixar : {true, false})
        for (const bool regraPosicoes : {false, true})
            if ((posicoes || !regraPosicoes) && tentar(fixar, regraPosicoes)) return passo;
    if (!posicoes)
        for (const bool fixar : {true, false})
            if (tentar(fixar, true)) return passo;
    if (ProcurarHipotese(t, conhecimento.Sabidas, resolucao, passo)) return passo;
    if (resolucao.Solucoes == TSolucoes::Varias) passo.SemPasso = DuasSolucoes(ABoard, t, passo);
    return passo;
}

std::vector<TConjuntoDigitos> CandidatosPelosRuns(const TSomadoBoard& ABoard) {
    const TTabuleiroDoPasso t = LerTabuleiro(ABoard);
    const std::vector<TConjuntoDigitos> conjuntos = ConjuntosDosRuns(t);
    std::vector<TConjuntoDigitos> porCasa(t.Indice.size(), 0);
    for (int32_t i = 0; i < t.NCel(); ++i)
        if (t.Valor[i] == 0) porCasa[t.CelR[i] * t.Lado + t.CelC[i]] = conjuntos[i];
    return porCasa;
}
