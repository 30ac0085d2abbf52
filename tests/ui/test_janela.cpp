/*
 * Drives the main window, the configuration dialog and the start-up helpers through Qt Test and
 * GoogleTest. The tests check pixel layout, keyboard and mouse input on the board grid, modal
 * questions, file dialogs, shortcuts and the busy state while a puzzle or batch is made. Most
 * tests share the Janela fixture, which builds a fresh TFormMain around SempreOFixo, shows it and
 * gives the grid the keyboard; others build their own window with a generator that throws or
 * waits. Modal boxes are answered by zero-delay timers armed before the click that opens them,
 * since the modal loop holds the test until the box closes. Long work is awaited with
 * EsperarLivre.
 */
#include "game/Comandos.h"
#include "game/UnitSomadoJogo.h"
#include "pdf/UnitSomadoPdf.h"
#include "ui/Arranque.h"
#include "ui/GrelhaTabuleiro.h"
#include "ui/UnitAjuda.h"
#include "ui/UnitConfiguracao.h"
#include "ui/UnitMain.h"
#include "ui/UnitSobre.h"

#include <QButtonGroup>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRadioButton>
#include <QShortcut>

#include "ApoioJanela.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolTip>

// Qt for Windows shows Windows' own file dialog, which a test cannot answer from inside the
// program; tests/windows/fumo-wine.sh types into it from outside instead.
#ifdef _WIN32
#define SOMADO_PRECISA_DO_DIALOGO_DO_QT()                                                          \
    GTEST_SKIP() << "Windows shows its own file dialog, which this test cannot answer from "       \
                    "inside the program (the wine smoke test drives it from outside)"
#else
// Off Windows the macro expands to an empty statement, so the semicolon at the call site stays
// valid and the test goes on.
#define SOMADO_PRECISA_DO_DIALOGO_DO_QT() static_cast<void>(0)
#endif

namespace {

// Answers the next modal box with the button of that caption, noting the box's text and
// buttons; an empty caption closes the box without a button.
struct TCaixaVista {
    // The box's main text, read before the box is answered.
    QString Texto;
    // Only visible buttons are noted, so any hidden buttons a QMessageBox keeps are not counted.
    QStringList Botoes;
    // Caption of the default button, or empty when the box has none.
    QString Predefinido;
};

// Lets the window's event loop run until the game's long work (a new puzzle, a batch) has
// ended; false when it did not end within the time.
bool EsperarLivre(TFormMain& AJanela, int AMaximoMs = 30000) {
    // qWaitFor keeps processing events while it polls, so the game's finished-work signals are
    // delivered; with the default it gives up after 30000 ms.
    return QTest::qWaitFor([&] { return AJanela.Jogo().Ocupacao() == TOcupacao::Livre; },
                           AMaximoMs);
}

// Must be armed before the action that opens the box, because that action blocks inside the box's
// modal loop until it closes.
void ResponderAoProximoModal(const QString& ALegenda, TCaixaVista* ARegisto = nullptr) {
    // A zero-delay single shot runs on the next pass of whichever event loop is running, which is
    // the modal loop once the box is up.
    QTimer::singleShot(0, [ALegenda, ARegisto] {
        auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // When no QMessageBox is active yet (the box may only open after long work or a chain of
        // queued events), the lambda re-arms itself and tries again on the next pass.
        if (!caixa) {
            ResponderAoProximoModal(ALegenda, ARegisto);
            return;
        }
        // The box is recorded before it is answered, so the record shows it exactly as the user
        // would see it.
        if (ARegisto) {
            ARegisto->Texto = caixa->text();
            for (QAbstractButton* botao : caixa->buttons())
                if (botao->isVisible()) ARegisto->Botoes << botao->text();
            ARegisto->Predefinido = caixa->defaultButton() ? caixa->defaultButton()->text() : "";
        }
        // An empty caption never matches a button, so it always falls through to reject(), the
        // same answer Esc or the title bar's close button give.
        for (QAbstractButton* botao : caixa->buttons())
            if (!ALegenda.isEmpty() && botao->isVisible() && botao->text() == ALegenda) {
                botao->click();
                return;
            }
        // No visible button had the caption, or none was asked for: the box is rejected.
        caixa->reject();
    });
}

// Each test gets its own window, built in SetUp and destroyed with the fixture, so state from one
// test never carries into the next.
class Janela : public ::testing::Test {
protected:
    // Shows the window, waits until it is exposed, then focuses the grid so that QTest key clicks
    // reach the board.
    void SetUp() override {
        janela = std::make_unique<TFormMain>(SempreOFixo);
        janela->show();
        // ASSERT inside SetUp stops the test before its body when the window never appears.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
        grelha()->setFocus();
        // Flushes the pending show and focus events, so the first key a test sends meets a settled
        // window.
        QApplication::processEvents();
    }
    // StringGrid1 is the board view; every key, click and grab in the fixture goes to it.
    TGrelhaTabuleiro* grelha() { return janela->StringGrid1; }
    // The current cell the game holds, which the view's own index follows.
    std::pair<int, int> actual() {
        // The game's cursor is the source of truth; EXPECT, not ASSERT, is used so the pair is
        // still returned when the view disagrees, and the caller's comparison reports too.
        const TCursor cursor = janela->Jogo().Cursor();
        EXPECT_EQ(grelha()->currentIndex(), grelha()->model()->index(cursor.Row, cursor.Col));
        return {cursor.Row, cursor.Col};
    }
    // Reads a cell straight from the game's board, not from what the view draws.
    TSomadoCell celula(int r, int c) { return janela->Jogo().Board()->GetCell(r, c); }
    // Centre of the cell in viewport coordinates, the frame that mouse and help events use.
    QPoint centro(int r, int c) {
        return grelha()->visualRect(grelha()->model()->index(r, c)).center();
    }
    void tecla(Qt::Key ATecla) { QTest::keyClick(grelha(), ATecla); }
    void texto(const char* ATexto) { QTest::keyClicks(grelha(), ATexto); }

    // Owned by the fixture; released at teardown, which closes the window.
    std::unique_ptr<TFormMain> janela;
};

} // namespace

// The fixed sizes add up: 955 = 735 for the square grid panel + 220 for the side panel.
TEST_F(Janela, CaptionClientAreaAndPanels) {
    EXPECT_EQ(janela->windowTitle(), "SOMADO | by Quorvel");
    // The client area is the window below its menu bar, which the window grows by.
    const int barra = janela->menuBar()->height();
    EXPECT_GT(barra, 0);
    EXPECT_EQ(janela->menuBar()->geometry(), QRect(0, 0, 955, barra));
    EXPECT_EQ(janela->centralWidget()->geometry(), QRect(0, barra, 955, 735));
    EXPECT_EQ(janela->size(), QSize(955, 735 + barra));
    // The side panel starts where the 735-wide grid panel ends and is as tall as it.
    EXPECT_EQ(janela->PanelLateral->geometry(), QRect(735, 0, 220, 735));
    EXPECT_EQ(janela->PanelGrelha->size(), QSize(735, 735));
    EXPECT_TRUE(janela->MemoInformacao->isReadOnly());
    // The information box sits at the panel's bottom: 735 − 126 = 609 from the top.
    EXPECT_EQ(janela->MemoInformacao->geometry(), QRect(0, 735 - 126, 220, 126));
    EXPECT_EQ(QFontInfo(janela->MemoInformacao->font()).family(), "DejaVu Sans Mono");
    EXPECT_EQ(janela->MemoInformacao->toPlainText(), "Puzzle gerado: 9x9, Fácil.");
    EXPECT_EQ(janela->LabelTamanhoConfigurado->text(), "Tamanho seleccionado: 9x9");
    // With no puzzle yet changed, the label shows the start-up size of 9x9.
    EXPECT_EQ(janela->LabelTamanhoConfigurado->pos(), QPoint(32, 541));
}

// Tops step by 31 pixels within a group (26, 57, 88, 119, 150), with wider gaps before Guardar and
// before Ajuda.
TEST_F(Janela, ButtonsAtTheirPlacesWithTheirCaptions) {
    const struct {
        QPushButton* botao;
        const char* legenda;
        int topo;
    } botoes[] = {
        {janela->BitBtnGerar, "Gerar Puzzle", 26},
        {janela->BitBtnVerSolucao, "Ver Solução", 57},
        {janela->BitBtnVerificar, "Verificar", 88},
        {janela->BitBtnDica, "Dica", 119},
        {janela->BitBtnLimpar, "Limpar", 150},
        {janela->BitBtnGuardar, "Guardar", 213},
        {janela->BitBtnAbrir, "Abrir", 244},
        {janela->BitBtnExportarPuzzle, "Exportar Puzzle", 275},
        {janela->BitBtnExportarLote, "Exportar Lote", 306},
        {janela->BitBtnConfigurar, "Configurar", 337},
        {janela->BitBtnAjuda, "Ajuda", 397},
        {janela->BitBtnSobre, "Sobre", 429},
        {janela->BitBtnSair, "Sair", 460},
    };
    // Each button is 100 × 25 at x = 64 in the side panel; the legend is printed on failure to
    // name the button.
    for (const auto& b : botoes) {
        EXPECT_EQ(b.botao->text(), QString::fromUtf8(b.legenda));
        EXPECT_EQ(b.botao->geometry(), QRect(64, b.topo, 100, 25)) << b.legenda;
        // The caption fits its button.
        EXPECT_LE(b.botao->fontMetrics().horizontalAdvance(b.botao->text()), 100 - 8) << b.legenda;
    }
}

// The grid's cell size follows the board size and the panel, clamped between 28 and 64 pixels.
TEST_F(Janela, GridFitsItsPanel) {
    // 9 × 9 in a 735 × 735 panel: 64-unit cells, centred.
    EXPECT_EQ(grelha()->geometry(), QRect(79, 79, 576, 576));
    EXPECT_EQ(grelha()->horizontalHeader()->defaultSectionSize(), 64);
    EXPECT_EQ(grelha()->verticalHeader()->defaultSectionSize(), 64);
    // The first empty white cell is selected when the window shows.
    EXPECT_EQ(actual(), std::pair(1, 1));

    // Switching to 15 × 15 without a puzzle: 735 / 15 = 49 exactly, so the grid fills the whole
    // panel at 0,0.
    janela->Jogo().AplicarTamanhoSemPuzzle(TTamanhoTabuleiro::tt15);
    EXPECT_EQ(grelha()->geometry(), QRect(0, 0, 735, 735));
    EXPECT_EQ(grelha()->horizontalHeader()->defaultSectionSize(), 49);

    // Never above 64 nor below 28, even when the grid no longer fits.
    janela->resize(1600, 1400);
    // processEvents lets the resize reach the layout before the cell size is read.
    QApplication::processEvents();
    EXPECT_EQ(grelha()->horizontalHeader()->defaultSectionSize(), 64);
    // At 400 × 300 the cells clamp to 28, and 15 × 28 = 420 is wider than the panel, so centring
    // gives the grid a negative x.
    janela->resize(400, 300);
    QApplication::processEvents();
    EXPECT_EQ(grelha()->horizontalHeader()->defaultSectionSize(), 28);
    EXPECT_LT(grelha()->x(), 0) << "a grid larger than its panel is cut off on both sides";
}

