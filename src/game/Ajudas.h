// The solving aids as functions of the play state: the next step explained, and the marks
// filled from the sums. Each returns what changed (TMudanca flags).
#pragma once

#include "game/Estado.h"

#include <cstdint>

namespace Ajudas {

// The next deduction from the clues and the digits, explained in the information box, its runs
// and cell highlighted on the board until the board or the current cell changes; no digit is
// written.
uint32_t ExplicarPasso(TEstadoJogo& AEstado);
// The marks the runs prove, keeping the player's own: a cell with marks loses only the digits
// its two runs rule out, an empty cell without marks gets the digits they still allow; one
// undo step.
uint32_t PreencherNotas(TEstadoJogo& AEstado);
// Every empty white cell gets as marks exactly the digits its two runs still allow, whatever
// marks it had; one undo step.
uint32_t SubstituirNotas(TEstadoJogo& AEstado);

} // namespace Ajudas
