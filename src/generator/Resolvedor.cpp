// The complete solver: how many fillings a board's totals allow, up to two, by a depth-first
// search that narrows every run with the position rule after each choice.
#include "generator/GeradorInterno.h"

#include <algorithm>
#include <bit>

namespace {

// The rule results the generator keeps (TMemoriaDeRuns) take 2 MB: made for each call they
// would cost more than most searches, so each thread keeps one for all its calls. Its answers
// depend on their whole input only, so what an earlier board left there is never wrong.
TContextoGeracao& ContextoDaThread() {
    thread_local TContextoGeracao contexto{TAleatorio(0)};
    return contexto;
}

// A stretch of white cells longer than any run, across or down.
bool TemTrechoLongo(const TSomadoBoard& ABoard) {
    const int32_t N = ABoard.Size();
    for (const bool across : {true, false})
        for (int32_t i = 0; i < N; ++i) {
            int32_t seguidas = 0;
            for (int32_t j = 0; j < N; ++j) {
                const int32_t r = across ? i : j, c = across ? j : i;
                seguidas = ABoard.GetCell(r, c).CellType == TCellType::ctEmpty ? seguidas + 1 : 0;
                if (seguidas > CComprimentoMaximoRun) return true;
            }
        }
    return false;
}

// A run without a clue only needs distinct digits: a settled digit leaves the run's other
// cells, and the cells must hold at least as many digits as they are.
bool FiltrarDistintos(const TModelo& AModelo, int32_t ARun, TDominios& ADominios,
                      uint32_t& AMudadas) {
    const std::span<const int32_t> celulas = AModelo.CelulasDoRun(ARun);
    AMudadas = 0;
    for (bool outraVez = true; outraVez;) {
        outraVez = false;
        TConjuntoDigitos fixos = 0;
        for (const int32_t celula : celulas) {
            const TConjuntoDigitos conjunto = ADominios[celula];
            if (!UmSoDigito(conjunto)) continue;
            if (fixos & conjunto) return false;
            fixos |= conjunto;
        }
        for (size_t i = 0; i < celulas.size(); ++i) {
            const TConjuntoDigitos conjunto = ADominios[celulas[i]];
            if (UmSoDigito(conjunto) || !(conjunto & fixos)) continue;
            const auto novo = static_cast<TConjuntoDigitos>(conjunto & ~fixos);
            if (novo == 0) return false;
            ADominios[celulas[i]] = novo;
            AMudadas |= 1u << i;
            // A newly settled digit must leave the others in its turn.
            outraVez = outraVez || UmSoDigito(novo);
        }
    }
    TConjuntoDigitos uniao = 0;
    for (const int32_t celula : celulas)
        uniao |= ADominios[celula];
    return ContarBits(uniao) >= static_cast<int32_t>(celulas.size());
}

class TBusca {
public:
    TBusca(const TSomadoBoard& ABoard, std::span<const TConjuntoDigitos> ADominios,
           int64_t ALimiteNos, TResolucao& AResolucao)
        : FContexto(ContextoDaThread()), FLimiteNos(ALimiteNos), FResolucao(AResolucao) {
        // The board's own extraction reads the runs from the cells and their clues from the
        // clue cells, on a copy: the caller's run lists stay as they are.
        TSomadoBoard copia(ABoard);
        PreencherRuns(copia);
        FModelo = ConstruirModelo(copia);
        FSomas = SomasDoTabuleiro(copia);
        FN = ABoard.Size();
        FNiveis.resize(1);
        TDominios& raiz = FNiveis[0];
        raiz.resize(static_cast<size_t>(FModelo.NCel));
        for (int32_t k = 0; k < FModelo.NCel; ++k) {
            const size_t i = static_cast<size_t>(FModelo.CelR[k] * FN + FModelo.CelC[k]);
            raiz[k] = ADominios.empty()
                          ? CDominioCompleto
                          : static_cast<TConjuntoDigitos>(ADominios[i] & CDominioCompleto);
        }
        FNaFila.assign(static_cast<size_t>(FModelo.NRuns), 0);
        FFila.assign(static_cast<size_t>(FModelo.NRuns), 0);
        FPesos.assign(static_cast<size_t>(FModelo.NRuns), 1);
    }