// A digit fills the current white cell and moves the cursor to the next empty white one; other
// characters do neither.
TEST_F(Janela, TypingWritesAndMovesToTheNextEmptyWhiteCell) {
    janela->Jogo().Executar(TPedido::NaCelula(2, 3));
    // (2,3) gets 5 and the cursor steps to (2,4).
    texto("5");
    EXPECT_EQ(celula(2, 3).Value, 5);
    EXPECT_EQ(actual(), std::pair(2, 4));
    // Neither '0', 'a' nor a space fills (2,4) or moves the cursor.
    texto("0a ");
    EXPECT_EQ(celula(2, 4).Value, 0);
    EXPECT_EQ(actual(), std::pair(2, 4));
}

// The board's layout matters here: (0,0) and (0,1) are black or frame cells and (1,2) is a clue.
TEST_F(Janela, BlackAndClueCellsCannotBeSelected) {
    QTest::mouseClick(grelha()->viewport(), Qt::LeftButton, {}, centro(2, 5));
    EXPECT_EQ(actual(), std::pair(2, 5)) << "a white cell takes the click";
    // Each refused click must leave the cursor where the white cell's click put it.
    for (const auto& [r, c] : {std::pair(0, 0), std::pair(1, 2), std::pair(0, 1)}) {
        QTest::mouseClick(grelha()->viewport(), Qt::LeftButton, {}, centro(r, c));
        EXPECT_EQ(actual(), std::pair(2, 5)) << r << "," << c;
    }
    // Arrow keys jump over black and clue cells, and stay where no white cell is left.
    janela->Jogo().Executar(TPedido::NaCelula(1, 1));
    // From (1,1), Right skips the clue at (1,2) and lands on (1,3).
    tecla(Qt::Key_Right);
    EXPECT_EQ(actual(), std::pair(1, 3)) << "over the clue (1, 2)";
    tecla(Qt::Key_Up);
    EXPECT_EQ(actual(), std::pair(1, 3)) << "the frame above";
    // From (1,3), Down finds (2,3) white and stops there.
    tecla(Qt::Key_Down);
    EXPECT_EQ(actual(), std::pair(2, 3));
    janela->Jogo().Executar(TPedido::NaCelula(7, 7));
    // From (7,7), Up passes rows 6, 5 and 4 and lands on (3,7).
    tecla(Qt::Key_Up);
    EXPECT_EQ(actual(), std::pair(3, 7)) << "over three black cells";
}

// Backspace, Delete and F2 all empty a white cell without moving the cursor.
TEST_F(Janela, EraseKeysEmptyWhiteCells) {
    for (const Qt::Key apagar : {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_F2}) {
        // The cursor is set back to (2,3) twice per key, because typing "8" moves it on to (2,4).
        janela->Jogo().Executar(TPedido::NaCelula(2, 3));
        texto("8");
        janela->Jogo().Executar(TPedido::NaCelula(2, 3));
        tecla(apagar);
        EXPECT_EQ(celula(2, 3).Value, 0);
        EXPECT_EQ(actual(), std::pair(2, 3)) << "erasing does not move the selection";
    }
}

// While the solution is shown, digits and erasing are refused, and hiding it brings back the
// player's own values.
TEST_F(Janela, InputIsIgnoredWhileTheSolutionIsShown) {
    janela->Jogo().Executar(TPedido::NaCelula(2, 3));
    texto("8");
    QTest::mouseClick(janela->BitBtnVerSolucao, Qt::LeftButton);
    EXPECT_EQ(janela->BitBtnVerSolucao->text(), "Esconder Solução");
    janela->Jogo().Executar(TPedido::NaCelula(2, 3));
    // Both the digit and Delete are sent while the solution is on; the assertion after them shows
    // neither reached the board.
    texto("4");
    tecla(Qt::Key_Delete);
    EXPECT_EQ(celula(2, 3).Value, 8);
    QTest::mouseClick(janela->BitBtnVerSolucao, Qt::LeftButton);
    EXPECT_EQ(janela->BitBtnVerSolucao->text(), "Ver Solução");
    // After hiding, (2,3) still holds the player's 8, not whatever the solution showed there.
    EXPECT_EQ(celula(2, 3).Value, 8);
}

// Each button runs its command: Verificar counts, Limpar empties, Dica fills, Gerar makes a new
// puzzle.
TEST_F(Janela, ButtonsRunTheirCommands) {
    janela->Jogo().Executar(TPedido::NaCelula(2, 3));
    texto("9");
    QTest::mouseClick(janela->BitBtnVerificar, Qt::LeftButton);
    // The 9 typed at (2,3) is the only entry and it is wrong, so the count is 0 right and 1 wrong.
    EXPECT_TRUE(janela->MemoInformacao->toPlainText().startsWith("Correctas: 0. Erradas: 1."));
    QTest::mouseClick(janela->BitBtnLimpar, Qt::LeftButton);
    EXPECT_EQ(celula(2, 3).Value, 0);
    QTest::mouseClick(janela->BitBtnDica, Qt::LeftButton);
    EXPECT_EQ(celula(1, 1).Value, 9) << "the hint fills the selected first empty cell";
    // Armed for the save question that Gerar asks when there are unsaved moves; "Não" lets the new
    // puzzle go ahead without saving.
    ResponderAoProximoModal("Não");
    QTest::mouseClick(janela->BitBtnGerar, Qt::LeftButton);
    // Generation runs as long work, so the test waits for the game to be free again before reading
    // the result.
    ASSERT_TRUE(EsperarLivre(*janela));
    EXPECT_TRUE(janela->MemoInformacao->toPlainText().startsWith("Puzzle gerado: 9x9, Fácil."));
    EXPECT_TRUE(janela->BitBtnGerar->isEnabled());
    // The hint's digit at (1,1) is gone with the new puzzle.
    EXPECT_EQ(celula(1, 1).Value, 0);
}

// AplicarEstilo reports whether the named style was found and applied; an unknown name returns
// false.
TEST(Arranque, TheSkyStyleIsShippedWithTheProgram) {
    // qobject_cast checks that the test runs under a QApplication, which the style call needs.
    auto* aplicacao = qobject_cast<QApplication*>(QCoreApplication::instance());
    ASSERT_NE(aplicacao, nullptr);
    EXPECT_FALSE(AplicarEstilo(*aplicacao, QStringLiteral("NaoExiste")));
    EXPECT_TRUE(AplicarEstilo(*aplicacao, QStringLiteral("Sky")));
    EXPECT_FALSE(aplicacao->styleSheet().isEmpty());
}

// An exception thrown from an event handler is shown in a modal box with its text and does not
// leave sendEvent.
TEST(Arranque, AnErrorInAHandlerIsReportedAndTheProgramGoesOn) {
    class TLancador : public QObject {
    protected:
        // The local object throws on any event it receives.
        bool event(QEvent*) override { throw ESomadoError("falhou aqui"); }
    } lancador;
    QString mostrada;
    // The report box is modal, so the timer reads its label by Qt's internal object name
    // qt_msgbox_label and closes it.
    QTimer::singleShot(0, [&mostrada] {
        if (QWidget* caixa = QApplication::activeModalWidget()) {
            mostrada = caixa->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text();
            caixa->close();
        }
    });
    QEvent evento(QEvent::User);
    // sendEvent returns false: the event counts as not handled once the exception was reported.
    EXPECT_FALSE(QCoreApplication::sendEvent(&lancador, &evento));
    EXPECT_EQ(mostrada, "falhou aqui");
}

// The current cell gets a 3-pixel frame in the focus colour on every board size.
TEST_F(Janela, TheFocusedCellCarriesAVisibleFocusFrame) {
    // The system's highlight, opaque, whatever the style sheet does to the view's palette.
    const QColor realce = CorMolduraFoco();
    EXPECT_EQ(realce.alpha(), 255);
    QColor sistema = QGuiApplication::palette().color(QPalette::Active, QPalette::Highlight);
    sistema.setAlpha(255);
    EXPECT_EQ(realce, sistema);

    // The window is activated and the grid focused, since the frame is only expected when the grid
    // has the keyboard.
    janela->activateWindow();
    grelha()->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(grelha()->hasFocus());
    // A white cell of the fixed puzzle, then the corner of the all-black boards of every other
    // size, where the current cell rests when there is no white cell to take it.
    struct TCaso {
        TTamanhoTabuleiro tamanho;
        int r, c;
    };
    // The fixed 9 × 9 puzzle is checked at (2,3); every other size is only checked at the corner
    // (0,0).
    std::vector<TCaso> casos{{TTamanhoTabuleiro::tt9, 2, 3}};
    for (const auto t : {TTamanhoTabuleiro::tt6, TTamanhoTabuleiro::tt12, TTamanhoTabuleiro::tt15,
                         TTamanhoTabuleiro::tt16, TTamanhoTabuleiro::tt20, TTamanhoTabuleiro::tt25})
        casos.push_back({t, 0, 0});
    for (const TCaso& caso : casos) {
        // For 9 × 9 the fixed puzzle is kept and the cursor is moved explicitly; other sizes are
        // applied without a puzzle.
        if (caso.tamanho != TTamanhoTabuleiro::tt9)
            janela->Jogo().AplicarTamanhoSemPuzzle(caso.tamanho);
        if (caso.tamanho == TTamanhoTabuleiro::tt9) {
            ASSERT_TRUE(janela->Jogo().Executar(TPedido::NaCelula(caso.r, caso.c)));
        }
        ASSERT_EQ(actual(), std::pair(caso.r, caso.c));
        // Lets the view repaint before it is grabbed, so the image shows the current cell's frame.
        QApplication::processEvents();
        const QRect celula = grelha()->visualRect(grelha()->model()->index(caso.r, caso.c));
        // The cell to the right, (r, c+1), exists on every size tested and is never the current
        // one here.
        const QRect vizinha = grelha()->visualRect(grelha()->model()->index(caso.r, caso.c + 1));
        // grab() renders the widget into a pixmap, so the pixels are read as the view paints them.
        const QImage imagem = grelha()->grab().toImage();
        const auto onde = [&] {
            return std::to_string(LadoDoTabuleiro(caso.tamanho)) + ": " + std::to_string(caso.r) +
                   "," + std::to_string(caso.c);
        };
        // The 3-unit frame covers the second to fourth pixel inside the cell's edge...
        EXPECT_EQ(imagem.pixelColor(celula.left() + 2, celula.center().y()), realce) << onde();
        EXPECT_EQ(imagem.pixelColor(celula.center().x(), celula.top() + 2), realce) << onde();
        // QRect::right() is left + width − 1, so right() − 1 is the second pixel in from the right
        // edge.
        EXPECT_EQ(imagem.pixelColor(celula.right() - 1, celula.center().y()), realce) << onde();
        // ...and the next cell, not current, has none of it.
        EXPECT_NE(imagem.pixelColor(vizinha.left() + 2, vizinha.center().y()), realce) << onde();
    }
}

