#include "ui/UnitMain.h"

#include "ui/Arranque.h"
#include "ui/Disposicao.h"
#include "ui/GrelhaTabuleiro.h"
#include "ui/RegistoDosDialogos.h"
#include "ui/UnitAjuda.h"
#include "ui/UnitConfiguracao.h"
#include "ui/UnitEstatisticas.h"
#include "ui/UnitImpressao.h"
#include "ui/UnitSobre.h"

#include "game/AjudasRegras.h"
#include "game/Comandos.h"
#include "game/Estatisticas.h"
#include "game/Recuperacao.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QShortcut>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <span>
#include <vector>

// The panel that holds the grid: it refits the grid whenever it changes size.
class TPainelGrelha : public QWidget {
public:
    explicit TPainelGrelha(QWidget* AParent) : QWidget(AParent) {}
    TGrelhaTabuleiro* Grelha = nullptr;

protected:
    void resizeEvent(QResizeEvent* AEvento) override {
        QWidget::resizeEvent(AEvento);
        if (Grelha) Grelha->AjustarTamanho(width(), height());
    }
};

namespace {

// The side panel lays out its own children: each in its drawn place, the information box at
// the bottom. On a screen too short for that the box and then the gaps give up height (see
// DisporLateral), so every control stays visible.
class TPainelLateral : public QWidget {
public:
    explicit TPainelLateral(QWidget* AParent) : QWidget(AParent) {}
    QPlainTextEdit* Memo = nullptr;
    QWidget* AreaRuns = nullptr;
    // After each new layout: the runs' text is cut to the area it is given.
    std::function<void()> AoDispor;

    static constexpr int CAlturaMemo = 126;

    // Takes the controls' present places as the drawn ones; called once, before the first
    // layout.
    void GuardarDesenho();
    int AlturaMinima() const { return AlturaMinimaLateral(FDesenho, FMemo); }

protected:
    void resizeEvent(QResizeEvent* AEvento) override {
        QWidget::resizeEvent(AEvento);
        Dispor();
    }

private:
    int AlturaMinimaDe(const QWidget* AControlo) const;
    void Dispor();

