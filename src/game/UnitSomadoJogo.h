// The game behind the main window. It owns every piece of play state in plain structures
// (the board, the current cell, marks, clock, undo, the information box, what long work runs)
// and the life of a game: start-up, the boards that arrive, the long work, leaving. Every
// request of the player enters through Executar, which asks the busy rule once, runs the
// command's row of the command table (Comandos.h) and tells the window once what changed; the
// window reads what it shows from here. It knows the window only through IJanelaJogo, so every
// flow runs in tests.
#pragma once

#include "game/Configuracao.h"
#include "game/Estado.h"
#include "game/JanelaJogo.h"
#include "game/Lote.h"
#include "game/PuzzleFixo.h"
#include "io/UnitSomadoFicheiro.h"
#include "model/UnitSomado.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class TEstatisticas;
class TRecuperacao;
struct TComandosDoJogo;
namespace Ficheiros {
struct TReservado;
}

class TJogo {
public:
    // AGerador is GerarPuzzle in the program; tests hand in their own.
    TJogo(IJanelaJogo& AJanela, TGeradorDePuzzles AGerador);
    // Stops any long work and waits for its workers.
    ~TJogo();
    TJogo(const TJogo&) = delete;
    TJogo& operator=(const TJogo&) = delete;

    // ---- Requests: every key, click, button and menu item comes here. Executar is false
    // when the request was refused (long work, the pause, nothing to act on) or did nothing.
    bool Executar(const TPedido& APedido);
    // Whether the request would act now: the busy rule, then the command's own condition.
    bool PodeExecutar(const TPedido& APedido) const;
    // A switch's position for the menus (a mark, the pause, what the board shows).
    bool Ligado(const TPedido& APedido) const;

    // ---- What the window reads
    const TEstadoJogo& Estado() const { return FEstado; }
    const TSomadoBoard* Board() const { return FEstado.Board.get(); }
    TGameState GameState() const { return FEstado.GameState; }
    bool MostraSolucao() const { return FEstado.MostraSolucao(); }
    TCursor Cursor() const { return FEstado.Cursor; }
    const QStringList& Informacao() const { return FEstado.Informacao; }
    // The line of Informacao where the latest report starts.
    qsizetype InicioDoRelato() const { return FEstado.InicioDoRelato; }
    TOcupacao Ocupacao() const { return FEstado.Ocupacao; }
    bool EmPausa() const { return FEstado.EmPausa; }
    bool MostrarConflitos() const { return FEstado.MostrarConflitos; }
    bool MostrarRuns() const { return FEstado.MostrarRuns; }
    uint16_t Notas(int32_t ARow, int32_t ACol) const { return FEstado.Notas.Da(ARow, ACol); }
    // The captions that follow the state: "Ver Solução" or "Esconder Solução", and the
    // configured size ("Tamanho seleccionado: 9x9").
    QString LegendaVerSolucao() const;
    QString LegendaTamanho() const;
    // The board in play, its size and level ("Puzzle: 12x12, Difícil"): the configured size
    // is only for new puzzles, and an opened one has its own. Empty when there is no puzzle
    // (no white cell) to play.
    QString LegendaPuzzle() const;
    // Whether (ARow, ACol) is drawn as breaking a rule now.
    bool CelulaEmConflito(int32_t ARow, int32_t ACol) const;
    TDestaque DestaqueDe(int32_t ARow, int32_t ACol) const;
    // The time spent on this board: it runs while the board is being played and the window is
    // not minimised; it stops when the board is finished.
    int64_t TempoDeJogoMs() const { return FEstado.Relogio.TempoMs(); }
    static QString TextoDoTempo(int64_t AMilissegundos) { return TRelogio::Texto(AMilissegundos); }
    // The marks, the time played and the help had, as saved with the game.
    TEstadoDoJogo EstadoDoJogo() const;
    bool HaJogadasPorGravar() const;
    const TEstatisticas* Estatisticas() const { return FEstatisticas.get(); }
    // The kept game's file; empty when none is written now.
    QString FicheiroDeRecuperacao() const;

    // ---- Settings for new puzzles and books, as the configuration dialog edits them
    const TConfiguracao& Configuracao() const { return FConfiguracao; }
    void DefinirConfiguracao(const TConfiguracao& AConfiguracao);
    // Worker threads of a book; 0 for one per core.
    void DefinirThreadsLote(int32_t AThreads) { FThreadsLote = AThreads; }

    // ---- Life of a game
    // The start-up sequence: the default settings, the first puzzle (or the fixed one), its
    // snapshot and the grid. It generates on this thread, before the window shows.
    void Iniciar();
    // Statistics kept in AFicheiro (the user's data folder in the program; none by default,
    // so tests write nothing). A damaged file is set aside, and the information box says so,
    // still after what ContinuarArranque then shows.
    void UsarEstatisticas(const QString& AFicheiro);
    // The game kept for a program that is killed (Recuperacao.h): from now on, the game in
    // play is kept in APasta within a second of every change while it has unsaved moves (none
    // by default, so tests write nothing). A clean end removes it.
    void UsarRecuperacao(const QString& APasta);
    // What the program does once its window stands: offers a game left by a session that
    // did not end cleanly, then opens AFicheiro (a game named on the command line) unless the
    // recovered game took its place, which the information box then says.
    void ContinuarArranque(const QString& AFicheiro);
    // A game named when the program starts: opened as "Abrir" opens the chosen file, with the
    // same messages, but without the question and the dialog.
    void AbrirFicheiroIndicado(const QString& ACaminho);
    // The program is being ended from outside (a signal, the desktop session closing): the
    // game in play is kept now, and stays for the next start.
    void GuardarAntesDoFim();
    // The window's close request: true when the window may close now. During long work it
    // asks the work to stop and refuses; when the work has ended the game asks the window to
    // close again. A save that fails is reported, and the window stays.
    bool PodeFechar();
    // The window is minimised or shown again: the clock stands or runs.
    void JanelaMinimizada(bool AMinimizada);
    // The clock's source, in milliseconds from any fixed point; tests hand in their own.
    void DefinirFonteDeTempo(std::function<int64_t()> AFonte);

