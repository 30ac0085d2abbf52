// What a screen reader says about a cell of the board: everything the drawing shows of it in
// words, colours included (a conflict, a highlighted run, a checked digit), so the puzzle can
// be played by ear.
#pragma once

#include <QString>

#include <cstdint>

class TJogo;

// The cell's name: its position, then for a white cell its digit or "vazia" with its marks,
// for a clue cell its sums with the length of each run, and whatever the board marks on it:
// "Linha 3, coluna 4: pista, → 16 em 3 casas, ↓ 24 em 3 casas",
// "Linha 2, coluna 2: vazia, notas 1, 3, 7", "Linha 2, coluna 3: 5, em conflito".
QString NomeDaCelula(const TJogo& AJogo, int32_t ARow, int32_t ACol);

// What follows the name: for a white cell its runs with the combinations still open, for a
// clue cell the combinations of its sums (the runs area and the clue's tooltip, in one line
// each); empty for any other cell and while the board is hidden.
QString DescricaoDaCelula(const TJogo& AJogo, int32_t ARow, int32_t ACol);