// A question about unsaved moves offers exactly Sim, Não and Cancelar, with Sim as default.
TEST_F(Janela, QuestionsHaveSimNaoCancelarWithSimAsDefault) {
    texto("5");
    TCaixaVista resposta;
    // "Cancelar" must stop the new puzzle, so the board still holds the typed 5.
    ResponderAoProximoModal("Cancelar", &resposta);
    QTest::mouseClick(janela->BitBtnGerar, Qt::LeftButton);
    EXPECT_EQ(resposta.Texto, "Há jogadas por gravar. Guardar antes de gerar um puzzle novo?");
    EXPECT_EQ(resposta.Botoes.size(), 3);
    for (const char* legenda : {"Sim", "Não", "Cancelar"})
        EXPECT_TRUE(resposta.Botoes.contains(QString::fromUtf8(legenda))) << legenda;
    EXPECT_EQ(resposta.Predefinido, "Sim");
    EXPECT_EQ(celula(1, 1).Value, 5) << "Cancelar keeps the board";
}

// Esc and the title bar's close button give no answer, with or without a "Cancelar" button:
// the one "Não" of a two-button question must not stand in for them, since "Não" may throw a
// game away.
TEST_F(Janela, EscapeOrClosingAQuestionAnswersNothing) {
    // comCancelar picks whether Perguntar adds a Cancelar button; fechar is how the box is
    // dismissed.
    const struct {
        bool comCancelar;
        const char* como;
        std::function<void(QMessageBox&)> fechar;
    } casos[] = {
        {false, "Esc", [](QMessageBox& c) { QTest::keyClick(&c, Qt::Key_Escape); }},
        {false, "×", [](QMessageBox& c) { c.close(); }},
        {true, "Esc", [](QMessageBox& c) { QTest::keyClick(&c, Qt::Key_Escape); }},
        {true, "×", [](QMessageBox& c) { c.close(); }},
    };
    for (const auto& caso : casos) {
        // Label for failure messages, e.g. "Esc com" or "× sem".
        const std::string onde = std::string(caso.como) + (caso.comCancelar ? " com" : " sem");
        QStringList botoesVisiveis;
        // Armed before Perguntar, whose modal loop runs this timer; it notes the visible buttons
        // and then dismisses the box.
        QTimer::singleShot(0, [&] {
            auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // ASSERT inside the lambda only leaves the lambda; the failure is still recorded for
            // the test.
            ASSERT_NE(caixa, nullptr) << onde;
            for (QAbstractButton* botao : caixa->buttons())
                if (botao->isVisible()) botoesVisiveis << botao->text();
            caso.fechar(*caixa);
        });
        // Both dismissals must come back as TResposta::Cancelar, even in the two-button question
        // with no Cancelar button.
        EXPECT_EQ(janela->Perguntar(QStringLiteral("Recuperar?"), caso.comCancelar),
                  TResposta::Cancelar)
            << onde;
        // The two-button case shows only Sim and Não, yet must still answer as a cancel.
        const QStringList esperados =
            caso.comCancelar ? QStringList{"Sim", "Não", "Cancelar"} : QStringList{"Sim", "Não"};
        EXPECT_EQ(botoesVisiveis.size(), esperados.size()) << onde;
        for (const QString& legenda : esperados)
            EXPECT_TRUE(botoesVisiveis.contains(legenda)) << onde << " " << legenda.toStdString();
    }
}

// Each close attempt with unsaved moves asks again; only "Não" lets the window close.
TEST_F(Janela, ClosingWithUnsavedMovesAsksEveryTime) {
    texto("5");
    struct {
        const char* legenda;
        bool fecha;
    } casos[] = {{"Cancelar", false}, {"", false}, {"Não", true}};
    for (const auto& caso : casos) {
        // show() before each attempt, since the window must be visible for close() to be tried on
        // it again.
        janela->show();
        ResponderAoProximoModal(QString::fromUtf8(caso.legenda));
        // close() returns whether the close event was accepted.
        EXPECT_EQ(janela->close(), caso.fecha) << caso.legenda;
        EXPECT_EQ(janela->isVisible(), !caso.fecha) << caso.legenda;
    }
    // Without unsaved moves the window closes without a question.
    janela->Jogo().Executar(TComando::Limpar);
    janela->show();
    EXPECT_TRUE(janela->close());
}

namespace {

// What a file dialog showed while it was open.
struct TDialogoVisto {
    // Object name of the dialog, which names which chooser opened it.
    QString Nome;
    QStringList Filtros;
    QString Sufixo;
    // True when the dialog was told not to confirm overwriting a file.
    bool NaoPerguntaSubstituir = false;
    QFileDialog::AcceptMode Modo = QFileDialog::AcceptOpen;
    QFileDialog::FileMode ModoFicheiros = QFileDialog::AnyFile;
    // Absolute path of the folder the dialog opened in.
    QString Pasta;
    // Captions of the look-in, file-name and file-type labels and of the accept and reject
    // buttons, in that order.
    QStringList Rotulos;
};

// Notes the next file dialog and cancels it.
void CancelarProximoDialogo(TDialogoVisto& AVisto) {
    // Same polling pattern as ResponderAoProximoModal, but it waits for a QFileDialog; the
    // caller's TDialogoVisto must outlive the dialog.
    QTimer::singleShot(0, [&AVisto] {
        auto* dialogo = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialogo) {
            CancelarProximoDialogo(AVisto);
            return;
        }
        AVisto.Nome = dialogo->objectName();
        AVisto.Filtros = dialogo->nameFilters();
        AVisto.Sufixo = dialogo->defaultSuffix();
        AVisto.NaoPerguntaSubstituir = dialogo->testOption(QFileDialog::DontConfirmOverwrite);
        AVisto.Modo = dialogo->acceptMode();
        AVisto.ModoFicheiros = dialogo->fileMode();
        AVisto.Pasta = dialogo->directory().absolutePath();
        for (const auto rotulo : {QFileDialog::LookIn, QFileDialog::FileName, QFileDialog::FileType,
                                  QFileDialog::Accept, QFileDialog::Reject})
            AVisto.Rotulos << dialogo->labelText(rotulo);
        // Rejecting makes the chooser return false with no path.
        dialogo->reject();
    });
}

} // namespace

// Each chooser shows a Qt dialog with its own object name, a single filter, a default suffix and
// Portuguese labels.
TEST_F(Janela, FileDialogsFilterTheirTypeAndSpeakPortuguese) {
    // Skipped on Windows, where the timer could not reach the dialog.
    SOMADO_PRECISA_DO_DIALOGO_DO_QT();
    const struct {
        const char* nome;
        // The function runs the chooser and returns whether a file was chosen, writing the path
        // into its second argument.
        std::function<bool(TFormMain&, QString&)> abrir;
        const char* filtro;
        QFileDialog::AcceptMode modo;
    } casos[] = {
        {"OpenDialog1", [](TFormMain& j, QString& c) { return j.EscolherFicheiroParaAbrir(c); },
         "Somado (*.smd)", QFileDialog::AcceptOpen},
        {"SaveDialog1", [](TFormMain& j, QString& c) { return j.EscolherFicheiroParaGuardar(c); },
         "Somado (*.smd)", QFileDialog::AcceptSave},
        {"SaveDialogPdf", [](TFormMain& j, QString& c) { return j.EscolherFicheiroPdf(c); },
         "PDF (*.pdf)", QFileDialog::AcceptSave},
        {"SaveDialogLotePdf",
         [](TFormMain& j, QString& c) { return j.EscolherFicheiroLotePdf("lote.pdf", c); },
         "PDF (*.pdf)", QFileDialog::AcceptSave},
    };
    // Each case arms the cancelling timer first, then opens the dialog, which blocks until the
    // timer rejects it.
    for (const auto& caso : casos) {
        TDialogoVisto visto;
        CancelarProximoDialogo(visto);
        QString caminho;
        EXPECT_FALSE(caso.abrir(*janela, caminho)) << caso.nome;
        EXPECT_EQ(visto.Nome, caso.nome);
        EXPECT_EQ(visto.Filtros, QStringList{caso.filtro}) << caso.nome;
        // The suffix is the 3 characters after the filter's dot: "Somado (*.smd)" gives "smd",
        // "PDF (*.pdf)" gives "pdf".
        EXPECT_EQ(visto.Sufixo, QString(caso.filtro).mid(QString(caso.filtro).indexOf('.') + 1, 3));
        EXPECT_TRUE(visto.NaoPerguntaSubstituir) << caso.nome;
        EXPECT_EQ(visto.Modo, caso.modo) << caso.nome;
        // Opening needs an existing file; saving accepts any name.
        EXPECT_EQ(visto.ModoFicheiros, caso.modo == QFileDialog::AcceptOpen
                                           ? QFileDialog::ExistingFile
                                           : QFileDialog::AnyFile);
        // Every dialog first opens in the user's documents, the batch one included: never in
        // the working folder, which is the install folder when started from the Start menu.
        const QString documentos =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // Falls back to the home folder when the documents location is not an existing folder.
        EXPECT_EQ(visto.Pasta, QFileInfo(documentos).isDir() ? documentos : QDir::homePath())
            << caso.nome;
        const QString aceitar = caso.modo == QFileDialog::AcceptOpen ? "Abrir" : "Guardar";
        EXPECT_EQ(visto.Rotulos, (QStringList{"Procurar em:", "Nome do ficheiro:",
                                              "Ficheiros do tipo:", aceitar, "Cancelar"}))
            << caso.nome;
        // The dialog is gone with its choice: nothing of it is left on screen.
        EXPECT_EQ(janela->findChild<QFileDialog*>(), nullptr) << caso.nome;
    }
}

TEST(Arranque, QtsOwnTextsArePortuguese) {
    // Debian's translation of Qt's standard texts, European where it has them.
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&Open"), "&Abrir");
    // The standard Cancel text comes from the platform theme's context, not the dialog's.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancelar");
}

