// The board grid: a table view with one item per board cell, painted by the board drawing.
// It draws the current cell the game holds and turns clicks and keys into the game's commands;
// the view's own current index only follows the game's, for scrolling and accessibility.
#pragma once

#include <QAbstractTableModel>
#include <QAccessible>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>

#include "game/Estado.h"

#include <vector>

class QMenu;
class TJogo;

inline constexpr int CDuracaoCelebracaoMs = 1500;

// The colour of the frame around the current cell: the system's highlight colour, opaque.
QColor CorMolduraFoco();

// The cells carry no data of their own: everything is painted from the game's board. What
// they hold for a screen reader is read from the game too: each cell's name and description.
class TModeloTabuleiro : public QAbstractTableModel {
public:
    TModeloTabuleiro(const TJogo& AJogo, QObject* AParent)
        : QAbstractTableModel(AParent), FJogo(AJogo) {}
    void DefinirLado(int ALado);
    int rowCount(const QModelIndex& AParent = {}) const override;
    int columnCount(const QModelIndex& AParent = {}) const override;
    QVariant data(const QModelIndex& AIndice, int APapel) const override;
    Qt::ItemFlags flags(const QModelIndex& AIndice) const override;

private:
    const TJogo& FJogo;
    int FLado = 0;
};

class TGrelhaTabuleiro : public QTableView, private QAccessible::ActivationObserver {
public:
    TGrelhaTabuleiro(TJogo& AJogo, QWidget* AParent);
    ~TGrelhaTabuleiro() override;

    int Lado() const { return FModelo.rowCount(); }
    void ConfigurarGrelha(int ALado);
    // Cell size and place inside the parent, as the parent's client area allows.
    void AjustarTamanho(int ALarguraPainel, int AAlturaPainel);
    // The view's current index put on the game's current cell.
    void MostrarCursor();
    // The finish shows on the board itself: every white cell tinted for a moment.
    void Celebrar();
    bool Celebrando() const { return FCelebrar.isActive(); }
    // After a change the window was told of: a screen reader hears every cell whose words
    // changed (the digit typed, a mark, a check) and the current cell's new runs.
    void AnunciarMudancas();
    // The information box's new text, said as the board's description.
    void AnunciarInformacao(const QString& ATexto);

protected:
    QModelIndex moveCursor(CursorAction AAccao, Qt::KeyboardModifiers AModificadores) override;
    // Every press selects the cell under the pointer, a quick second click included; dragging
    // selects nothing.
    void mousePressEvent(QMouseEvent* AEvento) override;
    void mouseDoubleClickEvent(QMouseEvent* AEvento) override;
    void mouseMoveEvent(QMouseEvent* AEvento) override;
    void mouseReleaseEvent(QMouseEvent* AEvento) override;
    void keyPressEvent(QKeyEvent* AEvento) override;
    // Tab and Shift+Tab move the current cell; Ctrl+Tab leaves the board.
    bool focusNextPrevChild(bool ASeguinte) override;
    // The right-click menu, from the game's command table: the marks of the cell under the
    // mouse, the aids, undo, redo, clearing the marks, the pause and what the board shows.
    void contextMenuEvent(QContextMenuEvent* AEvento) override;
    void focusInEvent(QFocusEvent* AEvento) override;
    void focusOutEvent(QFocusEvent* AEvento) override;
    // Hovering a clue cell shows the combinations of its sums.
    bool viewportEvent(QEvent* AEvento) override;

private:
    void Clicar(QMouseEvent* AEvento);
    // The cell's menu; the marks only for a white cell.
    void MostrarMenu(const QPoint& AGlobal, bool ASobreBranca);
    // One entry of the menu for APedido, enabled and checked as the game says.
    void AdicionarEntrada(QMenu& AMenu, const QString& ALegenda, const QString& AAtalho,
                          bool AInterruptor, const TPedido& APedido);

    // Tells the screen reader that AEvento happened to the cell.
    void AvisarCelula(int ARow, int ACol, QAccessible::Event AEvento);
    // A screen reader began or stopped listening: what it would hear now is what later
    // changes are told against.
    void accessibilityActiveChanged(bool AActivo) override;
    std::vector<QString> NomesAgora() const;

    TJogo& FJogo;
    TModeloTabuleiro FModelo;
    QTimer FCelebrar;
    // Every cell's name and the current cell's description as last heard; empty while no
    // screen reader listens.
    std::vector<QString> FNomesOuvidos;
    QString FDescricaoOuvida;
    TCursor FCursorOuvido;
};

class TDelegadoCelula : public QStyledItemDelegate {
public:
    TDelegadoCelula(TJogo& AJogo, TGrelhaTabuleiro& AGrelha);
    void paint(QPainter* APainter, const QStyleOptionViewItem& AOpcao,
               const QModelIndex& AIndice) const override;

private:
    TJogo& FJogo;
    TGrelhaTabuleiro& FGrelha;
};
