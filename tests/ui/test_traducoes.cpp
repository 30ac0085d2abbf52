// Qt's own texts in one Portuguese: the Brazilian catalogue answers only where Portugal says the
// same, and never in place of the European one.
#include "ui/Arranque.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

TEST(Traducoes, TellsBrazilianTextsFromTheOnesPortugalShares) {
    struct Caso {
        const char* traducao;
        bool serve;
    };
    const Caso casos[] = {
        // Words Portugal says otherwise, with the shortcut's mark inside them too.
        {"Arquivo de &saída:", false},
        {"Imprimir para arquivo (PDF)", false},
        {"&Salvar", false},
        {"Salvar tudo", false},
        {"Excluir", false},
        {"Recor&tar", false},
        {"Restaurar padrões", false},
        {"Visualizar impressão", false},
        {"Tons de cinza", false},
        {"Nome do usuário", false},
        {"Copiar localização do &link", false},
        {"Modo de exibição em lista", false},
        {"Configurações de saída", false},
        // Brazilian spelling and the gerund.
        {"Documento eletrônico", false},
        {"Imprimindo a página %1", false},
        {"Carregando…", false},
        // The same in both.
        {"Páginas ímpares", true},
        {"De baixo para cima, da esquerda para a direita", true},
        {"Da&s:", true},
        {"Ficheiro de saída", true},
        {"Guardar", true},
        {"Pré-visualizar", true},
        {"Bem-vindo", true},
        {"Quando o comando terminar", true},
        {"Os valores têm de ser números", true},
        {"Fundo da página", true},
        {"Dígitos", true},
        {"", true},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(ServeEmPortugal(QString::fromUtf8(caso.traducao)), caso.serve) << caso.traducao;
}

TEST(Traducoes, QtsOwnDialogsSpeakEuropeanPortuguese) {
    // The windows under test started as the program does, with Qt's translations loaded.
    const QString pasta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFile::exists(pasta + QStringLiteral("/qtbase_pt_BR.qm")) ||
        !QFile::exists(pasta + QStringLiteral("/qt_pt_PT.qm")))
        GTEST_SKIP() << "Sem as traduções do Qt em " << pasta.toStdString();
    const auto traduzir = [](const char* AContexto, const char* ATexto) {
        return QCoreApplication::translate(AContexto, ATexto);
    };
    // Only the Brazilian catalogue has these, in words Portugal does not use: English stays.
    EXPECT_EQ(traduzir("QPrintWidget", "Output &file:"), QStringLiteral("Output &file:"));
    EXPECT_EQ(traduzir("QPrintDialog", "Print to File (PDF)"),
              QStringLiteral("Print to File (PDF)"));
    EXPECT_EQ(traduzir("QPlatformTheme", "Save"), QStringLiteral("Save"));
    // Only the Brazilian catalogue has it, and Portugal says the same.
    EXPECT_EQ(traduzir("QPrintDialog", "Odd Pages"), QStringLiteral("Páginas ímpares"));
    // Both have it: the European one answers.
    EXPECT_EQ(
        traduzir("QPrintDialog", "File %1 is not writable.\nPlease choose a different file name."),
        QStringLiteral("Não é possível escrever no ficheiro %1.\nPor favor escolha um nome "
                       "diferente."));
    // No answer anywhere says "arquivo".
    for (const auto& [contexto, texto] :
         {std::pair{"QFileDialog", "File &name:"}, std::pair{"QFileDialog", "Files of type:"},
          std::pair{"QFileDialog", "All Files (*)"}, std::pair{"QPrintDialog", "Local file"},
          std::pair{"QPrintDialog", "Write PDF file"}})
        EXPECT_FALSE(traduzir(contexto, texto)
                         .contains(QRegularExpression(QStringLiteral("arquivo"),
                                                      QRegularExpression::CaseInsensitiveOption)))
            << contexto << " " << texto;
}
