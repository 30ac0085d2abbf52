// "Imprimir" in the window: Ctrl+P and the grid's menu open the preview with its three choices,
// the preview shows the solution page only when it is chosen, and leaving changes nothing.
#include "game/Comandos.h"
#include "game/UnitSomadoJogo.h"
#include "ui/GrelhaTabuleiro.h"
#include "ui/UnitImpressao.h"
#include "ui/UnitMain.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "ApoioJanela.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iostream>

#ifndef _WIN32
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace {

// What the print window showed before it was left with "Cancelar".
struct TVisto {
    bool Aberto = false;
    QString Titulo;
    QStringList Escolhas;
    std::vector<int> Paginas;
};

// Looks at the print window that is about to open, tries each choice, then cancels it.
void OlharECancelar(TVisto& AVisto) {
    QTimer::singleShot(20, [&AVisto] {
        auto* dialogo = dynamic_cast<TFormImpressao*>(QApplication::activeModalWidget());
        if (!dialogo) {
            OlharECancelar(AVisto);
            return;
        }
        AVisto.Aberto = true;
        AVisto.Titulo = dialogo->windowTitle();
        for (int i = 0; i < dialogo->ComboBoxConteudo->count(); ++i) {
            AVisto.Escolhas << dialogo->ComboBoxConteudo->itemText(i);
            dialogo->ComboBoxConteudo->setCurrentIndex(i);
            AVisto.Paginas.push_back(dialogo->PreviewImpressao->pageCount());
        }
        dialogo->BitBtnCancelar->click();
    });
}

class JanelaImprimir : public ::testing::Test {
protected:
    void SetUp() override {
        janela = std::make_unique<TFormMain>(SempreOFixo);
        janela->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
        janela->StringGrid1->setFocus();
        janela->Jogo().Executar(TPedido::NaCelula(1, 1));
        EscreverCaracter(janela->Jogo(), u'9');
        QApplication::processEvents();
    }
    std::unique_ptr<TFormMain> janela;
};

} // namespace

TEST_F(JanelaImprimir, CtrlPShowsThePreviewOfEachChoiceAndCancelChangesNothing) {
    const QString informacao = janela->MemoInformacao->toPlainText();
    TVisto visto;
    OlharECancelar(visto);
    QTest::keyClick(janela->StringGrid1, Qt::Key_P, Qt::ControlModifier);
    ASSERT_TRUE(visto.Aberto);
    EXPECT_EQ(visto.Titulo, "Imprimir — SOMADO");
    EXPECT_EQ(visto.Escolhas,
              (QStringList{"O puzzle como está", "Uma cópia em branco (só as pistas)",
                           "O puzzle e a página da solução"}));
    EXPECT_EQ(visto.Paginas, (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(janela->MemoInformacao->toPlainText(), informacao);
    EXPECT_EQ(janela->Jogo().Board()->GetCell(1, 1).Value, 9);
    EXPECT_TRUE(janela->Jogo().HaJogadasPorGravar());
}

TEST_F(JanelaImprimir, TheGridsMenuOffersIt) {
    QString atalho;
    bool activa = false;
    QTimer::singleShot(50, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* accao : menu->actions())
            if (accao->text() == QStringLiteral("Imprimir…")) {
                atalho = accao->shortcut().toString();
                activa = accao->isEnabled();
                menu->close();
                TVisto* visto = new TVisto;
                OlharECancelar(*visto);
                accao->trigger();
                EXPECT_TRUE(visto->Aberto);
                delete visto;
                return;
            }
        menu->close();
    });
    const QPoint onde = janela->StringGrid1->viewport()->rect().center();
    QContextMenuEvent evento(QContextMenuEvent::Mouse, onde,
                             janela->StringGrid1->viewport()->mapToGlobal(onde));
    QApplication::sendEvent(janela->StringGrid1->viewport(), &evento);
    EXPECT_EQ(atalho, "Ctrl+P");
    EXPECT_TRUE(activa);
}

