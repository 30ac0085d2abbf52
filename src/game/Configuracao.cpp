/*
 * Turns settings into derived values: a level's name, the generation time limit per board size,
 * each puzzle's level in a progressive batch and the batch's file-name code.
 */
#include "game/Configuracao.h"

QString NomeDoNivel(TNivelDificuldade ANivel) {
    return QString::fromUtf8(NomeNivel(ANivel));
}

int64_t TempoLimiteGeracao(TTamanhoTabuleiro ATamanho) {
    // Only sizes 12 and 15 get the longer limit.
    return ATamanho == TTamanhoTabuleiro::tt12 || ATamanho == TTamanhoTabuleiro::tt15 ? 75000
                                                                                      : 30000;
}

TNivelDificuldade NivelProgressivo(int32_t k, int32_t n) {
    // Splits n into four blocks, the first r of them one larger: n=10 gives 3,3,2,2, so k=6 falls
    // in the third level; any k at or past n gets the last.
    const int32_t q = n / 4, r = n % 4;
    int32_t fim = 0;
    for (int32_t bloco = 0; bloco < 4; ++bloco) {
        fim += q + (bloco < r ? 1 : 0);
        if (k < fim) return static_cast<TNivelDificuldade>(bloco);
    }
    return TNivelDificuldade::ndMuitoDificil;
}

QString CodigoLote(TModoDificuldadeLote AModo, TNivelDificuldade ANivel) {
    // A progressive batch's code ignores ANivel.
    if (AModo == TModoDificuldadeLote::mdlProgressivo) return QStringLiteral("P");
    switch (ANivel) {
    case TNivelDificuldade::ndFacil:
        return QStringLiteral("F");
    case TNivelDificuldade::ndMedio:
        return QStringLiteral("M");
    case TNivelDificuldade::ndDificil:
        return QStringLiteral("D");
    default:
        return QStringLiteral("MD");
    }
}
