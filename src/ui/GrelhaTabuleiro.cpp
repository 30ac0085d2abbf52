/*
 * The board's view: a table whose model holds only the side length and answers a screen reader's
 * name and description for each cell from the game, while a delegate paints every cell from the
 * game's board. Clicks, keys, Tab and the context menu become requests run by FJogo.Executar; the
 * view's current index is then put back on the game's cursor, by moveCursor's result or by
 * MostrarCursor. ConfigurarGrelha must come before AjustarTamanho, which does nothing while the
 * side is 0. While a screen reader listens, a snapshot of every cell's name is kept so that
 * AnunciarMudancas can report only what changed since.
 */
#include "ui/GrelhaTabuleiro.h"

#include "game/AjudasRegras.h"
#include "game/Comandos.h"
#include "game/LeituraDaCelula.h"
#include "game/UnitSomadoJogo.h"
#include "render/UnitSomadoDesenho.h"

#include <QAccessibleEvent>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// Bounds in pixels for one cell's side: with 15 cells in a 300-pixel panel, 300 / 15 = 20 is
// raised to 28.
constexpr int CCelulaMinima = 28;
constexpr int CCelulaMaxima = 64;

} // namespace

// The game's highlight kind translated into the drawing's; Nenhum, like any value the switch does
// not name, ends as TRealceCelula::Nenhum.
static TRealceCelula RealceDoDestaque(TDestaque ADestaque) {
    switch (ADestaque) {
    case TDestaque::Run:
        return TRealceCelula::Run;
    case TDestaque::Passo:
        return TRealceCelula::Passo;
    case TDestaque::PassoCelula:
        return TRealceCelula::PassoCelula;
    case TDestaque::Nenhum:
        break;
    }
    return TRealceCelula::Nenhum;
}

// Starting the single-shot timer again restarts the full duration; while it runs every cell paints
// as Fim, and its timeout repaints to remove the tint.
void TGrelhaTabuleiro::Celebrar() {
    FCelebrar.start(CDuracaoCelebracaoMs);
    viewport()->update();
}

QColor CorMolduraFoco() {
    // The application's palette, not the view's: the style sheet makes the view's selection
    // colour see-through (the cells paint themselves), and the frame must never vanish with it.
    QColor cor = QGuiApplication::palette().color(QPalette::Active, QPalette::Highlight);
    // Forced opaque, so a translucent highlight in the palette still gives a solid frame.
    cor.setAlpha(255);
    return cor;
}

void TModeloTabuleiro::DefinirLado(int ALado) {
    // A reset clears the view's current index, which is why ConfigurarGrelha calls MostrarCursor
    // straight after.
    beginResetModel();
    FLado = ALado;
    endResetModel();
}

int TModeloTabuleiro::rowCount(const QModelIndex& AParent) const {
    // A flat table: a valid parent has no children, and Lado reads this count.
    return AParent.isValid() ? 0 : FLado;
}

int TModeloTabuleiro::columnCount(const QModelIndex& AParent) const {
    return AParent.isValid() ? 0 : FLado;
}

QVariant TModeloTabuleiro::data(const QModelIndex& AIndice, int APapel) const {
    if (!AIndice.isValid()) return {};
    // Only the two accessibility roles are answered; the display role is empty, so all that shows
    // on screen comes from the delegate.
    if (APapel == Qt::AccessibleTextRole)
        return NomeDaCelula(FJogo, AIndice.row(), AIndice.column());
    if (APapel == Qt::AccessibleDescriptionRole)
        return DescricaoDaCelula(FJogo, AIndice.row(), AIndice.column());
    return {};
}