#ifndef _WIN32
namespace {

// What Qt's "print to file" leaves at a name, printed with the print window's own routine.
class ImprimirEmFicheiro : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(FPasta.isValid()); }
    QString Caminho(const char* ANome) const { return FPasta.filePath(ANome); }
    // The error's message, or empty when the pages went through.
    QString Imprimir(const QString& ADestino, int32_t* APaginas = nullptr) {
        QPrinter papel(QPrinter::HighResolution);
        papel.setOutputFormat(QPrinter::PdfFormat);
        papel.setOutputFileName(ADestino);
        try {
            const int32_t paginas =
                ImprimirNoPapel(papel, *CriarPuzzleFixo(), TConteudoImpressao::ComSolucao);
            if (APaginas) *APaginas = paginas;
        } catch (const ESomadoError& e) {
            return QString::fromUtf8(e.what());
        }
        EXPECT_EQ(papel.outputFileName(), ADestino) << "the window names the file it printed to";
        return {};
    }
    QByteArray Conteudo(const QString& ACaminho) const {
        QFile f(ACaminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<não abre>");
    }
    QStringList Nomes() const {
        return QDir(FPasta.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
    QTemporaryDir FPasta;
};

} // namespace

// A file is printed as a save writes: whole, in a new file or over an old one.
TEST_F(ImprimirEmFicheiro, ThePagesArriveWhole) {
    int32_t paginas = 0;
    EXPECT_EQ(Imprimir(Caminho("novo.pdf"), &paginas), QString());
    EXPECT_EQ(paginas, 2);
    EXPECT_TRUE(Conteudo(Caminho("novo.pdf")).startsWith("%PDF"));
    EXPECT_TRUE(Conteudo(Caminho("novo.pdf")).trimmed().endsWith("%%EOF"));
    EXPECT_EQ(Nomes(), QStringList{"novo.pdf"}) << "no temporary file stays behind";
}

// Onto a FIFO (with a reader there, so nothing waits) nothing is written, and the print says so.
TEST_F(ImprimirEmFicheiro, AFifoIsRefused) {
    const QString canal = Caminho("canal.pdf");
    ASSERT_EQ(::mkfifo(QFile::encodeName(canal).constData(), 0666), 0);
    const int leitor = ::open(QFile::encodeName(canal).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(leitor, 0);
    EXPECT_EQ(Imprimir(canal), "Não foi possível gravar o ficheiro \"canal.pdf\": não é um "
                               "ficheiro normal (pode ser um dispositivo ou um canal)");
    char byte = 0;
    EXPECT_LE(::read(leitor, &byte, 1), 0) << "bytes went into the FIFO";
    ::close(leitor);
}

// A file that cannot be written whole (here a file size limit, as a full disk) leaves the old
// one byte for byte, and the print says it failed.
TEST_F(ImprimirEmFicheiro, ARefusedWriteLeavesTheOldFile) {
    const QString antigo = Caminho("antigo.pdf");
    const QByteArray bytes = QByteArray("%PDF-1.4 o que lá estava\n").repeated(40);
    {
        QFile f(antigo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    struct rlimit antes {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &antes), 0);
    const auto sinalAntes = ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limite = antes;
    limite.rlim_cur = 2048;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limite), 0);
    const QString erro = Imprimir(antigo);
    ::setrlimit(RLIMIT_FSIZE, &antes);
    ::signal(SIGXFSZ, sinalAntes);
    EXPECT_FALSE(erro.isEmpty()) << "a print that did not fit reported as printed";
    EXPECT_EQ(Conteudo(antigo), bytes);
    EXPECT_EQ(Nomes(), QStringList{"antigo.pdf"}) << "no temporary file stays behind";
}
#endif

#ifdef __linux__
namespace {

// The inner run of AHungPrintServerIsToldInsteadOfFreezingTheWindow, in a process of its own
// whose CUPS_SERVER is a socket that never answers: what asking for the printers gave.
TEST(ImpressaoSemResposta, DISABLED_PerguntarAoSistema) {
    QString erro;
    const QStringList impressoras = ImpressorasDoSistema(erro);
    std::cout << "IMPRESSORAS=" << impressoras.size() << "\nERRO=" << erro.toStdString()
              << std::endl;
}

} // namespace

// A print server that takes the connection and never answers must not freeze the window (nor
// keep it from ending): the printers are asked for off the window's thread, and after a short
// while the player is told the print system does not answer.
TEST(ImpressaoSemResposta, AHungPrintServerIsToldInsteadOfFreezingTheWindow) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QByteArray tomada = QFile::encodeName(pasta.filePath("cups.sock"));
    const int servidor = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(servidor, 0);
    sockaddr_un endereco{};
    endereco.sun_family = AF_UNIX;
    ASSERT_LT(static_cast<size_t>(tomada.size()), sizeof(endereco.sun_path));
    std::memcpy(endereco.sun_path, tomada.constData(), static_cast<size_t>(tomada.size()));
    ASSERT_EQ(::bind(servidor, reinterpret_cast<sockaddr*>(&endereco), sizeof(endereco)), 0);
    // Connections wait in the queue, never taken, never answered.
    ASSERT_EQ(::listen(servidor, 16), 0);

    QProcess filho;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("CUPS_SERVER", QString::fromLocal8Bit(tomada));
    filho.setProcessEnvironment(ambiente);
    filho.setProcessChannelMode(QProcess::MergedChannels);
    filho.start(QFileInfo("/proc/self/exe").symLinkTarget(),
                {"--gtest_also_run_disabled_tests",
                 "--gtest_filter=ImpressaoSemResposta.DISABLED_PerguntarAoSistema"});
    const bool acabou = filho.waitForFinished(60000);
    if (!acabou) filho.kill();
    ::close(servidor);
    const QString saida = QString::fromUtf8(filho.readAll());
    ASSERT_TRUE(acabou) << "asking for the printers froze the window";
    EXPECT_TRUE(saida.contains("\nERRO=" + MensagemSistemaDeImpressaoParado() + "\n"))
        << saida.toStdString();
    EXPECT_TRUE(saida.contains("IMPRESSORAS=0\n")) << saida.toStdString();
}
#endif
