// The solving aids as functions of the play state: the next step explained, and the marks
// filled from the sums. Each returns what changed (TMudanca flags).
#pragma once

#include "game/Estado.h"

#include <cstdint>

namespace Ajudas {

// The next deduction from the clues, the digits and the marks, in the information box, its runs
// and cell highlighted on the board until the board or the current cell changes. The first
// request on a position says where to look; the next on the same position, or one with
// AInteiro, gives the whole step, makes the cell it concludes the current one and writes the
// marks it rules out. No digit is written.
uint32_t ExplicarPasso(TEstadoJogo& AEstado, bool AInteiro);
// The marks the runs prove, keeping the player's own: a cell with marks loses only the digits
// its two runs rule out, an empty cell without marks gets the digits they still allow; one
// undo step.
uint32_t PreencherNotas(TEstadoJogo& AEstado);
// Every empty white cell gets as marks exactly the digits its two runs still allow, whatever
// marks it had; one undo step.
uint32_t SubstituirNotas(TEstadoJogo& AEstado);

} // namespace Ajudas
