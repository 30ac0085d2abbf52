// The statistics a clean finish goes into.
#include "game/Estatisticas.h"
#include "game/UnitSomadoJogo.h"

void TJogo::UsarEstatisticas(const QString& AFicheiro) {
    FFicheiroEstatisticas = AFicheiro;
    FEstatisticas = std::make_unique<TEstatisticas>();
    QString aviso;
    FEstatisticas->Carregar(AFicheiro, aviso);
    if (!aviso.isEmpty()) {
        FAvisosDoArranque << aviso;
        Acrescentar({aviso});
    }
}

void TJogo::LembrarAvisosDoArranque() {
    QStringList novas;
    for (const QString& aviso : std::as_const(FAvisosDoArranque))
        if (!FEstado.Informacao.contains(aviso) && !novas.contains(aviso)) novas << aviso;
    FAvisosDoArranque.clear();
    if (novas.isEmpty()) return;
    Pedido([&] {
        Acrescentar(novas);
        return true;
    });
}

void TJogo::ContarFim() {
    if (!FEstatisticas || FEstado.FimContado || FEstado.Dicas > 0 || FEstado.Explicacoes > 0 ||
        FEstado.SolucaoVista || !FEstado.Board)
        return;
    FEstado.FimContado = true;
    const int32_t lado = FEstado.Board->Size();
    const TNivelDificuldade nivel = FEstado.Board->Difficulty();
    // Another copy of the program may have recorded finishes since this one started: the
    // finish is added to the file as it is now, and a best is a best against those too.
    const TEstatisticas::TFimRegistado fim =
        FEstatisticas->RegistarFimNoFicheiro(FFicheiroEstatisticas, lado, nivel, TempoDeJogoMs());
    QStringList linhas = FEstado.Informacao;
    if (fim.Melhor)
        linhas
            << QStringLiteral("Novo melhor tempo em %1x%1, %2!").arg(lado).arg(NomeDoNivel(nivel));
    if (!fim.Aviso.isEmpty()) linhas << fim.Aviso;
    // The finish stays a finish: only the record of it is missing.
    if (!fim.Falha.isEmpty())
        linhas << QStringLiteral("As estatísticas não foram guardadas.") << fim.Falha;
    if (linhas != FEstado.Informacao) {
        // The congratulation stays current with the lines added to it.
        FEstado.Informacao = linhas;
    }
}
