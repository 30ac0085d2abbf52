// The flows around the game's file, on the play state and the window: the questions about
// unsaved moves, saving and opening. Each tells the window what it changed through Mudou; a
// file that cannot be written raises ESomadoError, so the command that asked for the save does
// not go on.
#pragma once

#include "game/Estado.h"
#include "game/JanelaJogo.h"

#include <QString>

namespace Ficheiros {

// The three-way question about unsaved moves ("Sim" saves first): true when the caller may go
// on. AReservado names a file a running book will write (empty when none), which no save takes.
bool ResolverJogadasPorGravar(TEstadoJogo& AEstado, IJanelaJogo& AJanela, const QString& APergunta,
                              const QString& AReservado);
// "Há jogadas por gravar. Guardar antes de <AAccao>?"
bool ConfirmarAntesDe(TEstadoJogo& AEstado, IJanelaJogo& AJanela, const QString& AAccao,
                      const QString& AReservado);
// The save dialog, the questions before replacing a file, and the save: true when written.
bool GuardarPuzzle(TEstadoJogo& AEstado, IJanelaJogo& AJanela, const QString& AReservado);
// Reads ACaminho and installs its game; on a reading error only the report changes.
void AbrirFicheiro(TEstadoJogo& AEstado, IJanelaJogo& AJanela, const QString& ACaminho);

} // namespace Ficheiros
