// Difficulty grading: how far combination reasoning alone gets on a finished puzzle.
#include "generator/GeradorInterno.h"

namespace {

// Sweeps every run in order until a sweep narrows nothing; false on a contradiction.
bool PropagarPorVoltas(TContextoGeracao& AContexto, const TModelo& AModelo,
                       std::span<const int32_t> ASomas, TDominios& ADominios) {
    // Starting true forces the first sweep; the loop stops after a full sweep in which no run
    // narrowed any cell, and it ends because the sets can only lose digits.
    bool mudouNaVolta = true;
    while (mudouNaVolta) {
        mudouNaVolta = false;
        for (int32_t r = 0; r < AModelo.NRuns; ++r) {
            uint32_t mudadas = 0;
            // Passes true for ASoCombinacoes, so each run is filtered by the combination rule
            // alone; one failing run aborts the whole propagation.
            if (!FiltrarRun(AContexto, true, AModelo, r, ASomas[r], ADominios, mudadas))
                return false;
            mudouNaVolta = mudouNaVolta || mudadas != 0;
        }
    }
    return true;
}

// A cell counts as resolved only when its set holds exactly one digit, so an emptied set from a
// contradiction does not count.
int32_t ContarResolvidas(const TDominios& ADominios) {
    int32_t resolvidas = 0;
    for (const TConjuntoDigitos conjunto : ADominios)
        resolvidas += ContarBits(conjunto) == 1;
    return resolvidas;
}

} // namespace

TAvaliacao AvaliarDificuldade(const TSomadoBoard& ABoard) {
    // Grading draws nothing: any stream will do, and the process-wide one stays untouched.
    TContextoGeracao contexto{TAleatorio(0)};
    return AvaliarDificuldade(contexto, ABoard);
}

TAvaliacao AvaliarDificuldade(TContextoGeracao& AContexto, const TSomadoBoard& ABoard) {
    TAvaliacao avaliacao;
    const TModelo modelo = ConstruirModelo(ABoard);
    const std::vector<int32_t> somas = SomasDoTabuleiro(ABoard);
    // An empty board keeps the all-zero, unsolved defaults, and returning here also avoids
    // dividing by NCel below.
    if (modelo.NCel == 0) return avaliacao;

    int32_t unicas = 0;
    // Counts runs whose length and total admit exactly one combination of digits.
    for (int32_t r = 0; r < modelo.NRuns; ++r)
        unicas +=
            ContarCombinacoes(static_cast<int32_t>(modelo.CelulasDoRun(r).size()), somas[r]) == 1;
    if (modelo.NRuns > 0)
        avaliacao.FracRunsCombinacaoUnica = static_cast<double>(unicas) / modelo.NRuns;

    TDominios dominios(static_cast<size_t>(modelo.NCel), CDominioCompleto);
    // Starts from fully open sets. On a contradiction the sets are counted as far as they got, but
    // the board is not marked solved.
    const bool falhou = !PropagarPorVoltas(AContexto, modelo, somas, dominios);
    const int32_t resolvidas = ContarResolvidas(dominios);
    avaliacao.FracResolvidasCombinacoes = static_cast<double>(resolvidas) / modelo.NCel;
    avaliacao.ResolvidoCombinacoes = !falhou && resolvidas == modelo.NCel;
    return avaliacao;
}

// Easy and medium levels filter with combinations only; other levels also use the position rule.
// An empty board counts as solved.
bool NivelResolve(const TSomadoBoard& ABoard, TNivelDificuldade ANivel) {
    TContextoGeracao contexto{TAleatorio(0)};
    const TModelo modelo = ConstruirModelo(ABoard);
    if (modelo.NCel == 0) return true;
    const std::vector<int32_t> somas = SomasDoTabuleiro(ABoard);
    const bool soCombinacoes =
        ANivel == TNivelDificuldade::ndFacil || ANivel == TNivelDificuldade::ndMedio;
    TDominios dominios;
    return Propagar(contexto, modelo, somas, soCombinacoes, dominios) &&
           ContarResolvidas(dominios) == modelo.NCel;
}

TNivelDificuldade NivelDaAvaliacao(const TAvaliacao& AAvaliacao) {
    // With 10 runs, 5 unique gives 0.5 ≥ 0.45, which is easy; 4 unique gives 0.4, which is medium.
    if (AAvaliacao.ResolvidoCombinacoes)
        return AAvaliacao.FracRunsCombinacaoUnica >= CLimiarFacil ? TNivelDificuldade::ndFacil
                                                                  : TNivelDificuldade::ndMedio;
    return AAvaliacao.FracResolvidasCombinacoes >= CLimiarDificil
               ? TNivelDificuldade::ndDificil
               : TNivelDificuldade::ndMuitoDificil;
}

// Solved at 0.4 unique scores round(60) = 60; unsolved with 0.3 resolved scores 70 + 100 = 170.
int32_t PontuacaoDaAvaliacao(const TAvaliacao& AAvaliacao) {
    if (AAvaliacao.ResolvidoCombinacoes)
        return static_cast<int32_t>(Arredondar((1 - AAvaliacao.FracRunsCombinacaoUnica) * 100));
    return static_cast<int32_t>(Arredondar((1 - AAvaliacao.FracResolvidasCombinacoes) * 100)) + 100;
}