    std::vector<QWidget*> FControlos;
    std::vector<TFaixa> FDesenho;
    TMedidasMemo FMemo;
};

// A button still shows its caption at this height; the runs area keeps two lines.
constexpr int CAlturaMinimaBotao = 22;
constexpr int CAlturaMinimaRuns = 28;
// About four lines of the information box, with its scroll bar.
constexpr int CAlturaMinimaMemo = 64;
// Between the lowest control of the side panel and the information box.
constexpr int CFolgaAcimaMemo = 8;

int TPainelLateral::AlturaMinimaDe(const QWidget* AControlo) const {
    if (qobject_cast<const QPushButton*>(AControlo))
        return std::min(AControlo->height(), CAlturaMinimaBotao);
    if (AControlo == AreaRuns) return std::min(AControlo->height(), CAlturaMinimaRuns);
    return AControlo->height();
}

void TPainelLateral::GuardarDesenho() {
    FControlos.clear();
    for (QWidget* filho : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (filho != Memo) FControlos.push_back(filho);
    std::stable_sort(FControlos.begin(), FControlos.end(),
                     [](const QWidget* a, const QWidget* b) { return a->y() < b->y(); });
    FDesenho.clear();
    for (const QWidget* controlo : FControlos)
        FDesenho.push_back({controlo->y(), controlo->height(), AlturaMinimaDe(controlo)});
    FMemo = {CAlturaMemo, CAlturaMinimaMemo, CFolgaAcimaMemo, CFolgaMinimaEntreFaixas};
}

void TPainelLateral::Dispor() {
    const TDisposicaoLateral disposicao = DisporLateral(FDesenho, FMemo, height());
    for (size_t i = 0; i < FControlos.size(); ++i) {
        QWidget* controlo = FControlos[i];
        const TFaixa& faixa = disposicao.Faixas[i];
        // A control that cannot shrink keeps the size it gives itself (the size label
        // follows its text).
        if (FDesenho[i].AlturaMinima == FDesenho[i].Altura)
            controlo->move(controlo->x(), faixa.Topo);
        else
            controlo->setGeometry(controlo->x(), faixa.Topo, controlo->width(), faixa.Altura);
    }
    if (Memo) Memo->setGeometry(0, disposicao.TopoMemo, width(), disposicao.AlturaMemo);
    if (AoDispor) AoDispor();
}

constexpr int CLarguraCliente = 955;
constexpr int CAlturaCliente = 735;
constexpr int CLarguraLateral = 220;
// How long the window waits for its frame before it trusts the guess.
constexpr int CTentativasMoldura = 20;
constexpr int CIntervaloMoldura = 50;
// Room for a 9 × 9 board at the smallest cell size.
constexpr int CLarguraMinimaGrelha = 9 * 28;
// The frame a window gets on Windows at any scaling (title bar and resizing borders), taken
// before the window exists; the real one corrects it once the window is on the screen.
const QMargins CMolduraProvavel(8, 31, 8, 8);

// The runs' text cut to the area: the longest list of combinations loses its last ones, with
// "…" in their place, until the wrapped text fits; the tooltip keeps the whole of it.
QString TextoQueCabe(const QString& ATexto, const QFontMetrics& AMetricas, const QSize& AArea) {
    const QString separador = QStringLiteral(", ");
    QStringList linhas = ATexto.split(u'\n');
    std::vector<bool> cortada(static_cast<size_t>(linhas.size()), false);
    const auto juntar = [&] {
        QStringList partes;
        for (qsizetype i = 0; i < linhas.size(); ++i)
            partes << (cortada[static_cast<size_t>(i)] ? linhas[i] + separador + u'…' : linhas[i]);
        return partes.join(u'\n');
    };
    for (;;) {
        const QString texto = juntar();
        const QRect caixa(0, 0, AArea.width(), 100000);
        if (AMetricas.boundingRect(caixa, Qt::TextWordWrap, texto).height() <= AArea.height())
            return texto;
        qsizetype maisLonga = -1;
        for (qsizetype i = 0; i < linhas.size(); ++i)
            if (linhas[i].contains(separador) &&
                (maisLonga < 0 || linhas[i].size() > linhas[maisLonga].size()))
                maisLonga = i;
        if (maisLonga < 0) return texto;
        linhas[maisLonga].truncate(linhas[maisLonga].lastIndexOf(separador));
        cortada[static_cast<size_t>(maisLonga)] = true;
    }
}

} // namespace

QString PastaInicialDosDialogos() {
    // Not the working folder: started from the Start menu that is the install folder, where an
    // ordinary user may not write.
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documentos.isEmpty() && QFileInfo(documentos).isDir()) return documentos;
    return QDir::homePath();
}

TFormMain::TFormMain(TGeradorDePuzzles AGerador, QWidget* AParent)
    : QMainWindow(AParent), FJogo(std::make_unique<TJogo>(*this, std::move(AGerador))) {
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(QStringLiteral("SOMADO | by Quorvel"));
    CriarComponentes();
    CriarDialogos();
    LigarEventos();
    FJogo->Iniciar();
    FJogo->UsarEstatisticas(TEstatisticas::CaminhoPredefinido());
    FJogo->UsarRecuperacao(TRecuperacao::PastaPredefinida());
    DefinirTamanhoMinimo();
    ColocarNoEcra(QGuiApplication::primaryScreen(), CMolduraProvavel);
    FormConfiguracao = new TFormConfiguracao(this);
    FormSobre = new TFormSobre(this);
    FormAjuda = new TFormAjuda(this);
}

void TFormMain::CriarDialogos() {
    const QString smd = QStringLiteral("Somado (*.smd)"), pdf = QStringLiteral("PDF (*.pdf)");
    const QString pasta = PastaInicialDosDialogos();
    OpenDialog1 = {QStringLiteral("OpenDialog1"), QFileDialog::AcceptOpen, smd,
                   QStringLiteral("smd"), pasta};
    SaveDialog1 = {QStringLiteral("SaveDialog1"), QFileDialog::AcceptSave, smd,
                   QStringLiteral("smd"), pasta};
    SaveDialogPdf = {QStringLiteral("SaveDialogPdf"), QFileDialog::AcceptSave, pdf,
                     QStringLiteral("pdf"), pasta};
    SaveDialogLotePdf = {QStringLiteral("SaveDialogLotePdf"), QFileDialog::AcceptSave, pdf,
                         QStringLiteral("pdf"), pasta};
}

