// The window's menu bar against the one command table: every command in its menu, at its rank,
// with its caption and shortcut, and each entry enabled and checked as the game answers, in
// the states that change those answers.
#include "game/Comandos.h"
#include "game/PuzzleFixo.h"
#include "game/UnitSomadoJogo.h"
#include "ui/GrelhaTabuleiro.h"
#include "ui/UnitAjuda.h"
#include "ui/UnitMain.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QThread>
#include <QTimer>

#include "ApoioJanela.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <vector>

namespace {

// The first puzzle comes at once; the next ones wait until the test lets them go, so the
// window can be looked at while it makes one.
class TJanelaComGeradorParado {
public:
    TJanelaComGeradorParado()
        : Janela([this](TTamanhoTabuleiro, TNivelDificuldade ANivel, int64_t, TAleatorio&,
                        const std::atomic<bool>& AParar) {
              if (++FChamadas > 1)
                  while (!Soltar.load() && !AParar.load())
                      QThread::msleep(1);
              auto board = CriarPuzzleFixo();
              board->SetDifficulty(ANivel);
              return board;
          }) {}
    ~TJanelaComGeradorParado() { Soltar = true; }

    // Before the window, which makes its first puzzle as it is built.
    std::atomic<bool> Soltar{false};

private:
    std::atomic<int> FChamadas{0};

public:
    TFormMain Janela;
};

// An entry of the menu bar: its action and the menu it is in ("&Jogo", "J&ogada/Notas").
struct TEntradaVista {
    QAction* Accao = nullptr;
    QString Menu;
    int Posicao = 0;
};

// Every entry of the bar's menus by caption, separators and submenu titles left out.
std::map<QString, TEntradaVista> EntradasDaBarra(QMenuBar& ABarra) {
    std::map<QString, TEntradaVista> entradas;
    int posicao = 0;
    const auto percorrer = [&](auto& AEu, const QMenu& AMenu, const QString& ACaminho) -> void {
        for (QAction* accao : AMenu.actions()) {
            if (accao->isSeparator()) continue;
            if (accao->menu()) {
                AEu(AEu, *accao->menu(), ACaminho + u'/' + accao->text());
                continue;
            }
            EXPECT_FALSE(entradas.count(accao->text())) << "twice: " << accao->text().toStdString();
            entradas[accao->text()] = {accao, ACaminho, posicao++};
        }
    };
    for (QAction* titulo : ABarra.actions())
        if (titulo->menu()) percorrer(percorrer, *titulo->menu(), titulo->text());
    return entradas;
}

// The requests a row makes in the bar, with the caption of each.
std::vector<std::pair<TPedido, QString>> PedidosDe(const TDefinicaoComando& ADefinicao,
                                                   const TJogo& AJogo) {
    const QString legenda = QString::fromUtf8(ADefinicao.Legenda);
    if (ADefinicao.Lugares & lcUmPorDigito) {
        std::vector<std::pair<TPedido, QString>> pedidos;
        for (int32_t d = 1; d <= 9; ++d)
            pedidos.emplace_back(TPedido::ComDigito(ADefinicao.Comando, d), legenda.arg(d));
        return pedidos;
    }
    // The one caption that follows the state, as its button's does.
    if (ADefinicao.Comando == TComando::VerSolucao)
        return {{ADefinicao.Comando, AJogo.LegendaVerSolucao()}};
    return {{ADefinicao.Comando, legenda}};
}

// Each entry enabled and checked as the game answers now; the number of entries enabled.
int ConferirEstado(TFormMain& AJanela, const char* AQuando) {
    const std::map<QString, TEntradaVista> entradas = EntradasDaBarra(*AJanela.menuBar());
    int activas = 0;
    for (const TDefinicaoComando& definicao : TabelaDeComandos()) {
        if (definicao.NaBarra.Menu == TMenuJanela::Nenhum) continue;
        for (const auto& [pedido, legenda] : PedidosDe(definicao, AJanela.Jogo())) {
            const auto entrada = entradas.find(legenda);
            if (entrada == entradas.end()) {
                ADD_FAILURE() << AQuando << ": no entry " << legenda.toStdString();
                continue;
            }
            const QAction& accao = *entrada->second.Accao;
            EXPECT_EQ(accao.isEnabled(), AJanela.Jogo().PodeExecutar(pedido))
                << AQuando << ": " << legenda.toStdString();
            if (definicao.Lugares & lcInterruptor) {
                EXPECT_EQ(accao.isChecked(), AJanela.Jogo().Ligado(pedido))
                    << AQuando << ": " << legenda.toStdString();
            }
            activas += accao.isEnabled();
        }
    }
    return activas;
}

bool Activa(TFormMain& AJanela, const QString& ALegenda) {
    const auto entradas = EntradasDaBarra(*AJanela.menuBar());
    const auto entrada = entradas.find(ALegenda);
    return entrada != entradas.end() && entrada->second.Accao->isEnabled();
}

// A question that comes (unsaved moves before a new puzzle) is answered "Não".
void ResponderNaoSeHouverPergunta(int ATentativas = 20) {
    QTimer::singleShot(10, [ATentativas] {
        auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caixa) {
            if (ATentativas > 0) ResponderNaoSeHouverPergunta(ATentativas - 1);
            return;
        }
        for (QAbstractButton* botao : caixa->buttons())
            if (botao->text() == QStringLiteral("Não")) botao->click();
    });
}

