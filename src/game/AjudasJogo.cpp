// The statistics a clean finish goes into.
#include "game/Estatisticas.h"
#include "game/UnitSomadoJogo.h"

void TJogo::UsarEstatisticas(const QString& AFicheiro) {
    FFicheiroEstatisticas = AFicheiro;
    FEstatisticas = std::make_unique<TEstatisticas>();
    QString aviso;
    FEstatisticas->Carregar(AFicheiro, aviso);
    if (!aviso.isEmpty()) {
        QStringList linhas = FEstado.Informacao;
        linhas << aviso;
        Informar(linhas);
    }
}

void TJogo::ContarFim() {
    if (!FEstatisticas || FEstado.FimContado || FEstado.Dicas > 0 || FEstado.SolucaoVista ||
        !FEstado.Board)
        return;
    FEstado.FimContado = true;
    const int32_t lado = FEstado.Board->Size();
    const TNivelDificuldade nivel = FEstado.Board->Difficulty();
    const bool melhor = FEstatisticas->RegistarFim(lado, nivel, TempoDeJogoMs());
    QStringList linhas = FEstado.Informacao;
    if (melhor)
        linhas
            << QStringLiteral("Novo melhor tempo em %1x%1, %2!").arg(lado).arg(NomeDoNivel(nivel));
    try {
        FEstatisticas->Gravar(FFicheiroEstatisticas);
    } catch (const ESomadoError& e) {
        // The finish stays a finish: only the record of it is missing.
        linhas << QStringLiteral("As estatísticas não foram guardadas.")
               << QString::fromUtf8(e.what());
    }
    if (linhas != FEstado.Informacao) {
        // The congratulation stays current with the lines added to it.
        FEstado.Informacao = linhas;
    }
}