namespace {

// Builds a configuration dialog without showing it, reset in SetUp to the start-up puzzle and
// batch settings.
class Configuracao : public ::testing::Test {
protected:
    void SetUp() override {
        // 9 × 9, Fácil for a new puzzle; batch 9 × 9, Progressivo from Fácil, 40 puzzles and an
        // empty title.
        dialogo.DefinirConfiguracaoPuzzle(TTamanhoTabuleiro::tt9, TNivelDificuldade::ndFacil);
        dialogo.DefinirConfiguracaoLote(TTamanhoTabuleiro::tt9,
                                        TModoDificuldadeLote::mdlProgressivo,
                                        TNivelDificuldade::ndFacil, 40, "");
    }
    // Text of the checked radio button; it relies on one being checked.
    QString ItemEscolhido(TRadioGroup* AGrupo) { return AGrupo->Botoes()->checkedButton()->text(); }
    // button(int) looks the radio button up by id; the tests use 0 for Fácil and 4 for
    // Progressivo.
    void EscolherNivelLote(int AItem) { AGrupoLote()->Botoes()->button(AItem)->click(); }
    TRadioGroup* AGrupoLote() { return dialogo.RadioGroupDificuldadeLote; }
    // Writes straight into the editor without key events, so range checks only happen when the
    // value is read back.
    void EscreverQuantidade(const QString& ATexto) {
        dialogo.SpinEditQuantidade->Editor()->setText(ATexto);
    }
    // Reads the whole batch setting through CarregarConfiguracaoLote and keeps only the quantity.
    int32_t QuantidadeLida() {
        TTamanhoTabuleiro t;
        TModoDificuldadeLote m;
        TNivelDificuldade d;
        int32_t q = 0;
        QString titulo;
        dialogo.CarregarConfiguracaoLote(t, m, d, q, titulo);
        return q;
    }

    TFormConfiguracao dialogo;
};

} // namespace

TEST_F(Configuracao, DialogLayoutAndCaptions) {
    EXPECT_EQ(dialogo.windowTitle(), "SOMADO | Configurar");
    EXPECT_EQ(dialogo.size(), QSize(459, 421));
    EXPECT_EQ(dialogo.GroupBoxExportarLote->geometry(), QRect(8, 8, 210, 401));
    EXPECT_EQ(dialogo.GroupBoxNovoPuzzle->geometry(), QRect(235, 8, 210, 295));
    EXPECT_EQ(dialogo.RadioGroupTamanhoLote->geometry(), QRect(11, 24, 187, 120));
    EXPECT_EQ(dialogo.RadioGroupDificuldadeLote->geometry(), QRect(10, 152, 187, 151));
    EXPECT_EQ(dialogo.SpinEditQuantidade->geometry(), QRect(82, 306, 54, 24));
    EXPECT_EQ(dialogo.EditTitulo->geometry(), QRect(10, 357, 188, 23));
    EXPECT_EQ(dialogo.RadioGroupTamanho->geometry(), QRect(16, 24, 180, 120));
    EXPECT_EQ(dialogo.RadioGroupNivel->geometry(), QRect(16, 159, 180, 121));
    EXPECT_EQ(dialogo.BitBtnCancelar->geometry(), QRect(234, 369, 100, 40));
    EXPECT_EQ(dialogo.BitBtnOK->geometry(), QRect(345, 369, 100, 40));
    EXPECT_EQ(dialogo.GroupBoxExportarLote->title(), "Exportar Lote");
    EXPECT_EQ(dialogo.GroupBoxNovoPuzzle->title(), "Novo Puzzle");
    EXPECT_EQ(dialogo.Label1->text(), "Quantidade:");
    EXPECT_EQ(dialogo.LabelTitulo->text(), "Título do lote");
    QStringList itens;
    for (QAbstractButton* b : AGrupoLote()->Botoes()->buttons())
        itens << b->text();
    EXPECT_EQ(itens, (QStringList{"Fácil", "Médio", "Difícil", "Muito Difícil", "Progressivo"}));
    itens.clear();
    for (QAbstractButton* b : dialogo.RadioGroupTamanho->Botoes()->buttons())
        itens << b->text();
    EXPECT_EQ(itens, (QStringList{"6 x 6", "9 x 9", "12 x 12", "15 x 15"}));
    // Every radio item is fully visible inside its group.
    for (TRadioGroup* grupo : {dialogo.RadioGroupTamanhoLote, dialogo.RadioGroupDificuldadeLote,
                               dialogo.RadioGroupTamanho, dialogo.RadioGroupNivel}) {
        // activate() lays the group out so the buttons' geometries are valid although the dialog
        // is never shown.
        grupo->layout()->activate();
        for (QAbstractButton* b : grupo->Botoes()->buttons())
            EXPECT_TRUE(grupo->contentsRect().contains(b->geometry())) << b->text().toStdString();
    }
}

TEST_F(Configuracao, FirstUseShowsTheStartUpValues) {
    EXPECT_EQ(ItemEscolhido(dialogo.RadioGroupTamanho), "9 x 9");
    EXPECT_EQ(ItemEscolhido(dialogo.RadioGroupNivel), "Fácil");
    EXPECT_EQ(ItemEscolhido(dialogo.RadioGroupTamanhoLote), "9 x 9");
    EXPECT_EQ(ItemEscolhido(AGrupoLote()), "Progressivo");
    EXPECT_EQ(dialogo.SpinEditQuantidade->value(), 40);
    // With Progressivo chosen the smallest quantity is 4.
    EXPECT_EQ(dialogo.SpinEditQuantidade->minimum(), 4);
    EXPECT_TRUE(dialogo.EditTitulo->text().isEmpty());
}

// The quantity's minimum is 1 for a fixed level and 4 for Progressivo.
TEST_F(Configuracao, QuantityMinimumFollowsProgressivo) {
    EscolherNivelLote(0); // Fácil
    EXPECT_EQ(dialogo.SpinEditQuantidade->minimum(), 1);
    // Lowering the minimum from 4 to 1 leaves 40 untouched.
    EXPECT_EQ(dialogo.SpinEditQuantidade->value(), 40) << "a lower minimum keeps the quantity";
    EscreverQuantidade("2");
    // Under Fácil a quantity of 2 is read back as typed.
    EXPECT_EQ(QuantidadeLida(), 2);
    EscolherNivelLote(4); // Progressivo
    EXPECT_EQ(dialogo.SpinEditQuantidade->minimum(), 4);
    // Returning to Progressivo raises the minimum to 4 and the held 2 is read back as 4.
    EXPECT_EQ(QuantidadeLida(), 4);
}

// Typed text is clamped into the range 4 to 200 under Progressivo: too large, empty and zero are
// all corrected.
TEST_F(Configuracao, TypedQuantitiesAreBroughtIntoRange) {
    const struct {
        const char* texto;
        int32_t lido;
    } casos[] = {{"500", 200}, {"", 4}, {"7", 7}, {"0", 4}, {"  12 ", 12}};
    for (const auto& caso : casos) {
        EscreverQuantidade(caso.texto);
        EXPECT_EQ(QuantidadeLida(), caso.lido) << caso.texto;
    }
    // Letters cannot even be typed.
    dialogo.SpinEditQuantidade->Editor()->clear();
    dialogo.SpinEditQuantidade->setFocus();
    QTest::keyClicks(dialogo.SpinEditQuantidade->Editor(), "x9");
    EXPECT_EQ(dialogo.SpinEditQuantidade->Editor()->text(), "9");
}

// Settings given to the dialog come back through CarregarConfiguracaoLote and
// CarregarConfiguracaoPuzzle, with quantity and title cleaned.
TEST_F(Configuracao, SettingsComeBackAsChosen) {
    dialogo.DefinirConfiguracaoLote(TTamanhoTabuleiro::tt15, TModoDificuldadeLote::mdlFixa,
                                    TNivelDificuldade::ndDificil, 300, "  \tLivro de Verão \x01");
    TTamanhoTabuleiro tamanho;
    TModoDificuldadeLote modo;
    TNivelDificuldade nivel;
    int32_t quantidade = 0;
    QString titulo;
    dialogo.CarregarConfiguracaoLote(tamanho, modo, nivel, quantidade, titulo);
    EXPECT_EQ(tamanho, TTamanhoTabuleiro::tt15);
    EXPECT_EQ(modo, TModoDificuldadeLote::mdlFixa);
    EXPECT_EQ(nivel, TNivelDificuldade::ndDificil);
    EXPECT_EQ(quantidade, 200);
    EXPECT_EQ(titulo, "Livro de Verão");

    // A title of spaces only reads back as empty.
    dialogo.EditTitulo->setText("   ");
    dialogo.CarregarConfiguracaoLote(tamanho, modo, nivel, quantidade, titulo);
    EXPECT_TRUE(titulo.isEmpty());

    dialogo.DefinirConfiguracaoPuzzle(TTamanhoTabuleiro::tt6, TNivelDificuldade::ndMuitoDificil);
    dialogo.CarregarConfiguracaoPuzzle(tamanho, nivel);
    EXPECT_EQ(tamanho, TTamanhoTabuleiro::tt6);
    EXPECT_EQ(nivel, TNivelDificuldade::ndMuitoDificil);
}

// Only the four sizes offered in the radio groups have an index, 0 to 3 in size order; the others
// throw.
TEST(IndiceDoTamanho, OnlyTheFourOfferedSizes) {
    using T = TTamanhoTabuleiro;
    const std::pair<T, int> itens[] = {{T::tt6, 0}, {T::tt9, 1}, {T::tt12, 2}, {T::tt15, 3}};
    for (const auto& [tamanho, item] : itens) {
        EXPECT_EQ(IndiceDoTamanho(tamanho), item);
        EXPECT_EQ(TamanhoDoIndice(item), tamanho);
    }
    // Each of the three larger sizes must throw ESomadoError with the enum's integer in the
    // message.
    for (const T t : {T::tt16, T::tt20, T::tt25}) {
        try {
            IndiceDoTamanho(t);
            // Reached only when no exception was thrown.
            ADD_FAILURE() << "no error for " << static_cast<int>(t);
        } catch (const ESomadoError& e) {
            EXPECT_EQ(std::string(e.what()),
                      Format("Tamanho de tabuleiro sem correspondência no RadioGroup: %d",
                             static_cast<int>(t)));
        }
    }
}