    void Resolver() {
        const TDominios& raiz = FNiveis[0];
        if (std::find(raiz.begin(), raiz.end(), TConjuntoDigitos{0}) != raiz.end()) {
            FResolucao.Solucoes = TSolucoes::Nenhuma;
            return;
        }
        ++FResolucao.Nos;
        for (int32_t r = 0; r < FModelo.NRuns; ++r)
            Enfileirar(r);
        if (Propagar(FNiveis[0])) Procurar(0);
        if (FIndecidido)
            FResolucao.Solucoes = TSolucoes::Indecidido;
        else
            FResolucao.Solucoes = FSolucoes == 0   ? TSolucoes::Nenhuma
                                  : FSolucoes == 1 ? TSolucoes::Uma
                                                   : TSolucoes::Varias;
    }

private:
    void Enfileirar(int32_t ARun) {
        if (FNaFila[ARun]) return;
        FNaFila[ARun] = 1;
        int32_t cauda = FCabeca + FQuantos;
        if (cauda >= FModelo.NRuns) cauda -= FModelo.NRuns;
        FFila[cauda] = ARun;
        ++FQuantos;
    }
    void EnfileirarRunsDe(int32_t ACelula) {
        for (const int32_t q : FModelo.CelRun[ACelula])
            if (q >= 0) Enfileirar(q);
    }
    void EsvaziarFila() {
        for (; FQuantos > 0; --FQuantos) {
            FNaFila[FFila[FCabeca]] = 0;
            FCabeca = FCabeca + 1 == FModelo.NRuns ? 0 : FCabeca + 1;
        }
    }

    // Narrows the queued runs, and every run that shares a narrowed cell with them, until
    // nothing narrows; false (queue emptied) on a contradiction. Both filters leave nothing
    // more to narrow in their own run, so a run is queued again only by a crossing run.
    bool Propagar(TDominios& ADominios) {
        while (FQuantos > 0) {
            const int32_t r = FFila[FCabeca];
            FCabeca = FCabeca + 1 == FModelo.NRuns ? 0 : FCabeca + 1;
            --FQuantos;
            FNaFila[r] = 0;
            uint32_t mudadas = 0;
            const bool ok = FSomas[r] == 0 ? FiltrarDistintos(FModelo, r, ADominios, mudadas)
                                           : FiltrarRun(FContexto, false, FModelo, r, FSomas[r],
                                                        ADominios, mudadas);
            if (!ok) {
                ++FPesos[r];
                EsvaziarFila();
                return false;
            }
            const std::span<const int32_t> celulas = FModelo.CelulasDoRun(r);
            for (; mudadas; mudadas &= mudadas - 1) {
                const int32_t celula = celulas[std::countr_zero(mudadas)];
                for (const int32_t q : FModelo.CelRun[celula])
                    if (q >= 0 && q != r) Enfileirar(q);
            }
        }
        return true;
    }

    // The open cell with the fewest candidates per weight of its runs, the first in row-major
    // order among equals; -1 when every cell is settled. A run weighs its open cells times one
    // more than the contradictions it found so far, so the search turns to where choices fail.
    // Fewest candidates alone took millions of nodes on some random boards of 6 × 6 to 10 × 10
    // that this decides in hundreds: a choice far from the contradictions is refuted again
    // under every choice made after it.
    int32_t EscolherCelula(const TDominios& ADominios) const {
        int32_t melhor = -1;
        int64_t melhorQuantos = 0, melhorPeso = 1;
        for (int32_t k = 0; k < FModelo.NCel; ++k) {
            const int32_t quantos = ContarBits(ADominios[k]);
            if (quantos < 2) continue;
            int64_t peso = 0;
            for (const int32_t q : FModelo.CelRun[k]) {
                // A cell in no run (alone across and down) has no weight: any digit fits it.
                if (q < 0) continue;
                int32_t abertas = 0;
                for (const int32_t outra : FModelo.CelulasDoRun(q))
                    abertas += !UmSoDigito(ADominios[outra]);
                peso += FPesos[q] * abertas;
            }
            // quantos / peso < melhorQuantos / melhorPeso, without division.
            if (melhor < 0 || quantos * melhorPeso < melhorQuantos * peso) {
                melhor = k;
                melhorQuantos = quantos;
                melhorPeso = peso;
            }
        }
        return melhor;
    }