TFormMain::~TFormMain() {
    // The workers stop and are waited for while the window still stands.
    FJogo.reset();
    if (FCursorDeEspera) QApplication::restoreOverrideCursor();
}

QPushButton* TFormMain::CriarBotao(const QString& ANome, const QString& ALegenda, int ATopo) {
    auto* botao = new QPushButton(ALegenda, PanelLateral);
    botao->setObjectName(ANome);
    botao->setGeometry(64, ATopo, 100, 25);
    // A click leaves the keyboard on the board, so the next digit lands there; Tab still
    // reaches every button.
    botao->setFocusPolicy(Qt::TabFocus);
    return botao;
}

void TFormMain::CriarComponentes() {
    auto* centro = new QWidget(this);
    setCentralWidget(centro);

    auto* painelGrelha = new TPainelGrelha(centro);
    PanelGrelha = painelGrelha;
    PanelGrelha->setObjectName(QStringLiteral("PanelGrelha"));
    StringGrid1 = new TGrelhaTabuleiro(*FJogo, PanelGrelha);
    painelGrelha->Grelha = StringGrid1;

    auto* lateral = new TPainelLateral(centro);
    PanelLateral = lateral;
    PanelLateral->setObjectName(QStringLiteral("PanelLateral"));
    PanelLateral->setFixedWidth(CLarguraLateral);

    CriarComandos();
    CriarMenus();

    LabelTamanhoConfigurado = new QLabel(PanelLateral);
    LabelTamanhoConfigurado->setObjectName(QStringLiteral("LabelTamanhoConfigurado"));
    LabelTamanhoConfigurado->move(32, 541);

    LabelRelogio = new QLabel(PanelLateral);
    LabelRelogio->setObjectName(QStringLiteral("LabelRelogio"));
    LabelRelogio->setGeometry(64, 3, 100, 20);
    LabelRelogio->setAlignment(Qt::AlignCenter);
    LabelRelogio->setToolTip(QStringLiteral("Tempo de jogo neste tabuleiro"));

    LabelRuns = new QLabel(PanelLateral);
    LabelRuns->setObjectName(QStringLiteral("LabelRuns"));
    // Between the last button and the size label, the room the panel has free.
    LabelRuns->setGeometry(6, 488, CLarguraLateral - 12, 50);
    LabelRuns->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LabelRuns->setWordWrap(true);
    QFont fonteRuns = LabelRuns->font();
    fonteRuns.setPixelSize(11);
    LabelRuns->setFont(fonteRuns);
    lateral->AreaRuns = LabelRuns;

    lateral->AoDispor = [this] { AtualizarRuns(); };

    // Right under the size label, which names the size of new puzzles only: a band of one line
    // that keeps its height on any screen.
    LabelPuzzle = new QLabel(PanelLateral);
    LabelPuzzle->setObjectName(QStringLiteral("LabelPuzzle"));
    LabelPuzzle->setGeometry(32, 560, CLarguraLateral - 32 - 4,
                             LabelPuzzle->fontMetrics().height());
    LabelPuzzle->setToolTip(QStringLiteral("O tamanho e o nível do puzzle em jogo"));

    MemoInformacao = new QPlainTextEdit(PanelLateral);
    MemoInformacao->setObjectName(QStringLiteral("MemoInformacao"));
    MemoInformacao->setAccessibleName(QStringLiteral("Informação"));
    MemoInformacao->setReadOnly(true);
    // Its text can still be selected with the mouse, but a click leaves the keyboard on the
    // board.
    MemoInformacao->setFocusPolicy(Qt::NoFocus);
    MemoInformacao->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoInformacao->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QFont consolas(QStringLiteral("Consolas"));
    consolas.setPixelSize(12);
    MemoInformacao->setFont(consolas);
    lateral->Memo = MemoInformacao;

    auto* disposicao = new QHBoxLayout(centro);
    disposicao->setContentsMargins(0, 0, 0, 0);
    disposicao->setSpacing(0);
    disposicao->addWidget(PanelGrelha, 1);
    disposicao->addWidget(PanelLateral);
}

