// The settings the configuration dialog edits, for new puzzles and for books, and what follows
// from them: the levels' names, the time a generation may take, the levels of a progressive book.
#pragma once

#include "model/UnitSomado.h"

#include <QString>

#include <cstdint>

enum class TModoDificuldadeLote : uint8_t { mdlFixa, mdlProgressivo };

QString NomeDoNivel(TNivelDificuldade ANivel);

struct TConfiguracao {
    TTamanhoTabuleiro Tamanho = TTamanhoTabuleiro::tt9;
    TNivelDificuldade Nivel = TNivelDificuldade::ndFacil;
    TTamanhoTabuleiro TamanhoLote = TTamanhoTabuleiro::tt9;
    TModoDificuldadeLote ModoLote = TModoDificuldadeLote::mdlProgressivo;
    TNivelDificuldade DificuldadeLote = TNivelDificuldade::ndFacil;
    int32_t QuantidadeLote = 40;
    QString TituloLote;
};

// How long the window's generation of one puzzle of ATamanho may take.
int64_t TempoLimiteGeracao(TTamanhoTabuleiro ATamanho);

// Batch export: the level of puzzle k (0-based) of a progressive batch of n, and the code of
// the mode or level in the proposed file name.
TNivelDificuldade NivelProgressivo(int32_t k, int32_t n);
QString CodigoLote(TModoDificuldadeLote AModo, TNivelDificuldade ANivel);
