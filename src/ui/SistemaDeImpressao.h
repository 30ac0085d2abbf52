// What the print system (CUPS on Linux) is asked, off the window's thread and within a short
// limit: a print server that hangs holds a call for minutes, and the window must not wait
// with it, nor its end.
#pragma once

#include <QString>
#include <QStringList>

inline constexpr int CEsperaPeloSistemaDeImpressaoMs = 5000;
// How long a job is watched after it was sent: a failure the print system reports within it
// is told instead of "impresso".
inline constexpr int CEsperaPeloTrabalhoMs = 15000;

QString MensagemSistemaDeImpressaoParado();

// The printers the system offers. A print system that does not answer within
// CEsperaPeloSistemaDeImpressaoMs leaves the window free, and AErro then says so
// (MensagemSistemaDeImpressaoParado); the answer that comes later is dropped.
QStringList ImpressorasDoSistema(QString& AErro);

// The number of the user's latest job on the printer, before a new one is sent: 0 when there
// is none, -1 when it cannot be known (no CUPS, no answer in time).
int UltimoTrabalho(const QString& AImpressora);
// Watches the first job after AAntes on the printer for at most CEsperaPeloTrabalhoMs: empty
// when it was printed, or had not ended by then, or cannot be watched; else what went wrong,
// in Portuguese.
QString FalhaDoTrabalho(const QString& AImpressora, int AAntes);