void TFormMain::DefinirTamanhoMinimo() {
    auto* lateral = static_cast<TPainelLateral*>(PanelLateral);
    // The size label has its text, font and height by now: the puzzle's line goes right under
    // it, as high.
    const QRect tamanho = LabelTamanhoConfigurado->geometry();
    LabelPuzzle->setGeometry(LabelPuzzle->x(), tamanho.bottom() + 3, LabelPuzzle->width(),
                             tamanho.height());
    lateral->GuardarDesenho();
    // The window may not shrink until the information box covers a control.
    PanelLateral->setMinimumHeight(lateral->AlturaMinima());
    PanelGrelha->setMinimumWidth(CLarguraMinimaGrelha);
}

QSize TFormMain::TamanhoMinimoCliente() const {
    return {CLarguraMinimaGrelha + CLarguraLateral, PanelLateral->minimumHeight()};
}

int TFormMain::AlturaDaBarra() const {
    const QMenuBar* barra = menuBar();
    // A desktop that shows the menus in its own bar takes none of the window.
    if (barra->isNativeMenuBar()) return 0;
    // Its font and style sheet come with the polish; before the window first shows it has none.
    barra->ensurePolished();
    return barra->heightForWidth(std::max(width(), CLarguraMinimaGrelha + CLarguraLateral));
}

void TFormMain::ColocarNoEcra(const QScreen* AEcra, const QMargins& AMoldura) {
    // The menu bar lies outside the client area, like the frame: the window grows by it.
    const int barra = AlturaDaBarra();
    if (!AEcra) {
        resize(CLarguraCliente, CAlturaCliente + barra);
        return;
    }
    const TLugarJanela lugar =
        LugarInicial({CLarguraCliente, CAlturaCliente}, TamanhoMinimoCliente(),
                     AEcra->availableGeometry(), AMoldura + QMargins(0, barra, 0, 0));
    resize(lugar.Cliente + QSize(0, barra));
    move(lugar.Moldura);
}

void TFormMain::AcertarNoEcra(int ATentativa) {
    const QScreen* ecra = screen();
    if (!ecra || isMaximized() || isFullScreen()) return;
    const QRect moldura = frameGeometry(), janela = geometry();
    QMargins real(janela.left() - moldura.left(), janela.top() - moldura.top(),
                  moldura.right() - janela.right(), moldura.bottom() - janela.bottom());
    // The window manager may frame the window a moment after it appears.
    if (real.isNull() && ATentativa < CTentativasMoldura) {
        QTimer::singleShot(CIntervaloMoldura, this,
                           [this, ATentativa] { AcertarNoEcra(ATentativa + 1); });
        return;
    }
    // At a fractional scaling the frame's size in logical pixels is rounded down: a pixel more
    // on each side keeps the real one on the screen.
    const qreal escala = devicePixelRatio();
    if (escala != std::floor(escala)) real += QMargins(1, 1, 1, 1);
    const QRect disponivel = ecra->availableGeometry();
    const bool cabe = disponivel.contains(janela.marginsAdded(real));
    // The client area is the window below its menu bar.
    const int barra = AlturaDaBarra();
    const QSize cliente = janela.size() - QSize(0, barra);
    const bool desenhada = cliente == QSize(CLarguraCliente, CAlturaCliente);
    if (cabe && desenhada) return;
    const TLugarJanela lugar =
        LugarInicial({CLarguraCliente, CAlturaCliente}, TamanhoMinimoCliente(), disponivel,
                     real + QMargins(0, barra, 0, 0));
    // A window that fits at its drawn size stays where it opened; a smaller one takes all the
    // room the real frame leaves.
    if (cabe && lugar.Cliente == cliente) return;
    resize(lugar.Cliente + QSize(0, barra));
    move(lugar.Moldura);
}

