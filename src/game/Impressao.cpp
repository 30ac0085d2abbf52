#include "game/Impressao.h"

#include "game/Jogadas.h"

QString LinhaDaImpressao(const TResultadoImpressao& AResultado) {
    QString texto;
    switch (AResultado.Conteudo) {
    case TConteudoImpressao::ComoEsta:
        texto = QStringLiteral("Puzzle impresso em \"%1\".");
        break;
    case TConteudoImpressao::EmBranco:
        texto = QStringLiteral("Cópia em branco impressa em \"%1\".");
        break;
    case TConteudoImpressao::ComSolucao:
        texto = QStringLiteral("Puzzle e solução impressos em \"%1\".");
        break;
    }
    return texto.arg(AResultado.Destino);
}

uint32_t ImprimirTabuleiro(TEstadoJogo& AEstado, IJanelaJogo& AJanela) {
    if (!AEstado.Board) return 0;
    // A copy: the dialog's loop runs while it is open, and the pages must show this board.
    const TSomadoBoard board = *AEstado.Board;
    const TResultadoImpressao resultado = AJanela.Imprimir(board);
    switch (resultado.Estado) {
    case TEstadoImpressao::Cancelada:
        return 0;
    case TEstadoImpressao::Impressa:
        return Jogadas::Informar(AEstado, {LinhaDaImpressao(resultado)});
    case TEstadoImpressao::Falhou:
        // The board and the report stay as they were; the player learns why at once.
        AJanela.ReportarErro(QStringLiteral("Não foi possível imprimir.\n") + resultado.Erro);
        return 0;
    }
    return 0;
}