Qt::ItemFlags TModeloTabuleiro::flags(const QModelIndex& AIndice) const {
    // Every cell, black and clue ones included, is selectable, so the view can hold its current
    // index wherever the game's cursor is.
    return AIndice.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

TGrelhaTabuleiro::TGrelhaTabuleiro(TJogo& AJogo, QWidget* AParent)
    : QTableView(AParent), FJogo(AJogo), FModelo(AJogo, this) {
    setObjectName(QStringLiteral("StringGrid1"));
    setAccessibleName(QStringLiteral("Tabuleiro"));
    setModel(&FModelo);
    // The delegate is parented to the grid and goes with it.
    setItemDelegate(new TDelegadoCelula(AJogo, *this));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // A minimum of 1 keeps the header's own minimum from overriding the size AjustarTamanho sets.
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setShowGrid(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // No editor ever opens: digits and letters reach keyPressEvent instead.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab is handled by focusNextPrevChild, which moves the game's cursor.
    setTabKeyNavigation(false);
    setAutoScroll(false);
    setFocusPolicy(Qt::StrongFocus);
    FCelebrar.setSingleShot(true);
    connect(&FCelebrar, &QTimer::timeout, this, [this] { viewport()->update(); });
    // Paired with the removal in the destructor; from here on accessibilityActiveChanged hears
    // each start and stop of a screen reader.
    QAccessible::installActivationObserver(this);
}

TGrelhaTabuleiro::~TGrelhaTabuleiro() {
    QAccessible::removeActivationObserver(this);
}

void TGrelhaTabuleiro::AvisarCelula(int ARow, int ACol, QAccessible::Event AEvento) {
    QAccessibleInterface* tabela = QAccessible::queryAccessibleInterface(this);
    QAccessibleTableInterface* celulas = tabela ? tabela->tableInterface() : nullptr;
    // Any missing step in the chain (no interface, no table interface, no cell) means no event is
    // sent.
    QAccessibleInterface* celula = celulas ? celulas->cellAt(ARow, ACol) : nullptr;
    if (!celula) return;
    QAccessibleEvent evento(celula, AEvento);
    QAccessible::updateAccessibility(&evento);
}

std::vector<QString> TGrelhaTabuleiro::NomesAgora() const {
    const int n = Lado();
    // Row-major: cell (r, c) sits at r * n + c, so on a 9-by-9 board cell (2, 3) is entry 21.
    std::vector<QString> nomes(static_cast<size_t>(n) * static_cast<size_t>(n));
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            nomes[static_cast<size_t>(r * n + c)] = NomeDaCelula(FJogo, r, c);
    return nomes;
}

void TGrelhaTabuleiro::accessibilityActiveChanged(bool AActivo) {
    // On start the snapshot is taken now, so the first AnunciarMudancas reports only later
    // changes; on stop it is dropped. The cursor is recorded either way.
    FNomesOuvidos = AActivo ? NomesAgora() : std::vector<QString>{};
    const TCursor cursor = FJogo.Cursor();
    FCursorOuvido = cursor;
    FDescricaoOuvida = AActivo ? DescricaoDaCelula(FJogo, cursor.Row, cursor.Col) : QString();
}

void TGrelhaTabuleiro::AnunciarMudancas() {
    // Nobody listens: nothing is worked out, and a keystroke costs what it did.
    if (!QAccessible::isActive()) {
        FNomesOuvidos.clear();
        return;
    }
    const int n = Lado();
    std::vector<QString> nomes = NomesAgora();
    // A new board is a new table: the reader learns it as a whole when it gets there.
    if (FNomesOuvidos.size() == nomes.size())
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c)
                if (nomes[static_cast<size_t>(r * n + c)] !=
                    FNomesOuvidos[static_cast<size_t>(r * n + c)])
                    AvisarCelula(r, c, QAccessible::NameChanged);
    FNomesOuvidos = std::move(nomes);
    const TCursor cursor = FJogo.Cursor();
    const QString descricao = DescricaoDaCelula(FJogo, cursor.Row, cursor.Col);
    // Moving to another cell the reader says its description with its name already.
    if (cursor == FCursorOuvido && descricao != FDescricaoOuvida)
        AvisarCelula(cursor.Row, cursor.Col, QAccessible::DescriptionChanged);
    FCursorOuvido = cursor;
    FDescricaoOuvida = descricao;
}

void TGrelhaTabuleiro::AnunciarInformacao(const QString& ATexto) {
    // The board holds the keyboard while playing: what it says is what the player hears.
    setAccessibleDescription(ATexto);
}

void TGrelhaTabuleiro::ConfigurarGrelha(int ALado) {
    // The model is reset first, so the cursor's index exists when MostrarCursor looks for it.
    FModelo.DefinirLado(ALado);
    MostrarCursor();
}

void TGrelhaTabuleiro::AjustarTamanho(int ALarguraPainel, int AAlturaPainel) {
    const int n = Lado();
    // Guards the division by n below.
    if (n == 0) return;
    const int m = std::min(ALarguraPainel, AAlturaPainel);
    if (m <= 0) return;
    // Panel 500 by 400 with n = 9: m = 400, s = 44, the grid is 396 square at (52, 2); with n =
    // 20, s = 20 rises to 28, the grid is 560 and sits at (-30, -80).
    const int s = std::clamp(m / n, CCelulaMinima, CCelulaMaxima);
    horizontalHeader()->setDefaultSectionSize(s);
    verticalHeader()->setDefaultSectionSize(s);
    // A grid larger than its panel is centred all the same and cut off on both sides.
    setGeometry((ALarguraPainel - n * s) / 2, (AAlturaPainel - n * s) / 2, n * s, n * s);
}

void TGrelhaTabuleiro::MostrarCursor() {
    const TCursor cursor = FJogo.Cursor();
    const QModelIndex indice = FModelo.index(cursor.Row, cursor.Col);
    // Invalid when the cursor lies outside the model (side 0); an index equal to the current one
    // is not set again.
    if (indice.isValid() && indice != currentIndex())
        selectionModel()->setCurrentIndex(indice, QItemSelectionModel::ClearAndSelect);
}

QModelIndex TGrelhaTabuleiro::moveCursor(CursorAction AAccao,
                                         Qt::KeyboardModifiers AModificadores) {
    // The moves the game itself makes: arrows and next/previous.
    static constexpr std::pair<CursorAction, TMovimento> CMovimentos[] = {
        {MoveUp, TMovimento::Cima},       {MoveDown, TMovimento::Baixo},
        {MoveLeft, TMovimento::Esquerda}, {MoveRight, TMovimento::Direita},
        {MoveNext, TMovimento::Seguinte}, {MovePrevious, TMovimento::Anterior}};
    const auto movimento = std::find_if(std::begin(CMovimentos), std::end(CMovimentos),
                                        [AAccao](const auto& m) { return m.first == AAccao; });
    if (movimento != std::end(CMovimentos)) {
        FJogo.Executar(TPedido::Para(movimento->second));
    } else {
        // Home, End and the page keys: where the view would go, when that is a white cell.
        const QModelIndex destino = QTableView::moveCursor(AAccao, AModificadores);
        // The game decides whether the target is accepted; its answer is not needed, because the
        // result below is always the game's cursor.
        if (destino.isValid()) FJogo.Executar(TPedido::NaCelula(destino.row(), destino.column()));
    }
    const TCursor cursor = FJogo.Cursor();
    // The view moves to wherever the game's cursor ended, which may be where it was.
    return FModelo.index(cursor.Row, cursor.Col);
}

void TGrelhaTabuleiro::Clicar(QMouseEvent* AEvento) {
    const QModelIndex alvo = indexAt(AEvento->position().toPoint());
    // A click on a black or clue cell only gives the grid the focus.
    if (alvo.isValid() && AEvento->button() == Qt::LeftButton)
        FJogo.Executar(TPedido::NaCelula(alvo.row(), alvo.column()));
    setFocus(Qt::MouseFocusReason);
    AEvento->accept();
}

void TGrelhaTabuleiro::mousePressEvent(QMouseEvent* AEvento) {
    Clicar(AEvento);
}

void TGrelhaTabuleiro::mouseDoubleClickEvent(QMouseEvent* AEvento) {
    Clicar(AEvento);
}

void TGrelhaTabuleiro::mouseMoveEvent(QMouseEvent* AEvento) {
    // Accepted without the base class, so dragging never changes the selection.
    AEvento->accept();
}

void TGrelhaTabuleiro::mouseReleaseEvent(QMouseEvent* AEvento) {
    AEvento->accept();
}

bool TGrelhaTabuleiro::focusNextPrevChild(bool ASeguinte) {
    // While the grid has the focus and a board exists, Tab never leaves the board; otherwise the
    // normal focus chain runs.
    if (hasFocus() && FJogo.Board()) {
        FJogo.Executar(TPedido::Para(ASeguinte ? TMovimento::Seguinte : TMovimento::Anterior));
        return true;
    }
    return QTableView::focusNextPrevChild(ASeguinte);
}

void TGrelhaTabuleiro::keyPressEvent(QKeyEvent* AEvento) {
    const int tecla = AEvento->key();
    const Qt::KeyboardModifiers modificadores = AEvento->modifiers();
    // Ctrl+Tab and Ctrl+Shift+Tab take the keyboard off the board, to the buttons.
    if ((tecla == Qt::Key_Tab || tecla == Qt::Key_Backtab) &&
        (modificadores & Qt::ControlModifier)) {
        // Forward only for plain Ctrl+Tab; Ctrl+Shift+Tab, arriving as Backtab or as Tab with
        // Shift, goes back.
        const bool seguinte = tecla == Qt::Key_Tab && !(modificadores & Qt::ShiftModifier);
        QTableView::focusNextPrevChild(seguinte);
        AEvento->accept();
        return;
    }
    // Ctrl+digit toggles a pencil mark; the keypad's digits too.
    if ((modificadores & Qt::ControlModifier) && tecla >= Qt::Key_1 && tecla <= Qt::Key_9) {
        // The digit is the key code minus Key_0: Key_7 gives 7.
        FJogo.Executar(TPedido::ComDigito(TComando::AlternarNota, tecla - Qt::Key_0));
        AEvento->accept();
        return;
    }
    if (tecla == Qt::Key_Backspace || tecla == Qt::Key_Delete || tecla == Qt::Key_F2) {
        FJogo.Executar(TComando::ApagarCelula);
        AEvento->accept();
        return;
    }
    const QString texto = AEvento->text();
    // A single printable character the game takes; when EscreverCaracter refuses it, the key falls
    // through to the view, where arrows reach moveCursor.
    if (texto.size() == 1 && texto[0].isPrint() && EscreverCaracter(FJogo, texto[0])) {
        AEvento->accept();
        return;
    }
    QTableView::keyPressEvent(AEvento);
}

void TGrelhaTabuleiro::contextMenuEvent(QContextMenuEvent* AEvento) {
    // The menu is about the cell under the pointer: a white one becomes the current cell
    // first; a black or clue cell offers no marks. From the keyboard it is the current cell's.
    bool sobreBranca = false;
    QPoint onde = AEvento->globalPos();
    if (AEvento->reason() == QContextMenuEvent::Keyboard) {
        const TCursor cursor = FJogo.Cursor();
        // From the keyboard the cursor is not moved: PodeExecutar only asks whether the current
        // cell would be accepted.
        sobreBranca = FJogo.PodeExecutar(TPedido::NaCelula(cursor.Row, cursor.Col));
        onde = viewport()->mapToGlobal(visualRect(FModelo.index(cursor.Row, cursor.Col)).center());
    } else {
        const QModelIndex alvo = indexAt(AEvento->pos());
        sobreBranca =
            alvo.isValid() && FJogo.Executar(TPedido::NaCelula(alvo.row(), alvo.column()));
    }
    // The focus comes before the menu, so the frame shows on the chosen cell behind it.
    setFocus(Qt::PopupFocusReason);
    MostrarMenu(onde, sobreBranca);
    AEvento->accept();
}

void TGrelhaTabuleiro::AdicionarEntrada(QMenu& AMenu, const QString& ALegenda,
                                        const QString& AAtalho, bool AInterruptor,
                                        const TPedido& APedido) {
    // The action belongs to the menu and dies with it; the lambda keeps its own copy of APedido.
    QAction* accao = AMenu.addAction(ALegenda);
    accao->setEnabled(FJogo.PodeExecutar(APedido));
    // Shown only: the window's shortcuts and the board's keys run the commands.
    accao->setShortcut(QKeySequence::fromString(AAtalho, QKeySequence::PortableText));
    if (AInterruptor) {
        accao->setCheckable(true);
        accao->setChecked(FJogo.Ligado(APedido));
    }
    connect(accao, &QAction::triggered, this, [this, APedido](bool ALigado) {
        TPedido pedido = APedido;
        // The checked state becomes the request's Ligar; a non-checkable action passes false.
        pedido.Ligar = ALigado;
        FJogo.Executar(pedido);
    });
}

void TGrelhaTabuleiro::MostrarMenu(const QPoint& AGlobal, bool ASobreBranca) {
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("MenuGrelha"));
    for (const TDefinicaoComando& definicao : TabelaDeComandos()) {
        if (!(definicao.Lugares & lcMenuGrelha)) continue;
        // Commands outside the grid's menu are skipped, as are white-cell-only ones away from a
        // white cell; no separator opens the menu.
        if ((definicao.Lugares & lcSoNaBranca) && !ASobreBranca) continue;
        if (definicao.SeparadorAntes && !menu.isEmpty()) menu.addSeparator();
        const QString legenda = QString::fromUtf8(definicao.Legenda);
        // The first shortcut is the one shown.
        const QString atalho = QString::fromLatin1(definicao.Atalhos).section(u';', 0, 0);
        const bool interruptor = definicao.Lugares & lcInterruptor;
        if (definicao.Lugares & lcUmPorDigito) {
            // A per-digit command becomes nine entries, its legend and shortcut filled with 1 to
            // 9.
            for (int32_t d = 1; d <= 9; ++d)
                AdicionarEntrada(menu, legenda.arg(d), atalho.arg(d), interruptor,
                                 TPedido::ComDigito(definicao.Comando, d));
        } else {
            AdicionarEntrada(menu, legenda, atalho, interruptor, definicao.Comando);
        }
    }
    // Blocks until the menu closes; the menu, on the stack, then takes its actions with it.
    menu.exec(AGlobal);
}