namespace {

// The window's field for each button the command table names.
QPushButton* TFormMain::*CampoDoBotao(const char* ANome) {
    static const std::pair<const char*, QPushButton * TFormMain::*> CCampos[] = {
        {"BitBtnGerar", &TFormMain::BitBtnGerar},
        {"BitBtnVerSolucao", &TFormMain::BitBtnVerSolucao},
        {"BitBtnVerificar", &TFormMain::BitBtnVerificar},
        {"BitBtnDica", &TFormMain::BitBtnDica},
        {"BitBtnLimpar", &TFormMain::BitBtnLimpar},
        {"BitBtnGuardar", &TFormMain::BitBtnGuardar},
        {"BitBtnAbrir", &TFormMain::BitBtnAbrir},
        {"BitBtnExportarPuzzle", &TFormMain::BitBtnExportarPuzzle},
        {"BitBtnExportarLote", &TFormMain::BitBtnExportarLote},
        {"BitBtnConfigurar", &TFormMain::BitBtnConfigurar},
        {"BitBtnAjuda", &TFormMain::BitBtnAjuda},
        {"BitBtnSobre", &TFormMain::BitBtnSobre},
        {"BitBtnSair", &TFormMain::BitBtnSair},
    };
    for (const auto& [nome, campo] : CCampos)
        if (std::strcmp(nome, ANome) == 0) return campo;
    return nullptr;
}

// The shortcuts of a row of the command table, in Qt's portable text.
QList<QKeySequence> AtalhosDe(const TDefinicaoComando& ADefinicao) {
    QList<QKeySequence> atalhos;
    for (const QString& texto :
         QString::fromLatin1(ADefinicao.Atalhos).split(QStringLiteral("; "), Qt::SkipEmptyParts))
        atalhos << QKeySequence::fromString(texto, QKeySequence::PortableText);
    return atalhos;
}

} // namespace

void TFormMain::CriarComandos() {
    for (const TDefinicaoComando& definicao : TabelaDeComandos()) {
        const TComando comando = definicao.Comando;
        const QList<QKeySequence> atalhos = AtalhosDe(definicao);
        if (definicao.Lugares & lcBotao) {
            QPushButton* botao =
                CriarBotao(QString::fromLatin1(definicao.NomeBotao),
                           QString::fromUtf8(definicao.Legenda), definicao.TopoBotao);
            FBotoes.emplace_back(comando, botao);
            if (QPushButton* TFormMain::*campo = CampoDoBotao(definicao.NomeBotao))
                this->*campo = botao;
            connect(botao, &QPushButton::clicked, this,
                    [this, comando] { FJogo->Executar(comando); });
            if (!atalhos.isEmpty())
                botao->setToolTip(
                    QStringLiteral("Atalho: %1")
                        .arg(atalhos.constFirst().toString(QKeySequence::NativeText)));
        }
        // The marks' shortcuts belong to the board (see TGrelhaTabuleiro::keyPressEvent).
        if (definicao.Lugares & lcUmPorDigito) continue;
        // A shortcut runs the very same request as its button or menu entry, questions
        // included, and is refused whenever they would be.
        for (const QKeySequence& tecla : atalhos) {
            auto* atalho = new QShortcut(tecla, this);
            connect(atalho, &QShortcut::activated, this,
                    [this, comando] { FJogo->Executar(comando); });
        }
    }
}

QAction* TFormMain::CriarEntrada(QMenu& AMenu, const QString& ALegenda, const QString& AAtalho,
                                 bool AInterruptor, const TPedido& APedido) {
    QAction* accao = AMenu.addAction(ALegenda);
    // Shown only: the window's shortcuts and the board's keys run the commands. A shortcut
    // the entry took as its own would clash with theirs, and neither would run.
    accao->setShortcuts(AAtalho.isEmpty() ? QList<QKeySequence>{}
                                          : QList<QKeySequence>{QKeySequence::fromString(
                                                AAtalho, QKeySequence::PortableText)});
    accao->setShortcutContext(Qt::WidgetShortcut);
    accao->setCheckable(AInterruptor);
    FEntradasMenu.emplace_back(APedido, accao);
    connect(accao, &QAction::triggered, this, [this, APedido](bool ALigado) {
        TPedido pedido = APedido;
        pedido.Ligar = ALigado;
        FJogo->Executar(pedido);
    });
    return accao;
}

