// Shared by the window tests: a generator that always gives the fixed puzzle, and an answer to
// the next file dialog.
#pragma once

#include "game/PuzzleFixo.h"
#include "generator/Aleatorio.h"
#include "model/UnitSomado.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QString>
#include <QTimer>

#include <atomic>
#include <cstdint>
#include <memory>

// The fixed puzzle at the level asked for, at once: a window that starts without waiting.
inline std::unique_ptr<TSomadoBoard> SempreOFixo(TTamanhoTabuleiro, TNivelDificuldade ANivel,
                                                 int64_t, TAleatorio&, const std::atomic<bool>&) {
    auto board = CriarPuzzleFixo();
    board->SetDifficulty(ANivel);
    return board;
}

// Chooses ACaminho in the next file dialog, once it is open.
inline void EscolherNoProximoDialogo(const QString& ACaminho) {
    QTimer::singleShot(0, [ACaminho] {
        auto* dialogo = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialogo) {
            EscolherNoProximoDialogo(ACaminho);
            return;
        }
        dialogo->selectFile(ACaminho);
        static_cast<QDialog*>(dialogo)->accept();
    });
}