QAction* Entrada(TFormMain& AJanela, const QString& ALegenda) {
    const auto entradas = EntradasDaBarra(*AJanela.menuBar());
    const auto entrada = entradas.find(ALegenda);
    return entrada == entradas.end() ? nullptr : entrada->second.Accao;
}

} // namespace

TEST(BarraDeMenus, EveryCommandIsInItsMenuAtItsRankWithItsShortcut) {
    TJanelaComGeradorParado janela;
    TFormMain& j = janela.Janela;
    j.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&j));

    QStringList titulos, esperados;
    for (QAction* titulo : j.menuBar()->actions())
        titulos << titulo->text();
    for (const TMenuJanela menu : CMenusDaJanela)
        esperados << QString::fromUtf8(TituloDoMenu(menu));
    EXPECT_EQ(titulos, esperados);
    EXPECT_EQ(esperados, QStringList({"&Jogo", "J&ogada", "&Ajuda"}));

    const std::map<QString, TEntradaVista> entradas = EntradasDaBarra(*j.menuBar());
    size_t esperadas = 0;
    // Per menu, the ranks of the rows in the order the entries stand.
    std::map<TMenuJanela, std::vector<std::pair<int, int>>> ordem;
    for (const TDefinicaoComando& definicao : TabelaDeComandos()) {
        // Every command with a caption is somewhere in the bar.
        if (!definicao.Legenda) continue;
        ASSERT_NE(definicao.NaBarra.Menu, TMenuJanela::Nenhum) << definicao.Legenda;
        QString menu = QString::fromUtf8(TituloDoMenu(definicao.NaBarra.Menu));
        if (definicao.Lugares & lcUmPorDigito)
            menu += u'/' + QString::fromUtf8(definicao.NaBarra.Submenu);
        const QStringList atalhos =
            QString::fromLatin1(definicao.Atalhos).split(QStringLiteral("; "), Qt::SkipEmptyParts);
        for (const auto& [pedido, legenda] : PedidosDe(definicao, j.Jogo())) {
            ++esperadas;
            const auto entrada = entradas.find(legenda);
            ASSERT_NE(entrada, entradas.end()) << legenda.toStdString();
            const QAction& accao = *entrada->second.Accao;
            EXPECT_EQ(entrada->second.Menu, menu) << legenda.toStdString();
            // The first shortcut is the one shown; the digit's own for an entry per digit.
            QString atalho = atalhos.isEmpty() ? QString() : atalhos.constFirst();
            if (definicao.Lugares & lcUmPorDigito) atalho = atalho.arg(pedido.Digito);
            EXPECT_EQ(accao.shortcut().toString(QKeySequence::PortableText), atalho)
                << legenda.toStdString();
            EXPECT_EQ(accao.isCheckable(), (definicao.Lugares & lcInterruptor) != 0)
                << legenda.toStdString();
            ordem[definicao.NaBarra.Menu].emplace_back(entrada->second.Posicao,
                                                       definicao.NaBarra.Ordem);
        }
    }
    EXPECT_EQ(entradas.size(), esperadas) << "no entry the table does not name";
    for (auto& [menu, ranks] : ordem) {
        std::sort(ranks.begin(), ranks.end());
        EXPECT_TRUE(std::is_sorted(ranks.begin(), ranks.end(), [](const auto& a, const auto& b) {
            return a.second < b.second;
        })) << TituloDoMenu(menu);
    }
    // The quit entry closes the menu "Jogo", as the custom has it.
    EXPECT_EQ(Entrada(j, "Sair"),
              j.menuBar()->actions().constFirst()->menu()->actions().constLast());
}