void TFormMain::CriarMenus() {
    QMenuBar* barra = menuBar();
    barra->setObjectName(QStringLiteral("MenuPrincipal"));
    const std::span<const TDefinicaoComando> tabela = TabelaDeComandos();
    for (const TMenuJanela qual : CMenusDaJanela) {
        QMenu* menu = barra->addMenu(QString::fromUtf8(TituloDoMenu(qual)));
        std::vector<const TDefinicaoComando*> entradas;
        for (const TDefinicaoComando& definicao : tabela)
            if (definicao.NaBarra.Menu == qual) entradas.push_back(&definicao);
        std::stable_sort(entradas.begin(), entradas.end(), [](const auto* a, const auto* b) {
            return a->NaBarra.Ordem < b->NaBarra.Ordem;
        });
        for (const TDefinicaoComando* definicao : entradas) {
            if (definicao->NaBarra.SeparadorAntes && !menu->isEmpty()) menu->addSeparator();
            const QString legenda = QString::fromUtf8(definicao->Legenda);
            // The first shortcut is the one shown.
            const QString atalho = QString::fromLatin1(definicao->Atalhos).section(u';', 0, 0);
            const bool interruptor = definicao->Lugares & lcInterruptor;
            if (!(definicao->Lugares & lcUmPorDigito)) {
                CriarEntrada(*menu, legenda, atalho, interruptor, definicao->Comando);
                continue;
            }
            QMenu* submenu = menu->addMenu(QString::fromUtf8(definicao->NaBarra.Submenu));
            for (int32_t d = 1; d <= 9; ++d)
                CriarEntrada(*submenu, legenda.arg(d), atalho.arg(d), interruptor,
                             TPedido::ComDigito(definicao->Comando, d));
        }
    }
}

void TFormMain::MostrarAjuda(bool ATeclas) {
    FormAjuda->AbrirNasTeclas(ATeclas);
    FormAjuda->exec();
}

void TFormMain::MostrarSobre() {
    FormSobre->exec();
}

void TFormMain::MostrarEstatisticas(const TEstatisticas* AEstatisticas) {
    TFormEstatisticas janela(this);
    if (AEstatisticas) janela.Mostrar(*AEstatisticas);
    janela.exec();
}