// Settings chosen in the window's dialog reach the game, and OK makes a new puzzle with them.
TEST_F(Janela, ConfigurationFromTheWindow) {
    // Change the level of new puzzles and the batch quantity, then OK.
    QTimer::singleShot(0, [this] {
        TFormConfiguracao* d = janela->FormConfiguracao;
        // Id 1 of the level group is Médio, as the assertions below expect.
        d->RadioGroupNivel->Botoes()->button(1)->click();
        d->SpinEditQuantidade->Editor()->setText("12");
        d->BitBtnOK->click();
    });
    QTest::mouseClick(janela->BitBtnConfigurar, Qt::LeftButton);
    // OK starts a new puzzle, which is long work, so the test waits for it to end.
    ASSERT_TRUE(EsperarLivre(*janela));
    EXPECT_EQ(janela->Jogo().Configuracao().Nivel, TNivelDificuldade::ndMedio);
    EXPECT_EQ(janela->Jogo().Configuracao().QuantidadeLote, 12);
    EXPECT_TRUE(janela->MemoInformacao->toPlainText().startsWith("Puzzle gerado: 9x9, Médio."));

    // The close box is Cancel: nothing changes.
    QTimer::singleShot(0, [this] {
        janela->FormConfiguracao->RadioGroupNivel->Botoes()->button(3)->click();
        janela->FormConfiguracao->close();
    });
    QTest::mouseClick(janela->BitBtnConfigurar, Qt::LeftButton);
    EXPECT_EQ(janela->Jogo().Configuracao().Nivel, TNivelDificuldade::ndMedio);
}

// Ajuda and Sobre each open their own dialog modally, the one the window holds in FormAjuda or
// FormSobre.
TEST_F(Janela, HelpAndAboutOpenModally) {
    for (const auto& [botao, dialogo] :
         {std::pair<QPushButton*, QDialog*>{janela->BitBtnAjuda, janela->FormAjuda},
          std::pair<QPushButton*, QDialog*>{janela->BitBtnSobre, janela->FormSobre}}) {
        QDialog* aberto = nullptr;
        // The timer notes which dialog is modal and accepts it, which ends the click.
        QTimer::singleShot(0, [&aberto] {
            aberto = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (aberto) aberto->accept();
        });
        QTest::mouseClick(botao, Qt::LeftButton);
        EXPECT_EQ(aberto, dialogo) << botao->text().toStdString();
    }
}

namespace {

// Cancels every modal window that opens until the returned guard goes out of scope.
class TFechaModais {
public:
    // Every 10 ms the timer rejects any active modal QDialog; message boxes and file dialogs are
    // QDialogs too.
    TFechaModais() {
        FTemporizador.setInterval(10);
        QObject::connect(&FTemporizador, &QTimer::timeout, [] {
            if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                modal->reject();
        });
        FTemporizador.start();
    }

private:
    // The timer lives as long as the object, so rejecting stops when it goes out of scope.
    QTimer FTemporizador;
};

} // namespace

// After every button's command, modals included, the grid keeps the keyboard and still takes
// digits, except while the solution is shown.
TEST_F(Janela, TheKeyboardStaysOnTheBoardAfterEveryCommand) {
    // Every question and dialog a command opens during this test is rejected automatically.
    TFechaModais fechaModais;
    const struct {
        // A pointer to member lets the table be built before the window's buttons are read.
        QPushButton* TFormMain::*botao;
        bool escreve;
    } casos[] = {
        {&TFormMain::BitBtnVerificar, true},    {&TFormMain::BitBtnDica, true},
        {&TFormMain::BitBtnLimpar, true},       {&TFormMain::BitBtnGuardar, true},
        {&TFormMain::BitBtnAbrir, true},        {&TFormMain::BitBtnExportarPuzzle, true},
        {&TFormMain::BitBtnExportarLote, true}, {&TFormMain::BitBtnConfigurar, true},
        {&TFormMain::BitBtnAjuda, true},        {&TFormMain::BitBtnSobre, true},
        {&TFormMain::BitBtnSair, true},         {&TFormMain::BitBtnGerar, true},
        {&TFormMain::BitBtnVerSolucao, false}, // digits are refused while it is shown
    };
    for (const auto& caso : casos) {
        QPushButton* botao = (*janela).*caso.botao;
        // An unsaved digit, so that the commands that ask first do ask (and are cancelled).
        janela->Jogo().Executar(TPedido::NaCelula(2, 3));
        // Typing into whatever holds focus also checks that it is the grid, since the digit must
        // land on the board.
        QTest::keyClicks(QApplication::focusWidget(), "4");
        QTest::mouseClick(botao, Qt::LeftButton);
        QApplication::processEvents();
        // Gerar runs as long work when not cancelled, so each case waits for the game to be free.
        ASSERT_TRUE(EsperarLivre(*janela)) << botao->text().toStdString();
        // The offscreen platform does not give the window back its activation when a dialog
        // closes, as a window manager does; within the window the keyboard is the grid's.
        EXPECT_EQ(janela->focusWidget(), grelha()) << botao->text().toStdString();
        janela->activateWindow();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), grelha()) << botao->text().toStdString();
        // TabFocus keeps a click from taking the keyboard while Tab can still reach the button.
        EXPECT_EQ(botao->focusPolicy(), Qt::TabFocus) << "still reachable with Tab";
        janela->Jogo().Executar(TPedido::NaCelula(2, 3));
        QTest::keyClicks(QApplication::focusWidget(), "7");
        // With the solution shown the 7 is refused, so only that case expects (2,3) not to be 7.
        EXPECT_EQ(celula(2, 3).Value == 7, caso.escreve) << botao->text().toStdString();
        // Space on the board does not press the button again.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        // Space must not press Sair again; the window is still shown.
        EXPECT_TRUE(janela->isVisible());
    }
}

// A window resized below its minimum keeps every side-panel control inside the panel and above the
// information box.
TEST_F(Janela, ASmallWindowKeepsEverySidePanelControlInSight) {
    janela->resize(100, 100);
    QApplication::processEvents();
    // The smallest width is the 220-pixel side panel plus nine 28-pixel cells: 220 + 252 = 472.
    EXPECT_GE(janela->width(), 220 + 9 * 28);
    const QRect memo = janela->MemoInformacao->geometry();
    for (QWidget* controlo :
         janela->PanelLateral->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // The information box is checked on its own below, since the others must end above its
        // top.
        if (controlo == janela->MemoInformacao) continue;
        EXPECT_TRUE(janela->PanelLateral->rect().contains(controlo->geometry()))
            << controlo->objectName().toStdString();
        EXPECT_LT(controlo->geometry().bottom(), memo.top())
            << controlo->objectName().toStdString();
    }
    EXPECT_TRUE(janela->PanelLateral->rect().contains(memo));
    // And the grid still takes digits.
    janela->Jogo().Executar(TPedido::NaCelula(2, 3));
    texto("6");
    EXPECT_EQ(celula(2, 3).Value, 6);
}

// The title editor refuses characters once the text would no longer fit the cover's line, measured
// in width, not letters.
TEST_F(Configuracao, TheBatchTitleIsLimitedToWhatFitsTheCover) {
    dialogo.show();
    dialogo.EditTitulo->clear();
    dialogo.EditTitulo->setFocus();
    // A short title goes in whole; a long one stops where the cover's line would end.
    QTest::keyClicks(dialogo.EditTitulo, "Livro de Inverno");
    EXPECT_EQ(dialogo.EditTitulo->text(), "Livro de Inverno");
    dialogo.EditTitulo->clear();
    // 120 wide letters, far more than a cover line holds.
    const QString longo(120, QChar(u'W'));
    QTest::keyClicks(dialogo.EditTitulo, longo);
    const QString aceite = dialogo.EditTitulo->text();
    EXPECT_GT(aceite.size(), 10);
    EXPECT_LT(aceite.size(), longo.size());
    // The accepted text fits and one more 'W' would not, so the editor stops exactly at the last
    // letter that fits.
    EXPECT_TRUE(TituloCabeNaCapa(aceite));
    EXPECT_FALSE(TituloCabeNaCapa(aceite + u'W'));
    // Narrow letters fit more of them.
    dialogo.EditTitulo->clear();
    QTest::keyClicks(dialogo.EditTitulo, QString(120, QChar(u'i')));
    // Narrow letters take less width each, so more of them are accepted.
    EXPECT_GT(dialogo.EditTitulo->text().size(), aceite.size());
}