// The entries follow the game's answers through the states that change them: moves to undo
// and redo, marks on the current cell, the pause, the solution shown, and a new puzzle on its
// way; each refreshed by the one notification, with no menu opened.
TEST(BarraDeMenus, EntriesAreEnabledAndCheckedAsTheGameAnswers) {
    TJanelaComGeradorParado janela;
    TFormMain& j = janela.Janela;
    j.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&j));
    TGrelhaTabuleiro* grelha = j.StringGrid1;
    grelha->setFocus();

    ConferirEstado(j, "at start");
    EXPECT_FALSE(Activa(j, "Desfazer"));
    EXPECT_FALSE(Activa(j, "Apagar notas desta casa"));

    QTest::keyClick(grelha, Qt::Key_2, Qt::ControlModifier);
    ConferirEstado(j, "a mark on the current cell");
    EXPECT_TRUE(Entrada(j, "Nota 2")->isChecked());
    EXPECT_FALSE(Entrada(j, "Nota 3")->isChecked());
    EXPECT_TRUE(Activa(j, "Apagar notas desta casa"));
    EXPECT_TRUE(Activa(j, "Desfazer"));

    QTest::keyClicks(grelha, "5");
    ConferirEstado(j, "after a digit");
    Entrada(j, "Desfazer")->trigger();
    ConferirEstado(j, "after undoing from the menu");
    EXPECT_TRUE(Activa(j, "Refazer"));

    Entrada(j, "Pausa")->trigger();
    ASSERT_TRUE(j.Jogo().EmPausa());
    ConferirEstado(j, "paused");
    EXPECT_TRUE(Entrada(j, "Pausa")->isChecked());
    EXPECT_FALSE(Activa(j, "Dica"));
    Entrada(j, "Pausa")->trigger();
    EXPECT_FALSE(j.Jogo().EmPausa());

    Entrada(j, "Mostrar conflitos")->trigger();
    ConferirEstado(j, "conflicts switched");

    Entrada(j, "Ver Solução")->trigger();
    ASSERT_TRUE(j.Jogo().MostraSolucao());
    ConferirEstado(j, "the solution shown");
    EXPECT_NE(Entrada(j, "Esconder Solução"), nullptr);
    Entrada(j, "Esconder Solução")->trigger();

    ResponderNaoSeHouverPergunta();
    Entrada(j, "Gerar Puzzle")->trigger();
    ASSERT_EQ(j.Jogo().Ocupacao(), TOcupacao::AGerar);
    const int activasAGerar = ConferirEstado(j, "while a new puzzle is made");
    EXPECT_FALSE(Activa(j, "Gerar Puzzle"));
    EXPECT_FALSE(Activa(j, "Explicar um passo"));
    EXPECT_TRUE(Activa(j, "Sair"));
    janela.Soltar = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return j.Jogo().Ocupacao() == TOcupacao::Livre; }, 30000));
    EXPECT_GT(ConferirEstado(j, "the new puzzle in play"), activasAGerar);
    EXPECT_TRUE(Activa(j, "Gerar Puzzle"));
}