    // Counts a node about to be visited; false (and the search stops) when the limit was
    // spent first.
    bool GastarNo() {
        if (FLimiteNos > 0 && FResolucao.Nos >= FLimiteNos) {
            FIndecidido = true;
            FParar = true;
            return false;
        }
        ++FResolucao.Nos;
        return true;
    }

    void GuardarSolucao(const TDominios& ADominios) {
        std::vector<int8_t>& destino = ++FSolucoes == 1 ? FResolucao.Primeira : FResolucao.Segunda;
        destino.assign(static_cast<size_t>(FN) * FN, 0);
        for (int32_t k = 0; k < FModelo.NCel; ++k)
            destino[static_cast<size_t>(FModelo.CelR[k] * FN + FModelo.CelC[k])] =
                static_cast<int8_t>(MenorDigito(ADominios[k]));
        FParar = FSolucoes >= 2;
    }

    // The search below level AProfundidade's sets, already narrowed. Binary choices: the
    // chosen cell takes its smallest digit (one level down), then, with that digit ruled out
    // and narrowed again, this level chooses anew. The two sides share no filling, so every
    // solution is met once.
    void Procurar(size_t AProfundidade) {
        while (!FParar) {
            const int32_t celula = EscolherCelula(FNiveis[AProfundidade]);
            if (celula < 0) {
                GuardarSolucao(FNiveis[AProfundidade]);
                return;
            }
            const auto digito =
                static_cast<TConjuntoDigitos>(1u << MenorDigito(FNiveis[AProfundidade][celula]));
            if (!GastarNo()) return;
            // A level's sets are made the first time the search gets that deep, and reused.
            if (FNiveis.size() <= AProfundidade + 1) FNiveis.emplace_back(FNiveis[0].size());
            TDominios& filho = FNiveis[AProfundidade + 1];
            std::copy(FNiveis[AProfundidade].begin(), FNiveis[AProfundidade].end(), filho.begin());
            filho[celula] = digito;
            EnfileirarRunsDe(celula);
            if (Propagar(filho)) Procurar(AProfundidade + 1);
            if (FParar || !GastarNo()) return;
            TDominios& esta = FNiveis[AProfundidade];
            esta[celula] = static_cast<TConjuntoDigitos>(esta[celula] & ~digito);
            EnfileirarRunsDe(celula);
            if (!Propagar(esta)) return;
        }
    }

    TContextoGeracao& FContexto;
    int64_t FLimiteNos;
    TResolucao& FResolucao;
    int32_t FN = 0;
    TModelo FModelo;
    std::vector<int32_t> FSomas;
    // The candidate sets of each depth of the search, in the model's cell order.
    std::vector<TDominios> FNiveis;
    std::vector<int32_t> FFila;
    std::vector<uint8_t> FNaFila;
    std::vector<int64_t> FPesos;
    int32_t FCabeca = 0;
    int32_t FQuantos = 0;
    int32_t FSolucoes = 0;
    bool FParar = false;
    bool FIndecidido = false;
};

} // namespace

TResolucao Resolver(const TSomadoBoard& ABoard, std::span<const TConjuntoDigitos> ADominios,
                    int64_t ALimiteNos) {
    TResolucao resolucao;
    const size_t celulas = static_cast<size_t>(ABoard.Size()) * ABoard.Size();
    if (!ADominios.empty() && ADominios.size() != celulas) return resolucao;
    if (TemTrechoLongo(ABoard)) {
        resolucao.Solucoes = TSolucoes::Nenhuma;
        return resolucao;
    }
    TBusca busca(ABoard, ADominios, ALimiteNos, resolucao);
    busca.Resolver();
    return resolucao;
}
