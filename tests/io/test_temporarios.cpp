// What a write killed between its temporary file and the rename left beside its target.
#include "ApoioFicheiros.h"
#include "io/GravacaoSegura.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

void Envelhecer(const QString& ACaminho, int ADias) {
    QFile ficheiro(ACaminho);
    ASSERT_TRUE(ficheiro.open(QIODevice::ReadWrite));
    ASSERT_TRUE(ficheiro.setFileTime(QDateTime::currentDateTime().addDays(-ADias),
                                     QFileDevice::FileModificationTime));
}

} // namespace

// A save clears its folder of this program's temporary files old enough to be no write under
// way; files that only look alike, and recent ones, stay.
TEST(ioTemporarios, ASaveRemovesTheStaleTemporaryFilesOfKilledWritesBesideIt) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows writes through Qt's own safe save, with temporary names of its own";
#endif
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const struct {
        const char* nome;
        int dias;
        bool fica;
    } casos[] = {
        {".somado-Ab12Cd", 2, false}, {".somado-Zz99zz", 0, true}, {".somado-Ab12Cde", 2, true},
        {"somado-Ab12Cd", 2, true},   {".somado-", 2, true},
    };
    for (const auto& caso : casos) {
        Escrever(pasta.filePath(caso.nome), "meio jogo");
        Envelhecer(pasta.filePath(caso.nome), caso.dias);
    }
    GravarFicheiroInteiro(pasta.filePath("jogo.smd"), "o jogo inteiro");
    for (const auto& caso : casos)
        EXPECT_EQ(QFileInfo::exists(pasta.filePath(caso.nome)), caso.fica) << caso.nome;
    EXPECT_EQ(ConteudoOuNaoAbre(pasta.filePath("jogo.smd")), "o jogo inteiro");
}
