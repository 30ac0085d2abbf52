// The board through Qt's accessibility interfaces, as a screen reader's bridge reads it: every
// cell named from the game (tests/smoke/leitor.sh reads the real program through AT-SPI).
#include "game/LeituraDaCelula.h"
#include "game/PuzzleFixo.h"
#include "game/UnitSomadoJogo.h"
#include "ui/GrelhaTabuleiro.h"
#include "ui/UnitMain.h"

#include <QAccessible>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

#include "ApoioJanela.h"

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh main window on the fixed puzzle (SempreOFixo), shown, active and with the
// grid focused, so key clicks land on the board.
class Acessibilidade : public ::testing::Test {
protected:
    void SetUp() override {
        janela = std::make_unique<TFormMain>(SempreOFixo);
        janela->show();
        // An ASSERT in SetUp ends the test before its body, so nothing is read from a window that
        // never appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
        janela->activateWindow();
        grelha()->setFocus();
        QApplication::processEvents();
    }
    TGrelhaTabuleiro* grelha() { return janela->StringGrid1; }
    // Goes through the grid's table interface, as an AT-SPI bridge does; rows and columns start at
    // 0, and nullptr comes back when the grid has no accessible interface or no table interface.
    QAccessibleInterface* celula(int r, int c) {
        QAccessibleInterface* tabela = QAccessible::queryAccessibleInterface(grelha());
        return tabela && tabela->tableInterface() ? tabela->tableInterface()->cellAt(r, c)
                                                  : nullptr;
    }
    std::unique_ptr<TFormMain> janela;
};

} // namespace

TEST_F(Acessibilidade, EveryCellIsNamedAsTheGameReadsIt) {
    QAccessibleInterface* tabela = QAccessible::queryAccessibleInterface(grelha());
    ASSERT_NE(tabela, nullptr);
    EXPECT_EQ(tabela->text(QAccessible::Name), "Tabuleiro");
    ASSERT_NE(tabela->tableInterface(), nullptr);
    EXPECT_EQ(tabela->tableInterface()->rowCount(), 9);
    EXPECT_EQ(tabela->tableInterface()->columnCount(), 9);
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) {
            QAccessibleInterface* casa = celula(r, c);
            ASSERT_NE(casa, nullptr) << r << "," << c;
            // Expected texts come from the game's own functions (NomeDaCelula, DescricaoDaCelula),
            // so every cell is checked against what the game says, not a copied string.
            EXPECT_EQ(casa->text(QAccessible::Name), NomeDaCelula(janela->Jogo(), r, c));
            EXPECT_EQ(casa->text(QAccessible::Description),
                      DescricaoDaCelula(janela->Jogo(), r, c));
            EXPECT_FALSE(casa->text(QAccessible::Name).isEmpty()) << r << "," << c;
        }
    // Indices 5,2 are read as "Linha 6, coluna 3": the spoken name is 1-based.
    EXPECT_EQ(celula(5, 2)->text(QAccessible::Name),
              QString::fromUtf8("Linha 6, coluna 3: pista, → 30 em 4 casas, ↓ 17 em 2 casas"));
    EXPECT_EQ(
        QAccessible::queryAccessibleInterface(janela->MemoInformacao)->text(QAccessible::Name),
        QString::fromUtf8("Informação"));
}

// What the keys change is read at once: the digit typed, the mark set, and the information
// box's new text as the board's description.
TEST_F(Acessibilidade, TypedDigitsMarksAndNewInformationAreRead) {
    // Typing a digit moves the cursor, which the ASSERT_NE below relies on, so escrita is the cell
    // written and marcada the next one.
    const TCursor escrita = janela->Jogo().Cursor();
    QTest::keyClicks(grelha(), "9");
    EXPECT_EQ(celula(escrita.Row, escrita.Col)->text(QAccessible::Name),
              QStringLiteral("Linha %1, coluna %2: 9").arg(escrita.Row + 1).arg(escrita.Col + 1));
    const TCursor marcada = janela->Jogo().Cursor();
    ASSERT_NE(marcada, escrita);
    // Ctrl+3 on the empty next cell sets note 3 without writing a digit.
    QTest::keyClick(grelha(), Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(celula(marcada.Row, marcada.Col)->text(QAccessible::Name),
              QStringLiteral("Linha %1, coluna %2: vazia, notas 3")
                  .arg(marcada.Row + 1)
                  .arg(marcada.Col + 1));
    QTest::keyClick(grelha(), Qt::Key_H, Qt::ControlModifier, 0);
    QTest::keyClick(grelha(), Qt::Key_H, Qt::ControlModifier);
    const QString explicacao = janela->MemoInformacao->toPlainText();
    ASSERT_TRUE(explicacao.startsWith(QStringLiteral("Linha "))) << explicacao.toStdString();
    // The board's accessible description is checked to be the information box's new text, so a
    // reader hears the explanation without moving to the box.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(grelha())->text(QAccessible::Description),
              explicacao);
}
