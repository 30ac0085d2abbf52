// The 9 × 9 puzzle shown when the first generation at start-up gives no board.
#pragma once

#include "model/UnitSomado.h"

#include <memory>

std::unique_ptr<TSomadoBoard> CriarPuzzleFixo();
