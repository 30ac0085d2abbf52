// The flows around the game's file, on the play state and the window: the questions about
// unsaved moves, saving and opening. Each tells the window what it changed through Mudou; a
// file that cannot be written raises ESomadoError, so the command that asked for the save does
// not go on.
#pragma once

#include "game/Estado.h"
#include "game/JanelaJogo.h"

#include <QString>

namespace Ficheiros {

// What no save takes: the file a running book will write, and the folder where the games in
// play are kept for a crash, whose files come and go with them (each empty when none).
struct TReservado {
    QString Ficheiro;
    QString Pasta;
};

// The three-way question about unsaved moves ("Sim" saves first): true when the caller may go
// on.
bool ResolverJogadasPorGravar(TEstadoJogo& AEstado, IJanelaJogo& AJanela, const QString& APergunta,
                              const TReservado& AReservado);
// "Há jogadas por gravar. Guardar antes de <AAccao>?"
bool ConfirmarAntesDe(TEstadoJogo& AEstado, IJanelaJogo& AJanela, const QString& AAccao,
                      const TReservado& AReservado);
// The save dialog, the questions before replacing a file, and the save: true when written.
bool GuardarPuzzle(TEstadoJogo& AEstado, IJanelaJogo& AJanela, const TReservado& AReservado);
// Reads ACaminho and installs its game; on a reading error only the report changes.
void AbrirFicheiro(TEstadoJogo& AEstado, IJanelaJogo& AJanela, const QString& ACaminho);

} // namespace Ficheiros