// The keyboard shortcuts open the same questions and dialogs as their buttons.
TEST_F(Janela, ShortcutsRunTheFlowsOfTheirButtons) {
    SOMADO_PRECISA_DO_DIALOGO_DO_QT();
    // With an unsaved digit, Ctrl+N asks exactly as "Gerar Puzzle" does.
    texto("5");
    TCaixaVista pergunta;
    // Cancelar answers the save question, so nothing is generated and the 5 stays at (1,1).
    ResponderAoProximoModal("Cancelar", &pergunta);
    QTest::keyClick(grelha(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(pergunta.Texto, "Há jogadas por gravar. Guardar antes de gerar um puzzle novo?");
    EXPECT_EQ(celula(1, 1).Value, 5);
    // Offscreen, a closed dialog does not hand the activation back as a window manager does.
    const auto reactivar = [this] {
        janela->activateWindow();
        QApplication::processEvents();
    };
    reactivar();

    const struct {
        Qt::Key tecla;
        const char* dialogo;
    } dialogos[] = {{Qt::Key_S, "SaveDialog1"}, {Qt::Key_E, "SaveDialogPdf"}};
    for (const auto& caso : dialogos) {
        TDialogoVisto visto;
        CancelarProximoDialogo(visto);
        QTest::keyClick(grelha(), caso.tecla, Qt::ControlModifier);
        EXPECT_EQ(visto.Nome, caso.dialogo);
        reactivar();
    }
    // Ctrl+O asks about the unsaved digit first; "Não" goes on to the open dialog.
    TDialogoVisto aberto;
    // Both timers are armed together; each keeps waiting for its own kind of window, so the
    // question is answered first and the file dialog next.
    ResponderAoProximoModal("Não");
    CancelarProximoDialogo(aberto);
    QTest::keyClick(grelha(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(aberto.Nome, "OpenDialog1");
    reactivar();

    QDialog* ajuda = nullptr;
    QTimer::singleShot(0, [&ajuda] {
        ajuda = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (ajuda) ajuda->accept();
    });
    // F1 opens the help dialog, which the timer accepts.
    QTest::keyClick(grelha(), Qt::Key_F1);
    EXPECT_EQ(ajuda, janela->FormAjuda);

    const std::pair<QPushButton*, const char*> dicas[] = {
        {janela->BitBtnGerar, "Ctrl+N"}, {janela->BitBtnGuardar, "Ctrl+S"},
        {janela->BitBtnAbrir, "Ctrl+O"}, {janela->BitBtnExportarPuzzle, "Ctrl+E"},
        {janela->BitBtnAjuda, "F1"},
    };
    // Each button's tooltip names its shortcut in the form "Atalho: Ctrl+N".
    for (const auto& [botao, atalho] : dicas)
        EXPECT_EQ(botao->toolTip(), QStringLiteral("Atalho: %1").arg(atalho));
}

// Ctrl+Z undoes the digit and selects its cell; Ctrl+Y and Ctrl+Shift+Z both redo.
TEST_F(Janela, UndoAndRedoFromTheKeyboard) {
    janela->Jogo().Executar(TPedido::NaCelula(2, 3));
    texto("5");
    QTest::keyClick(grelha(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(celula(2, 3).Value, 0);
    EXPECT_EQ(actual(), std::pair(2, 3)) << "undo selects the cell it changes";
    QTest::keyClick(grelha(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(celula(2, 3).Value, 5);
    QTest::keyClick(grelha(), Qt::Key_Z, Qt::ControlModifier);
    // Undo then redo with Ctrl+Shift+Z puts the 5 back.
    QTest::keyClick(grelha(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(celula(2, 3).Value, 5);
}

// A help event over a clue shows its sums' combinations; one over a white cell hides the tooltip.
TEST_F(Janela, HoveringAClueShowsTheCombinationsOfItsSums) {
    // The event carries the position both in viewport coordinates and on screen, as a real hover
    // would.
    QHelpEvent sobrePista(QEvent::ToolTip, centro(1, 2),
                          grelha()->viewport()->mapToGlobal(centro(1, 2)));
    QApplication::sendEvent(grelha()->viewport(), &sobrePista);
    EXPECT_TRUE(QToolTip::isVisible());
    // The across clue at (1,2) is 4 over two cells, listed with the single combination 1+3.
    EXPECT_EQ(QToolTip::text(), QString::fromUtf8("→ 4 em 2 casas: 1+3"));
    QHelpEvent sobreBranca(QEvent::ToolTip, centro(2, 3),
                           grelha()->viewport()->mapToGlobal(centro(2, 3)));
    QApplication::sendEvent(grelha()->viewport(), &sobreBranca);
    // The tooltip may hide after a delay, so the test waits up to 2 s.
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
}

// An error inside a command is reported by the command's own handler, so the window is
// afterwards as after any other failure: normal cursor, button enabled, no progress line.
TEST(JanelaComErro, AnErrorInACommandIsReportedAndTheWindowRecovers) {
    int chamadas = 0;
    // The first call makes the start-up puzzle; the second, from the Gerar click, throws.
    TFormMain janela([&chamadas](TTamanhoTabuleiro ATamanho, TNivelDificuldade ANivel,
                                 int64_t ALimite, TAleatorio& AAleatorio,
                                 const std::atomic<bool>& AParar) -> std::unique_ptr<TSomadoBoard> {
        if (++chamadas > 1) throw ESomadoError("gerador avariado");
        return SempreOFixo(ATamanho, ANivel, ALimite, AAleatorio, AParar);
    });
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    TCaixaVista caixa;
    // The empty legend rejects the error box after recording its text.
    ResponderAoProximoModal("", &caixa);
    QTest::mouseClick(janela.BitBtnGerar, Qt::LeftButton);
    ASSERT_TRUE(EsperarLivre(janela));
    // The box may open after the game is free again, so its text is awaited separately.
    EXPECT_TRUE(QTest::qWaitFor([&caixa] { return !caixa.Texto.isEmpty(); }, 5000));
    EXPECT_EQ(chamadas, 2);
    EXPECT_EQ(caixa.Texto, "gerador avariado");
    // No override cursor is left set after the failure.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(janela.BitBtnGerar->isEnabled());
    EXPECT_EQ(janela.MemoInformacao->toPlainText(),
              "Não foi possível gerar um puzzle com esta configuração.");
}

// Closing the window while a batch runs: the window stays until the workers have stopped
// inside their puzzles, writes nothing and says so, and then closes the usual way.
TEST(JanelaLote, ClosingDuringABatchStopsItAndThenCloses) {
    SOMADO_PRECISA_DO_DIALOGO_DO_QT();
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    // The generator lambda is built before the window exists, so it reaches the window through
    // this pointer, set just after construction.
    TFormMain* alvo = nullptr;
    // Atomic because the batch's puzzles are made on worker threads.
    std::atomic<int> chamadas{0};
    bool fechoRecusado = false;
    TFormMain janela([&](TTamanhoTabuleiro ATamanho, TNivelDificuldade ANivel, int64_t ALimite,
                         TAleatorio& AAleatorio, const std::atomic<bool>& AParar) {
        // Call 1 is the start-up puzzle; call 2 is the first puzzle of the batch.
        const int chamada = ++chamadas;
        if (chamada == 2) {
            // The user closes the window; the request arrives with the next events.
            QMetaObject::invokeMethod(
                alvo,
                [&] {
                    // close() returns false while the batch runs; the window must stay shown with
                    // Configurar and Gerar disabled.
                    fechoRecusado = !alvo->close();
                    EXPECT_TRUE(alvo->isVisible());
                    EXPECT_FALSE(alvo->BitBtnConfigurar->isEnabled());
                    EXPECT_FALSE(alvo->BitBtnGerar->isEnabled());
                },
                Qt::QueuedConnection);
        }
        // The batch's puzzles take until they are told to stop.
        while (chamada > 1 && !AParar.load())
            QThread::msleep(1);
        return SempreOFixo(ATamanho, ANivel, ALimite, AAleatorio, AParar);
    });
    alvo = &janela;
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    // The path handed to the next file dialog lies in the temporary folder, which the test later
    // expects to be empty.
    EscolherNoProximoDialogo(pasta.filePath("lote.pdf"));
    QTest::mouseClick(janela.BitBtnExportarLote, Qt::LeftButton);
    // The window's own loop goes on meanwhile: nothing waits inside the click.
    EXPECT_TRUE(QTest::qWaitFor([&janela] { return !janela.isVisible(); }, 60000));

    EXPECT_TRUE(fechoRecusado) << "refused while the batch ran";
    // One start-up call plus at most one attempt per worker thread.
    EXPECT_LE(chamadas, 1 + ThreadsDaMaquina()) << "one attempt per worker, then the stop";
    EXPECT_FALSE(janela.isVisible()) << "closed once the batch had stopped";
    EXPECT_EQ(janela.MemoInformacao->toPlainText(), "Exportação do lote interrompida.");
    EXPECT_TRUE(QDir(pasta.path()).isEmpty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(janela.BitBtnExportarLote->isEnabled());
    EXPECT_TRUE(janela.BitBtnConfigurar->isEnabled());
}

// Ctrl with a digit toggles that mark in the current cell, draws it, leaves the value and cursor
// alone, and can be undone.
TEST_F(Janela, CtrlDigitTogglesAMarkThatIsDrawnAndUndone) {
    janela->Jogo().Executar(TPedido::NaCelula(2, 1));
    const QImage antes = grelha()->grab().toImage();
    QTest::keyClick(grelha(), Qt::Key_3, Qt::ControlModifier);
    // Marks are a bit mask indexed by digit: mark 3 is bit 3, the value 8.
    EXPECT_EQ(janela->Jogo().Notas(2, 1), 1u << 3);
    EXPECT_EQ(celula(2, 1).Value, 0);
    EXPECT_EQ(actual(), std::pair(2, 1)) << "a mark does not move on";
    const QImage depois = grelha()->grab().toImage();
    const QRect caixa = grelha()->visualRect(grelha()->model()->index(2, 1));
    // Only the cell's own rectangle is compared between the two images.
    EXPECT_NE(antes.copy(caixa), depois.copy(caixa)) << "the mark shows in its cell";
    QTest::keyClick(grelha(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(janela->Jogo().Notas(2, 1), 0);
}

// The runs label lists the current cell's across and down runs; the clock label shows the time; no
// new label overlaps another control.
TEST_F(Janela, RunsAreaFollowsTheCurrentCellAndClockShowsInFreeRoom) {
    // (4,4) lies in an across run of 18 over 4 cells and a down run of 42 over 7.
    janela->Jogo().Executar(TPedido::NaCelula(4, 4));
    // The across run and, right under it, the down run, together above the size label: the
    // longer list is cut first, so the down run's single combination stays whole.
    const QString acima = janela->LabelRuns->text();
    EXPECT_TRUE(acima.startsWith(QStringLiteral("→ 18 em 4 casas:")));
    EXPECT_TRUE(acima.contains(QStringLiteral("↓ 42 em 7 casas:")));
    // Worked: 3+4+5+6+7+8+9 = 42, the one combination listed for the down run.
    EXPECT_TRUE(acima.contains(QStringLiteral("\n↓ 42 em 7 casas: 3+4+5+6+7+8+9")))
        << "the down run whole, on the line after the across run: " << acima.toStdString();
    EXPECT_LT(janela->LabelRuns->geometry().bottom(), janela->LabelTamanhoConfigurado->y())
        << "both above the size label";
    // What the area shows fits it; a list cut short ends in "…" and the tooltip has it whole.
    for (const QLabel* area : {janela->LabelRuns}) {
        // A box 100000 pixels tall lets boundingRect measure the full wrapped height of the text.
        const QRect caixa(0, 0, area->width(), 100000);
        EXPECT_LE(area->fontMetrics().boundingRect(caixa, Qt::TextWordWrap, area->text()).height(),
                  area->height());
    }
    const QLabel* area = janela->LabelRuns;
    EXPECT_TRUE(area->toolTip().startsWith(QStringLiteral("→ 18 em 4 casas:")));
    // When the label shows less than the tooltip, the label's text must end in "…" and the tooltip
    // be longer.
    if (!area->toolTip().startsWith(area->text())) {
        EXPECT_TRUE(area->text().contains(QStringLiteral("…")));
        EXPECT_GT(area->toolTip().size(), area->text().size());
    }
    // (1,3) is in the same across run as the clue at (1,2): 4 over two cells.
    janela->Jogo().Executar(TPedido::NaCelula(1, 3));
    EXPECT_TRUE(janela->LabelRuns->text().startsWith(QStringLiteral("→ 4 em 2 casas: 1+3")));
    EXPECT_TRUE(janela->LabelRelogio->text().startsWith(QStringLiteral("Tempo: ")));
    // Neither covers a button, the size label or the information box.
    for (QLabel* nova : {janela->LabelRuns, janela->LabelRelogio, janela->LabelPuzzle})
        for (QWidget* outro :
             janela->PanelLateral->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (outro != nova) {
                EXPECT_FALSE(nova->geometry().intersects(outro->geometry()))
                    << outro->objectName().toStdString();
            }
}

// The board in play's size and level, right under the size label, whatever the configured
// size; nothing for an empty board.
TEST_F(Janela, ThePuzzleInPlayIsNamedUnderTheSizeLabel) {
    const QLabel* tamanho = janela->LabelTamanhoConfigurado;
    const QLabel* puzzle = janela->LabelPuzzle;
    EXPECT_EQ(puzzle->text(), "Puzzle: 9x9, Fácil");
    EXPECT_TRUE(puzzle->isVisible());
    EXPECT_GT(puzzle->y(), tamanho->geometry().bottom());
    // At most 6 pixels below the size label's bottom.
    EXPECT_LE(puzzle->y(), tamanho->geometry().bottom() + 6) << "right under it";
    EXPECT_LT(puzzle->geometry().bottom(), janela->MemoInformacao->y());
    EXPECT_TRUE(janela->PanelLateral->rect().contains(puzzle->geometry()));

    // Applying 12 × 12 without a puzzle leaves no puzzle to name.
    janela->Jogo().AplicarTamanhoSemPuzzle(TTamanhoTabuleiro::tt12);
    QApplication::processEvents();
    EXPECT_EQ(puzzle->text(), QString());
}

// A click on the read-only information box hands the keyboard back to the grid.
TEST_F(Janela, ClickingTheInformationBoxLeavesTheKeyboardOnTheBoard) {
    janela->Jogo().Executar(TPedido::NaCelula(2, 3));
    QTest::mouseClick(janela->MemoInformacao->viewport(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(grelha()->hasFocus());
    QTest::keyClicks(QApplication::focusWidget(), "5");
    EXPECT_EQ(celula(2, 3).Value, 5);
}

// Right-clicking a white cell makes it current and opens a menu that toggles marks, clears them,
// undoes and turns conflict display off.
TEST_F(Janela, RightClickMenuTogglesMarksClearsThemAndSwitchesConflictsOff) {
    // Picks the item of that caption in the menu that is about to open, and notes the
    // captions it offered.
    QStringList vistos;
    const auto escolher = [&vistos](const QString& ALegenda) {
        // A 50 ms delay, not zero, since the menu must already be open when the lambda runs;
        // unlike the modal helpers it does not retry.
        QTimer::singleShot(50, [ALegenda, &vistos] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            vistos.clear();
            for (QAction* accao : menu->actions())
                if (!accao->isSeparator()) vistos << accao->text();
            for (QAction* accao : menu->actions())
                if (accao->text() == ALegenda) {
                    // The menu is closed before the action fires, so the command runs with no
                    // popup open.
                    menu->close();
                    accao->trigger();
                    return;
                }
            menu->close();
        });
    };
    // The context-menu event is sent synchronously, and the menu's own loop runs until the timer
    // closes it.
    const auto menuEm = [this](int r, int c) {
        QContextMenuEvent evento(QContextMenuEvent::Mouse, centro(r, c),
                                 grelha()->viewport()->mapToGlobal(centro(r, c)));
        QApplication::sendEvent(grelha()->viewport(), &evento);
    };
    escolher(QStringLiteral("Nota 4"));
    menuEm(2, 1);
    EXPECT_EQ(actual(), std::pair(2, 1)) << "the right-clicked white cell becomes current";
    // Mark 4 is bit 4, the value 16.
    EXPECT_EQ(janela->Jogo().Notas(2, 1), 1u << 4);
    for (const char* legenda :
         {"Nota 1", "Nota 9", "Desfazer", "Refazer", "Apagar notas desta casa",
          "Apagar todas as notas", "Mostrar conflitos"})
        EXPECT_TRUE(vistos.contains(QString::fromUtf8(legenda))) << legenda;
    // A cell's own clearing leaves the other cells' marks.
    escolher(QStringLiteral("Nota 6"));
    menuEm(3, 3);
    // Marks 6 at (3,3) and 4 at (2,1) exist now; clearing this cell must leave (2,1)'s mark.
    escolher(QStringLiteral("Apagar notas desta casa"));
    menuEm(3, 3);
    EXPECT_EQ(janela->Jogo().Notas(3, 3), 0);
    EXPECT_EQ(janela->Jogo().Notas(2, 1), 1u << 4);
    escolher(QStringLiteral("Apagar todas as notas"));
    menuEm(3, 3);
    EXPECT_EQ(janela->Jogo().Notas(2, 1), 0);
    // A single undo restores the marks that "Apagar todas as notas" removed.
    escolher(QStringLiteral("Desfazer"));
    menuEm(3, 3);
    EXPECT_EQ(janela->Jogo().Notas(2, 1), 1u << 4);
    // Conflicts are shown by default; the menu item turns them off.
    ASSERT_TRUE(janela->Jogo().MostrarConflitos());
    escolher(QStringLiteral("Mostrar conflitos"));
    menuEm(3, 3);
    EXPECT_FALSE(janela->Jogo().MostrarConflitos());
}

// Tab walks the board's white cells and the keyboard stays there: a Space after it presses
// no button. Ctrl+Tab leaves the board for the buttons, and a focused button shows it.
TEST_F(Janela, TabMovesTheCurrentCellAndCtrlTabLeavesTheBoard) {
    janela->activateWindow();
    grelha()->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(grelha()->hasFocus());
    // The fixed puzzle's first empty white cell is current when the window opens.
    ASSERT_EQ(actual(), std::pair(1, 1));
    // Tab moves over the clue at (1,2) to the next white cell and keeps the keyboard on the grid.
    tecla(Qt::Key_Tab);
    EXPECT_EQ(actual(), std::pair(1, 3)) << "over the clue (1, 2)";
    EXPECT_TRUE(grelha()->hasFocus());
    QTest::keyClick(grelha(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(actual(), std::pair(1, 1));
    tecla(Qt::Key_Tab);
    // Space after Tab is not a button press, so the information box still shows the start-up
    // message.
    QTest::keyClick(grelha(), Qt::Key_Space);
    EXPECT_TRUE(janela->MemoInformacao->toPlainText().startsWith("Puzzle gerado: 9x9, Fácil."))
        << "Space after Tab generates nothing";
    texto("4");
    EXPECT_EQ(celula(1, 3).Value, 4) << "the digit lands where Tab went";

    const QImage antes = janela->BitBtnGerar->grab().toImage();
    // Ctrl+Tab leaves the grid and must land on a push button.
    QTest::keyClick(grelha(), Qt::Key_Tab, Qt::ControlModifier);
    QWidget* foco = QApplication::focusWidget();
    ASSERT_NE(foco, grelha());
    auto* botao = qobject_cast<QPushButton*>(foco);
    ASSERT_NE(botao, nullptr) << (foco ? foco->objectName().toStdString() : "none");
    // The focus frame is drawn: the focused button does not look as it did unfocused.
    if (botao == janela->BitBtnGerar) {
        EXPECT_NE(botao->grab().toImage(), antes);
    }
    // The left edge pixel at half height lies on the focus frame, which must be dark (lightness
    // below 120).
    const QColor borda = botao->grab().toImage().pixelColor(0, botao->height() / 2);
    EXPECT_LT(borda.lightness(), 120) << "a dark frame on the light button";
    // Ctrl+Shift+Backtab sends the keyboard back the other way.
    QTest::keyClick(foco, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QApplication::processEvents();
}

// Every click selects its cell, including a quick second click that Qt delivers as a double click;
// a drag selects only where it started.
TEST_F(Janela, EveryClickSelectsItsCellAQuickSecondOneToo) {
    // The 5 fills (1,1) and the cursor moves to the next empty white cell, (1,3).
    texto("5"); // typing moves the current cell on
    ASSERT_EQ(actual(), std::pair(1, 3));
    QTest::mouseClick(grelha()->viewport(), Qt::LeftButton, {}, centro(2, 3));
    EXPECT_EQ(actual(), std::pair(2, 3));
    texto("1");
    ASSERT_EQ(actual(), std::pair(2, 4));
    // Right after typing, a quick second click arrives as a double click.
    QTest::mouseDClick(grelha()->viewport(), Qt::LeftButton, {}, centro(2, 3));
    EXPECT_EQ(actual(), std::pair(2, 3));
    // A drag from one cell to another selects nothing on its way.
    QTest::mousePress(grelha()->viewport(), Qt::LeftButton, {}, centro(3, 3));
    QTest::mouseMove(grelha()->viewport(), centro(3, 5));
    QTest::mouseRelease(grelha()->viewport(), Qt::LeftButton, {}, centro(3, 5));
    // Press at (3,3), release at (3,5): only the pressed cell becomes current.
    EXPECT_EQ(actual(), std::pair(3, 3));
}

// The menu of a black or clue cell has no mark items and does not move the cursor.
TEST_F(Janela, TheMenuOfABlackOrClueCellOffersNoMarksAndLeavesTheCurrentCell) {
    QStringList vistos;
    // operator[] on this map gives false for an entry that is not in the menu, as well as for a
    // disabled one.
    std::map<QString, bool> activos;
    for (const auto& [r, c] : {std::pair(1, 2), std::pair(0, 0)}) {
        // The cursor is set to (2,3) for each cell, so the check sees whether the menu moved it.
        ASSERT_TRUE(janela->Jogo().Executar(TPedido::NaCelula(2, 3)));
        QTimer::singleShot(50, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            vistos.clear();
            for (QAction* accao : menu->actions())
                if (!accao->isSeparator()) {
                    vistos << accao->text();
                    activos[accao->text()] = accao->isEnabled();
                }
            menu->close();
        });
        QContextMenuEvent evento(QContextMenuEvent::Mouse, centro(r, c),
                                 grelha()->viewport()->mapToGlobal(centro(r, c)));
        QApplication::sendEvent(grelha()->viewport(), &evento);
        // The right-clicked clue or black cell must not become current.
        EXPECT_EQ(actual(), std::pair(2, 3)) << r << "," << c;
        for (const QString& legenda : vistos)
            EXPECT_FALSE(legenda.startsWith("Nota")) << legenda.toStdString();
        EXPECT_FALSE(vistos.contains("Apagar notas desta casa"));
        EXPECT_TRUE(vistos.contains("Apagar todas as notas"));
        // Nothing was played, so neither undo nor redo can act.
        EXPECT_FALSE(activos["Desfazer"]);
        EXPECT_FALSE(activos["Refazer"]);
    }
}

namespace {

// The start-up puzzle at once, then every later one held until ASoltar is set (or the work is
// stopped): a new puzzle that stays on its way as long as a test needs.
TGeradorDePuzzles GeradorQueEsperaDepoisDoPrimeiro(std::atomic<bool>& ASoltar) {
    // The counter is shared so every copy of the returned lambda counts the same calls.
    auto chamadas = std::make_shared<std::atomic<int>>(0);
    return
        [&ASoltar, chamadas](TTamanhoTabuleiro ATamanho, TNivelDificuldade ANivel, int64_t ALimite,
                             TAleatorio& AAleatorio, const std::atomic<bool>& AParar) {
            // The first call passes at once; later calls wait until ASoltar or the stop flag is
            // set, polling each millisecond.
            if (++*chamadas > 1)
                while (!ASoltar.load() && !AParar.load())
                    QThread::msleep(1);
            return SempreOFixo(ATamanho, ANivel, ALimite, AAleatorio, AParar);
        };
}

} // namespace

// A new puzzle on its way: the commands it refuses are greyed out and their shortcuts do
// nothing, from the moment the click returns; everything comes back when it ends.
TEST(JanelaOcupada, RefusedCommandsAreDisabledForButtonsAndShortcuts) {
    std::atomic<bool> soltar{false};
    TFormMain janela(GeradorQueEsperaDepoisDoPrimeiro(soltar));
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    janela.StringGrid1->setFocus();
    // The click returns at once; generation goes on and the game reports AGerar.
    QTest::mouseClick(janela.BitBtnGerar, Qt::LeftButton);
    ASSERT_EQ(janela.Jogo().Ocupacao(), TOcupacao::AGerar);
    EXPECT_NE(QApplication::overrideCursor(), nullptr) << "the hourglass";
    // Only Guardar, Exportar Puzzle, Ajuda, Sobre and Sair stay enabled while a puzzle is made.
    const struct {
        QPushButton* botao;
        bool activo;
    } botoes[] = {{janela.BitBtnGerar, false},        {janela.BitBtnVerSolucao, false},
                  {janela.BitBtnVerificar, false},    {janela.BitBtnDica, false},
                  {janela.BitBtnLimpar, false},       {janela.BitBtnGuardar, true},
                  {janela.BitBtnAbrir, false},        {janela.BitBtnExportarPuzzle, true},
                  {janela.BitBtnExportarLote, false}, {janela.BitBtnConfigurar, false},
                  {janela.BitBtnAjuda, true},         {janela.BitBtnSobre, true},
                  {janela.BitBtnSair, true}};
    for (const auto& b : botoes)
        EXPECT_EQ(b.botao->isEnabled(), b.activo) << b.botao->text().toStdString();
    // Ctrl+O at once opens no dialog, and digits typed at once go nowhere.
    QTest::keyClick(janela.StringGrid1, Qt::Key_O, Qt::ControlModifier);
    QTest::keyClicks(janela.StringGrid1, "7");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(janela.Jogo().Board()->GetCell(1, 1).Value, 0);
    EXPECT_EQ(janela.MemoInformacao->toPlainText(),
              "A gerar puzzle 9x9...\nPode demorar alguns segundos — aguarde.");

    // Releasing the generator ends the work, after which every button comes back.
    soltar = true;
    ASSERT_TRUE(EsperarLivre(janela));
    EXPECT_TRUE(janela.MemoInformacao->toPlainText().startsWith("Puzzle gerado: 9x9, Fácil."));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    for (const auto& b : botoes)
        EXPECT_TRUE(b.botao->isEnabled()) << b.botao->text().toStdString();
}

// The buttons, the shortcuts and the grid's menu are built from the game's one command table,
// and each is enabled from the game's one answer, whatever the long work refuses.
TEST(JanelaOcupada, ButtonsShortcutsAndTheGridMenuComeFromTheOneCommandTable) {
    std::atomic<bool> soltar{false};
    TFormMain janela(GeradorQueEsperaDepoisDoPrimeiro(soltar));
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    std::set<QString> atalhos;
    // PortableText gives sequences like "Ctrl+N", the form the table's Atalhos strings are
    // compared in.
    for (const QShortcut* atalho : janela.findChildren<QShortcut*>())
        atalhos.insert(atalho->key().toString(QKeySequence::PortableText));
    for (const TDefinicaoComando& definicao : TabelaDeComandos()) {
        // lcBotao marks commands that have a button, found by its object name, with its legend and
        // top.
        if (definicao.Lugares & lcBotao) {
            auto* botao = janela.findChild<QPushButton*>(QString::fromLatin1(definicao.NomeBotao));
            ASSERT_NE(botao, nullptr) << definicao.NomeBotao;
            EXPECT_EQ(botao->text(), QString::fromUtf8(definicao.Legenda));
            EXPECT_EQ(botao->y(), definicao.TopoBotao) << definicao.NomeBotao;
        }
        // Commands with one entry per digit are skipped for shortcuts.
        if (definicao.Lugares & lcUmPorDigito) continue;
        for (const QString& atalho :
             QString::fromLatin1(definicao.Atalhos).split(QStringLiteral("; "), Qt::SkipEmptyParts))
            EXPECT_TRUE(atalhos.count(atalho)) << atalho.toStdString();
    }

    // The grid's menu about the current white cell, its entries noted with their state.
    const auto menuDaGrelha = [&janela] {
        std::map<QString, bool> entradas;
        QTimer::singleShot(50, [&entradas] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            for (QAction* accao : menu->actions())
                if (!accao->isSeparator()) entradas[accao->text()] = accao->isEnabled();
            menu->close();
        });
        const TCursor cursor = janela.Jogo().Cursor();
        const QPoint centro =
            janela.StringGrid1
                ->visualRect(janela.StringGrid1->model()->index(cursor.Row, cursor.Col))
                .center();
        QContextMenuEvent evento(QContextMenuEvent::Keyboard, centro,
                                 janela.StringGrid1->viewport()->mapToGlobal(centro));
        QApplication::sendEvent(janela.StringGrid1, &evento);
        return entradas;
    };
    const auto conferir = [&] {
        const std::map<QString, bool> entradas = menuDaGrelha();
        for (const TDefinicaoComando& definicao : TabelaDeComandos()) {
            if (!(definicao.Lugares & lcMenuGrelha)) continue;
            const bool porDigito = definicao.Lugares & lcUmPorDigito;
            // A per-digit entry is checked with digit 1, its legend's %1 replaced by 1.
            const TPedido pedido =
                porDigito ? TPedido::ComDigito(definicao.Comando, 1) : TPedido(definicao.Comando);
            const QString legenda = porDigito ? QString::fromUtf8(definicao.Legenda).arg(1)
                                              : QString::fromUtf8(definicao.Legenda);
            ASSERT_TRUE(entradas.count(legenda)) << legenda.toStdString();
            // The menu entry's state must match PodeExecutar for the same request.
            EXPECT_EQ(entradas.at(legenda), janela.Jogo().PodeExecutar(pedido))
                << legenda.toStdString();
        }
        for (const TDefinicaoComando& definicao : TabelaDeComandos()) {
            if (!(definicao.Lugares & lcBotao)) continue;
            EXPECT_EQ(janela.findChild<QPushButton*>(QString::fromLatin1(definicao.NomeBotao))
                          ->isEnabled(),
                      janela.Jogo().PodeExecutar(definicao.Comando))
                << definicao.NomeBotao;
        }
    };
    // Checked idle, during generation and after, so the enabled states follow the game's answer
    // each time.
    conferir();
    QTest::mouseClick(janela.BitBtnGerar, Qt::LeftButton);
    ASSERT_EQ(janela.Jogo().Ocupacao(), TOcupacao::AGerar);
    // During generation "Explicar um passo" is in the menu but disabled.
    EXPECT_FALSE(menuDaGrelha().at(QStringLiteral("Explicar um passo")));
    conferir();
    soltar = true;
    ASSERT_TRUE(EsperarLivre(janela));
    conferir();
}

// The aids from the keyboard of the real window: Ctrl+H says where to look, then explains a
// step on the board it highlights, Ctrl+M fills the marks, and the pause hides the board until it
// ends.
TEST_F(Janela, TheSolvingAidsFromTheKeyboard) {
    janela->activateWindow();
    grelha()->setFocus();
    QApplication::processEvents();
    const QImage antes = grelha()->grab().toImage();
    // The first press says where to look, the second gives the whole step.
    QTest::keyClick(grelha(), Qt::Key_H, Qt::ControlModifier);
    const QString pista = janela->MemoInformacao->toPlainText();
    EXPECT_TRUE(pista.startsWith(QStringLiteral("Olhe para "))) << pista.toStdString();
    EXPECT_FALSE(pista.contains(QStringLiteral("Logo"))) << pista.toStdString();
    QTest::keyClick(grelha(), Qt::Key_H, Qt::ControlModifier);
    const QString explicacao = janela->MemoInformacao->toPlainText();
    EXPECT_TRUE(explicacao.startsWith(QStringLiteral("Linha "))) << explicacao.toStdString();
    // Counts the 9 × 9 cells highlighted as the cell a step concludes.
    const auto celulasDoPasso = [this] {
        int n = 0;
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 9; ++c)
                n += janela->Jogo().DestaqueDe(r, c) == TDestaque::PassoCelula;
        return n;
    };
    EXPECT_EQ(celulasDoPasso(), 1) << "the cell the step concludes";
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            if (janela->Jogo().DestaqueDe(r, c) == TDestaque::PassoCelula) {
                // The concluded cell also becomes the current one.
                EXPECT_EQ(janela->Jogo().Cursor(), (TCursor{r, c})) << "and the current one";
            }
    EXPECT_NE(grelha()->grab().toImage(), antes) << "the step shows on the board";

    QTest::keyClick(grelha(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_NE(janela->Jogo().Notas(1, 1), 0) << "marks from the sums";
    // Filling marks changes the board, which clears the step's highlight.
    EXPECT_EQ(celulasDoPasso(), 0) << "a step shows only until the board changes";

    janela->Jogo().Executar(TPedido::NaCelula(1, 1));
    texto("9");
    // Pause hides the board and disables the commands that would show it.
    QTest::keyClick(grelha(), Qt::Key_Pause);
    ASSERT_TRUE(janela->Jogo().EmPausa());
    EXPECT_FALSE(janela->BitBtnDica->isEnabled()) << "what would show the board waits";
    const QRect casa = grelha()->visualRect(grelha()->model()->index(1, 1));
    // The cell is read 4 pixels in from each edge, leaving out its border and focus frame.
    const QImage escondido = grelha()->grab().toImage().copy(casa.adjusted(4, 4, -4, -4));
    bool tudoBranco = true;
    for (int y = 0; y < escondido.height(); ++y)
        for (int x = 0; x < escondido.width(); ++x)
            tudoBranco = tudoBranco && escondido.pixelColor(x, y).lightness() > 200;
    EXPECT_TRUE(tudoBranco) << "the digit is hidden while paused";
    // Ctrl+Shift+P also ends the pause, and the 9 typed before it is still there.
    QTest::keyClick(grelha(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(janela->Jogo().EmPausa());
    EXPECT_EQ(celula(1, 1).Value, 9);
}