// The focus frame follows the keyboard focus.
void TGrelhaTabuleiro::focusInEvent(QFocusEvent* AEvento) {
    QTableView::focusInEvent(AEvento);
    viewport()->update();
}

void TGrelhaTabuleiro::focusOutEvent(QFocusEvent* AEvento) {
    QTableView::focusOutEvent(AEvento);
    viewport()->update();
}

bool TGrelhaTabuleiro::viewportEvent(QEvent* AEvento) {
    // Only tooltips are handled here; every other event goes to the view.
    if (AEvento->type() != QEvent::ToolTip) return QTableView::viewportEvent(AEvento);
    auto* ajuda = static_cast<QHelpEvent*>(AEvento);
    const QModelIndex celula = indexAt(ajuda->pos());
    const TSomadoBoard* board = FJogo.Board();
    const QString texto = board && celula.isValid()
                              ? CombinacoesDaPista(*board, celula.row(), celula.column())
                              : QString();
    // No combinations (a white or black cell, or no board): any tooltip showing is hidden. True is
    // still returned, so the view shows no tooltip of its own.
    if (texto.isEmpty()) {
        QToolTip::hideText();
        AEvento->ignore();
    } else {
        // Given the cell's rectangle, the tooltip hides when the pointer leaves that cell.
        QToolTip::showText(ajuda->globalPos(), texto, viewport(), visualRect(celula));
    }
    return true;
}