void TFormMain::AtualizarComandos() {
    for (const auto& [comando, botao] : FBotoes)
        botao->setEnabled(FJogo->PodeExecutar(comando));
    for (const auto& [pedido, accao] : FEntradasMenu) {
        accao->setEnabled(FJogo->PodeExecutar(pedido));
        if (accao->isCheckable()) accao->setChecked(FJogo->Ligado(pedido));
        // The entry says what its button says: "Ver Solução" or "Esconder Solução".
        if (pedido.Comando == TComando::VerSolucao) accao->setText(FJogo->LegendaVerSolucao());
    }
    const bool ocupado = FJogo->Ocupacao() != TOcupacao::Livre;
    if (ocupado == FCursorDeEspera) return;
    FCursorDeEspera = ocupado;
    if (ocupado)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void TFormMain::LigarEventos() {
    auto* relogio = new QTimer(this);
    relogio->setInterval(500);
    connect(relogio, &QTimer::timeout, this, [this] { AtualizarRelogio(); });
    relogio->start();
}

void TFormMain::showEvent(QShowEvent* AEvento) {
    QMainWindow::showEvent(AEvento);
    if (FJaMostrada) return;
    FJaMostrada = true;
    // The guess at the frame made before the window existed is checked against the real one.
    QTimer::singleShot(0, this, [this] { AcertarNoEcra(0); });
    StringGrid1->AjustarTamanho(PanelGrelha->width(), PanelGrelha->height());
    // The keyboard starts on the board, with the current cell framed.
    Mudou(mFoco | mTabuleiro);
}

void TFormMain::changeEvent(QEvent* AEvento) {
    QMainWindow::changeEvent(AEvento);
    if (AEvento->type() != QEvent::WindowStateChange) return;
    FJogo->JanelaMinimizada(isMinimized());
}

void TFormMain::AtualizarRelogio() {
    LabelRelogio->setText(QStringLiteral("Tempo: ") + TJogo::TextoDoTempo(FJogo->TempoDeJogoMs()));
}

void TFormMain::AtualizarRuns() {
    const auto [r, c] = FJogo->Cursor();
    const TSomadoBoard* board = FJogo->Board();
    const QString texto =
        board && !FJogo->MostraSolucao() ? DescreverRunsDaCelula(*board, r, c) : QString();
    // The across and the down run together, their longest lists cut to the area.
    LabelRuns->setText(TextoQueCabe(texto, LabelRuns->fontMetrics(), LabelRuns->size()));
    // A long list may not fit the area: the whole of it on hovering.
    LabelRuns->setToolTip(texto);
}

void TFormMain::MostrarInicioDoRelato() {
    // As much of the end as the box shows, but never past the latest report's first line: a
    // long explanation keeps its "Linha r, coluna c:", and a warning added under other lines
    // is seen.
    QTextCursor cursor(MemoInformacao->document());
    cursor.movePosition(QTextCursor::End);
    MemoInformacao->setTextCursor(cursor);
    MemoInformacao->ensureCursorVisible();
    const QTextBlock inicio =
        MemoInformacao->document()->findBlockByNumber(static_cast<int>(FJogo->InicioDoRelato()));
    if (!inicio.isValid()) return;
    MemoInformacao->setTextCursor(QTextCursor(inicio));
    MemoInformacao->ensureCursorVisible();
}

void TFormMain::Mudou(uint32_t AMudancas) {
    if (AMudancas & mGrelha) {
        StringGrid1->ConfigurarGrelha(FJogo->Board() ? FJogo->Board()->Size() : 0);
        StringGrid1->AjustarTamanho(PanelGrelha->width(), PanelGrelha->height());
    }
    if (AMudancas & (mGrelha | mTabuleiro | mCursor)) {
        StringGrid1->MostrarCursor();
        StringGrid1->viewport()->update();
        StringGrid1->AnunciarMudancas();
        AtualizarRuns();
        AtualizarRelogio();
    }
    if (AMudancas & mLegendas) {
        BitBtnVerSolucao->setText(FJogo->LegendaVerSolucao());
        LabelTamanhoConfigurado->setText(FJogo->LegendaTamanho());
        LabelTamanhoConfigurado->adjustSize();
        LabelPuzzle->setText(FJogo->LegendaPuzzle());
    }
    if (AMudancas & mInformacao) {
        MemoInformacao->setPlainText(FJogo->Informacao().join(u'\n'));
        StringGrid1->AnunciarInformacao(MemoInformacao->toPlainText());
        MostrarInicioDoRelato();
    }
    // The menu's entries follow the marks and the current cell as well.
    if (AMudancas & (mOcupacao | mHistorico | mLegendas | mTabuleiro | mCursor | mGrelha))
        AtualizarComandos();
    if ((AMudancas & mFoco) && StringGrid1->isVisible() && StringGrid1->isEnabled())
        StringGrid1->setFocus();
    if (AMudancas & mFim) StringGrid1->Celebrar();
}

void TFormMain::NoCicloPrincipal(std::function<void()> AAccao) {
    // Queued on this window: once it is gone, nothing runs.
    QMetaObject::invokeMethod(this, std::move(AAccao), Qt::QueuedConnection);
}

TResposta TFormMain::Perguntar(const QString& ATexto, bool ACancelar) {
    QMessageBox caixa(QMessageBox::Question, QStringLiteral("SOMADO"),
                      QString(ATexto).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                      QMessageBox::NoButton, this);
    QPushButton* sim = caixa.addButton(QStringLiteral("Sim"), QMessageBox::YesRole);
    QPushButton* nao = caixa.addButton(QStringLiteral("Não"), QMessageBox::NoRole);
    // Esc and the title bar's close button answer nothing. Without a "Cancelar" of its own,
    // the box would take its one "Não" for them, and "Não" may throw a game away: a hidden
    // button stands for them instead.
    QPushButton* cancelar = caixa.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
    if (!ACancelar) cancelar->hide();
    caixa.setDefaultButton(sim);
    caixa.setEscapeButton(cancelar);
    caixa.exec();
    // A box closed without a button answers like "Cancelar".
    if (caixa.clickedButton() == sim) return TResposta::Sim;
    if (caixa.clickedButton() == nao) return TResposta::Nao;
    return TResposta::Cancelar;
}

bool TFormMain::Escolher(TDialogoFicheiro& ADialogo, const QString& AProposto, QString& ACaminho) {
    // Outlives the dialog, which writes its history as it goes.
    const TGuardaDoRegistoDosDialogos registo;
    // A dialog for each use: one kept alive kept its name completer's list floating over
    // the board after Enter, taking the next keystrokes.
    QFileDialog dialogo(this);
    dialogo.setObjectName(ADialogo.Nome);
    dialogo.setAcceptMode(ADialogo.Modo);
    const bool guardar = ADialogo.Modo == QFileDialog::AcceptSave;
    dialogo.setFileMode(guardar ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialogo.setNameFilter(ADialogo.Filtro);
    dialogo.setDefaultSuffix(ADialogo.Sufixo);
    // The commands ask about existing files themselves.
    dialogo.setOption(QFileDialog::DontConfirmOverwrite);
    dialogo.setDirectory(ADialogo.Pasta);
    dialogo.setLabelText(QFileDialog::LookIn, QStringLiteral("Procurar em:"));
    dialogo.setLabelText(QFileDialog::FileName, QStringLiteral("Nome do ficheiro:"));
    dialogo.setLabelText(QFileDialog::FileType, QStringLiteral("Ficheiros do tipo:"));
    dialogo.setLabelText(QFileDialog::Accept,
                         guardar ? QStringLiteral("Guardar") : QStringLiteral("Abrir"));
    dialogo.setLabelText(QFileDialog::Reject, QStringLiteral("Cancelar"));
    if (!AProposto.isEmpty()) dialogo.selectFile(AProposto);
    const bool aceite = dialogo.exec() == QDialog::Accepted && !dialogo.selectedFiles().isEmpty();
    // Next time the dialog opens where the user left it, chosen or cancelled.
    ADialogo.Pasta = dialogo.directory().absolutePath();
    if (!aceite) return false;
    ACaminho = dialogo.selectedFiles().constFirst();
    ADialogo.Pasta = QFileInfo(ACaminho).absolutePath();
    return true;
}

bool TFormMain::EscolherFicheiroParaGuardar(QString& ACaminho) {
    return Escolher(SaveDialog1, {}, ACaminho);
}

bool TFormMain::EscolherFicheiroParaAbrir(QString& ACaminho) {
    return Escolher(OpenDialog1, {}, ACaminho);
}

bool TFormMain::EditarConfiguracao(TConfiguracao& AConfiguracao) {
    TFormConfiguracao& dialogo = *FormConfiguracao;
    dialogo.DefinirConfiguracaoPuzzle(AConfiguracao.Tamanho, AConfiguracao.Nivel);
    dialogo.DefinirConfiguracaoLote(AConfiguracao.TamanhoLote, AConfiguracao.ModoLote,
                                    AConfiguracao.DificuldadeLote, AConfiguracao.QuantidadeLote,
                                    AConfiguracao.TituloLote);
    if (dialogo.exec() != QDialog::Accepted) return false;
    dialogo.CarregarConfiguracaoPuzzle(AConfiguracao.Tamanho, AConfiguracao.Nivel);
    dialogo.CarregarConfiguracaoLote(AConfiguracao.TamanhoLote, AConfiguracao.ModoLote,
                                     AConfiguracao.DificuldadeLote, AConfiguracao.QuantidadeLote,
                                     AConfiguracao.TituloLote);
    return true;
}

void TFormMain::Fechar() {
    close();
}

void TFormMain::closeEvent(QCloseEvent* AEvento) {
    // The system is ending the program: the game in play is kept for the next start, and
    // nobody is there to answer questions.
    if (FimPedidoPeloSistema()) {
        AEvento->accept();
        return;
    }
    // Refused first: if saving fails with an error, the window must stay open.
    AEvento->ignore();
    if (FJogo->PodeFechar()) AEvento->accept();
}

bool TFormMain::EscolherFicheiroPdf(QString& ACaminho) {
    return Escolher(SaveDialogPdf, {}, ACaminho);
}

bool TFormMain::EscolherFicheiroLotePdf(const QString& AProposto, QString& ACaminho) {
    // Opens in the folder of the last book (the user's documents the first time), offering
    // the name for this one.
    return Escolher(SaveDialogLotePdf, AProposto, ACaminho);
}

TResultadoImpressao TFormMain::Imprimir(const TSomadoBoard& ABoard) {
    TFormImpressao dialogo(ABoard, this);
    return dialogo.Executar();
}

void TFormMain::ReportarErro(const QString& AMensagem) {
    MostrarErroGeral(AMensagem);
}

void TFormMain::Adiar(int32_t AMs, std::function<void()> AAccao) {
    // Timed on this window: once it is gone, nothing runs.
    QTimer::singleShot(AMs, this, std::move(AAccao));
}
