#include "game/Ajudas.h"

#include "game/Explicacao.h"
#include "game/Jogadas.h"

namespace Ajudas {

uint32_t ExplicarPasso(TEstadoJogo& AEstado) {
    if (!AEstado.Board || AEstado.MostraSolucao()) return 0;
    if (AEstado.GameState == TGameState::gsPlaying) ++AEstado.Explicacoes;
    const TPassoExplicado passo = ::ExplicarPasso(*AEstado.Board, AEstado.Notas.Todas());
    uint32_t mudou = Jogadas::Informar(AEstado, passo.Linhas);
    TEstadoJogo::TPassoMostrado mostrado;
    mostrado.Runs = passo.Runs;
    mostrado.Row = passo.Row;
    mostrado.Col = passo.Col;
    const bool algo = !mostrado.Runs.empty() || mostrado.Row >= 0;
    if (algo || AEstado.Passo) mudou |= mTabuleiro;
    AEstado.Passo.reset();
    if (algo) AEstado.Passo = std::move(mostrado);
    return mudou | mPasso;
}

uint32_t PreencherNotas(TEstadoJogo& AEstado) {
    if (!AEstado.Board || AEstado.MostraSolucao()) return 0;
    std::vector<TMudancaNotas> mudancas =
        SoRetirandoNotasMarcadas(CandidatosDosRuns(*AEstado.Board, AEstado.Notas.Todas()));
    if (mudancas.empty()) return 0;
    AEstado.Notas.Aplicar(mudancas, false);
    AEstado.Historico.Registar({{}, std::move(mudancas), false});
    return mTabuleiro | mHistorico;
}

uint32_t SubstituirNotas(TEstadoJogo& AEstado) {
    if (!AEstado.Board || AEstado.MostraSolucao()) return 0;
    std::vector<TMudancaNotas> mudancas = CandidatosDosRuns(*AEstado.Board, AEstado.Notas.Todas());
    if (mudancas.empty()) return 0;
    AEstado.Notas.Aplicar(mudancas, false);
    AEstado.Historico.Registar({{}, std::move(mudancas), false});
    return mTabuleiro | mHistorico;
}

} // namespace Ajudas