    // ---- New boards. A new puzzle is made on a worker thread: GerarNovoPuzzle starts it and
    // returns at once (false while other long work runs); the board is installed when the work
    // ends, on the window's thread, and ADepois then learns whether a board came.
    bool GerarNovoPuzzle(std::function<void(bool)> ADepois = {});
    void CarregarPuzzleFixo();
    void AplicarTamanhoSemPuzzle(TTamanhoTabuleiro ATamanho);

    // ---- Unsaved moves and saving, as the questions before leaving use them
    // The digits and marks now are the saved ones.
    void GuardarValoresBase();
    bool PodeSair();
    // True when the file was written. A file that cannot be written raises ESomadoError, so
    // the command that asked for the save does not go on.
    bool GuardarPuzzle();

private:
    friend struct TComandosDoJogo;
    class TJanelaDoPedido;

    // ---- Telling the window: during a request the changes gather and go once at its end
    // The window as every flow is to use it.
    IJanelaJogo& Janela();
    void Mudou(uint32_t AMudancas);
    void Informar(const QStringList& ALinhas);
    // Lines added under what the information box says: a warning, or the record of a finish.
    void Acrescentar(const QStringList& ALinhas);
    // Runs ATarefa as one request: what it changes reaches the window once, an error it lets
    // out goes to the general error report, and news of the long work waits for its end.
    bool Pedido(const std::function<bool()>& ATarefa);
    void EntregarMudancas();
    // A finish without hints or the solution shown goes into the statistics, once per board.
    void ContarFim();
    // The start's warnings put back under the lines of what the start did after them (a file
    // opened, a game recovered), which replace the information box.
    void LembrarAvisosDoArranque();

    // ---- Boards arriving, and the questions before one replaces the board in play
    void InstalarBoard(std::unique_ptr<TSomadoBoard> ABoard);
    bool ConfirmarAntesDe(const QString& AAccao);
    bool ResolverJogadasPorGravar(const QString& APergunta);
    void Configurar();

    // ---- Long work on worker threads, its news brought to the window's thread
    enum class TTipoTrabalho : uint8_t { Puzzle, Lote };
    struct TTrabalhoEmCurso;
    void ComecarTrabalho(TTipoTrabalho ATipo, TPedidoLote APedido);
    // The work's news, on the window's thread: progress, or its end.
    void TrabalhoMudou();
    void TerminarGeracao(TTrabalhoEmCurso& AEmCurso);
    void TerminarLote(TTrabalhoEmCurso& AEmCurso);
    void DefinirOcupacao(TOcupacao AOcupacao);
    void ReportarGeracaoFalhada(qint64 ADecorridoMs);
    void InstalarPuzzleGerado(std::unique_ptr<TSomadoBoard> ABoard, qint64 ADecorridoMs);
    void ExportarLote();
    // The file a running batch will write, which no other command may take meanwhile.
    QString FicheiroDoLote() const;
    // That file, and the folder of the kept games, which no save takes.
    Ficheiros::TReservado Reservado() const;

    // ---- The kept game (Recuperacao)
    void AgendarRecuperacao();
    void GuardarRecuperacao();
    bool OferecerRecuperacao();
    // Opens the game kept in AFicheiro; false, with the reason in the information box, when
    // it cannot be read.
    bool RecuperarDe(const QString& AFicheiro);

    IJanelaJogo& FJanela;
    // What the flows are handed as the window: it gathers the notifications of a request and
    // hands the window what it shows before every question and dialog.
    std::unique_ptr<TJanelaDoPedido> FJanelaDoPedido;
    TGeradorDePuzzles FGerador;
    TEstadoJogo FEstado;
    TConfiguracao FConfiguracao;
    int32_t FThreadsLote = 0;

    std::unique_ptr<TEstatisticas> FEstatisticas;
    QString FFicheiroEstatisticas;
    QStringList FAvisosDoArranque;

    std::unique_ptr<TRecuperacao> FRecuperacao;
    bool FRecuperacaoAgendada = false;
    // The failure to keep the game is told once, until keeping it works again.
    bool FFalhaDaRecuperacaoDita = false;
    QByteArray FTextoRecuperado;

    std::unique_ptr<TTrabalhoEmCurso> FTrabalho;
    // A close request came while long work ran and the player let it go on: the work stops,
    // then the close is asked again.
    bool FFechoPedido = false;
    // The moves on the board when the player answered that close.
    std::optional<TJogadasFeitas> FJogadasAoFechar;
    // Requests under way (nested when one asks the player something and the window's loop
    // runs meanwhile), what they changed so far, and news of the long work that waits for
    // them to end.
    int32_t FPedidosAbertos = 0;
    int32_t FPedidosEmEspera = 0;
    uint32_t FMudancasPendentes = 0;
    bool FNoticiaAdiada = false;
};