// While a book is made play goes on: only what would start other long work or change the
// settings waits, in the menus as on the buttons.
TEST(BarraDeMenus, WhileABookIsMadeTheEntriesFollowTheBusyRule) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows shows its own file dialog, which this test cannot answer";
#endif
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    TJanelaComGeradorParado janela;
    TFormMain& j = janela.Janela;
    j.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&j));
    EscolherNoProximoDialogo(pasta.filePath(QStringLiteral("livro.pdf")));
    Entrada(j, "Exportar Lote")->trigger();
    ASSERT_EQ(j.Jogo().Ocupacao(), TOcupacao::EmLote);
    ConferirEstado(j, "while a book is made");
    for (const char* espera : {"Gerar Puzzle", "Abrir", "Configurar", "Exportar Lote"})
        EXPECT_FALSE(Activa(j, espera)) << espera;
    for (const char* livre : {"Dica", "Verificar", "Explicar um passo", "Guardar", "Sair"})
        EXPECT_TRUE(Activa(j, livre)) << livre;
    QTest::keyClick(j.StringGrid1, Qt::Key_5, Qt::ControlModifier);
    ConferirEstado(j, "a mark while a book is made");
    janela.Soltar = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return j.Jogo().Ocupacao() == TOcupacao::Livre; }, 60000));
    ConferirEstado(j, "the book written");
    EXPECT_TRUE(Activa(j, "Exportar Lote"));
    EXPECT_TRUE(QFileInfo::exists(pasta.filePath(QStringLiteral("livro.pdf"))));
}

// The shortcuts shown in the menus are still the window's and the board's: the entry takes
// none for itself, which would leave both unable to run.
TEST(BarraDeMenus, ShortcutsShownInTheMenusStillRun) {
    TJanelaComGeradorParado janela;
    TFormMain& j = janela.Janela;
    j.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&j));
    j.activateWindow();
    TGrelhaTabuleiro* grelha = j.StringGrid1;
    grelha->setFocus();
    const TCursor cursor = j.Jogo().Cursor();
    QTest::keyClick(grelha, Qt::Key_4, Qt::ControlModifier);
    EXPECT_EQ(j.Jogo().Notas(cursor.Row, cursor.Col), 1u << 4) << "Ctrl+4 marks";
    QTest::keyClick(grelha, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(j.Jogo().Notas(cursor.Row, cursor.Col), 0u) << "Ctrl+Z undoes";
    QTest::keyClick(grelha, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(j.Jogo().Notas(cursor.Row, cursor.Col), 1u << 4) << "Ctrl+Y redoes";
    QTest::keyClick(grelha, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(j.Jogo().EmPausa()) << "Ctrl+Shift+P pauses";
    QTest::keyClick(grelha, Qt::Key_Pause);
    EXPECT_FALSE(j.Jogo().EmPausa()) << "Pause ends it";
}

// "Teclas e ajudas" opens the help at its page of keys; "Ajuda" at its rules.
TEST(BarraDeMenus, TheKeysEntryOpensTheHelpAtItsKeys) {
    TJanelaComGeradorParado janela;
    TFormMain& j = janela.Janela;
    j.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&j));
    for (const auto& [legenda, teclas] : std::vector<std::pair<QString, bool>>{
             {"Teclas e ajudas", true}, {"Ajuda", false}, {"Teclas e ajudas", true}}) {
        bool visto = false, teclasVisiveis = !teclas;
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(QTest::qWaitFor([&] { return j.FormAjuda->isVisible(); }, 5000));
            visto = true;
            teclasVisiveis = j.FormAjuda->RichEditTeclas->isVisible();
            j.FormAjuda->reject();
        });
        Entrada(j, legenda)->trigger();
        EXPECT_TRUE(visto) << legenda.toStdString();
        EXPECT_EQ(teclasVisiveis, teclas) << legenda.toStdString();
    }
}
