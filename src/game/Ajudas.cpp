#include "game/Ajudas.h"

#include "game/Explicacao.h"
#include "game/Jogadas.h"

namespace Ajudas {

namespace {

// The position a hint is given on: the digits, then the marks.
std::vector<int32_t> Posicao(const TEstadoJogo& AEstado) {
    const TSomadoBoard& board = *AEstado.Board;
    std::vector<int32_t> posicao;
    for (int32_t r = 0; r < board.Size(); ++r)
        for (int32_t c = 0; c < board.Size(); ++c)
            posicao.push_back(board.GetCell(r, c).Value);
    const std::vector<uint16_t>& notas = AEstado.Notas.Todas();
    posicao.insert(posicao.end(), notas.begin(), notas.end());
    return posicao;
}

} // namespace

uint32_t ExplicarPasso(TEstadoJogo& AEstado, bool AInteiro) {
    if (!AEstado.Board || AEstado.MostraSolucao()) return 0;
    if (AEstado.GameState == TGameState::gsPlaying) ++AEstado.Explicacoes;
    const TPassoExplicado passo = ::ExplicarPasso(*AEstado.Board, AEstado.Notas.Todas());
    std::vector<int32_t> posicao = Posicao(AEstado);
    // A step comes in two: first where to look, then, asked again on the same position, the
    // whole of it.
    const bool soPista = !AInteiro && !passo.Pista.isEmpty() && AEstado.PistaDadaEm != posicao;
    uint32_t mudou = Jogadas::Informar(AEstado, soPista ? passo.Pista : passo.Linhas);
    TEstadoJogo::TPassoMostrado mostrado;
    mostrado.Runs = passo.Runs;
    if (!soPista || passo.Deducao.Raciocinio == TRaciocinio::Cruzamento ||
        passo.Deducao.Raciocinio == TRaciocinio::Notas ||
        passo.Deducao.Raciocinio == TRaciocinio::Hipotese) {
        mostrado.Row = passo.Row;
        mostrado.Col = passo.Col;
    }
    const bool algo = !mostrado.Runs.empty() || mostrado.Row >= 0;
    if (algo || AEstado.Passo) mudou |= mTabuleiro;
    AEstado.Passo.reset();
    if (algo) AEstado.Passo = std::move(mostrado);
    // Once hinted, or explained whole, a position keeps getting the whole step.
    AEstado.PistaDadaEm = std::move(posicao);
    if (soPista) return mudou | mPasso;
    // The cell a whole step concludes becomes the current one: the digit is a key away.
    if (passo.Tipo == TPassoExplicado::TTipo::FixaCelula)
        mudou |= Jogadas::ColocarCursor(AEstado, passo.Row, passo.Col);
    // Digits ruled out are written into the marks, so that the step, once shown, is kept and
    // the next request moves on; one step of the history, undone as any other.
    if (!passo.NotasRetiradas.empty()) {
        AEstado.Notas.Aplicar(passo.NotasRetiradas, false);
        AEstado.Historico.Registar({{}, passo.NotasRetiradas, false});
        mudou |= mTabuleiro | mHistorico;
    }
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
