// "Imprimir": the print dialog on the board in play, and the line that reports what came of it.
// The dialog itself, its preview and the printer are the window's; the pages are the PDF unit's.
#pragma once

#include "game/Estado.h"
#include "game/JanelaJogo.h"

#include <QString>

#include <cstdint>

// The information box's line after a print that went through.
QString LinhaDaImpressao(const TResultadoImpressao& AResultado);

// The print dialog on a copy of the board: a print that went through is reported in the
// information box, a printer's failure at once in the error report. What changed (TMudanca).
uint32_t ImprimirTabuleiro(TEstadoJogo& AEstado, IJanelaJogo& AJanela);