TDelegadoCelula::TDelegadoCelula(TJogo& AJogo, TGrelhaTabuleiro& AGrelha)
    : QStyledItemDelegate(&AGrelha), FJogo(AJogo), FGrelha(AGrelha) {}

void TDelegadoCelula::paint(QPainter* APainter, const QStyleOptionViewItem& AOpcao,
                            const QModelIndex& AIndice) const {
    const TSomadoBoard* board = FJogo.Board();
    // The model's side can differ from the board's; cells beyond the board are left unpainted.
    if (!board || AIndice.row() >= board->Size() || AIndice.column() >= board->Size()) return;
    const QRect r = AOpcao.rect;
    const int32_t row = AIndice.row(), col = AIndice.column();
    // Saved and restored so the frame's pen and brush never reach the next cell.
    APainter->save();
    TExtrasCelula extras{FJogo.Notas(row, col), FJogo.CelulaEmConflito(row, col),
                         FGrelha.Celebrando() ? TRealceCelula::Fim
                                              : RealceDoDestaque(FJogo.DestaqueDe(row, col)),
                         FJogo.EmPausa()};
    // Width and height turned into right and bottom edges: a 44-pixel cell at (0, 0) gives 0, 0,
    // 44, 44.
    DesenharCelula(*APainter, {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()},
                   board->GetCell(row, col), FJogo.MostraSolucao(), true, extras);
    const TCursor cursor = FJogo.Cursor();
    // Only with the focus; focusInEvent and focusOutEvent repaint so the frame appears and goes.
    if (AIndice.row() == cursor.Row && AIndice.column() == cursor.Col && FGrelha.hasFocus()) {
        // The focus frame: 3 units of the highlight colour, 1 unit inside the cell.
        APainter->setBrush(Qt::NoBrush);
        APainter->setPen(QPen(CorMolduraFoco(), 3));
        APainter->drawRect(r.adjusted(1, 1, -1, -1));
    }
    APainter->restore();
}
