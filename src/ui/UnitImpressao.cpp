/*
 * Runs the print window. A combo box picks one of three contents, and each change of choice makes
 * the preview widget ask DesenharPrevisao to draw again on its own printer. Imprimir makes the
 * checks in a fixed order: the system must list printers in time, the player must accept the
 * system dialog, and the printer must be ready. It then notes the last job number, prints through
 * ImprimirNoPapel, and checks both the printer's state and the fate of the job the system reports.
 * Every failure passes through Falhar, which rejects the dialog. Executar returns FResultado,
 * which holds the outcome, the pages and the destination.
 */
#include "ui/UnitImpressao.h"

#include "io/GravacaoSegura.h"
#include "ui/SistemaDeImpressao.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryFile>
#include <QVBoxLayout>

#include <array>

namespace {

// The position of each entry is its index in the combo box, so Conteudo maps the current index
// back through this array.
constexpr std::array<TConteudoImpressao, 3> CConteudos{
    TConteudoImpressao::ComoEsta, TConteudoImpressao::EmBranco, TConteudoImpressao::ComSolucao};

} // namespace

// Returns the page count ImprimirPuzzle reports. Output to a PDF file is drawn first into a
// temporary file and only then copied to the chosen name.
int32_t ImprimirNoPapel(QPrinter& APapel, const TSomadoBoard& ABoard,
                        TConteudoImpressao AConteudo) {
    const QString destino = APapel.outputFileName();
    // Drawing goes straight to the printer when the output is the native printer, or when no file
    // name is set.
    if (APapel.outputFormat() != QPrinter::PdfFormat || destino.isEmpty())
        return ImprimirPuzzle(APapel, ABoard, AConteudo);
    // Qt's own PDF writer opens the name and writes as it goes: onto a FIFO it waits for a
    // reader, and on a full disk it leaves half a PDF where the old one was.
    VerificarDestino(destino);
    // QTemporaryFile replaces the XXXXXX with unique characters and removes the file when the
    // object is destroyed at the end of this function.
    QTemporaryFile temporario(QDir::tempPath() + QStringLiteral("/somado-impressao-XXXXXX.pdf"));
    if (!temporario.open())
        throw ESomadoError(
            QStringLiteral(
                "Não foi possível imprimir para o ficheiro \"%1\": não foi possível criar "
                "um ficheiro temporário.")
                .arg(NomeSemPasta(destino))
                .toStdString());
    // The file is closed so that Qt's PDF writer can open it by name; the object still owns it and
    // removes it later.
    temporario.close();
    APapel.setOutputFileName(temporario.fileName());
    // The guard restores the name the player chose on every exit, including a throw, so Destino
    // still reports the player's file rather than the temporary one.
    const auto repor = qScopeGuard([&] { APapel.setOutputFileName(destino); });
    const int32_t paginas = ImprimirPuzzle(APapel, ABoard, AConteudo);
    QFile pdf(temporario.fileName());
    QByteArray bytes;
    // The whole PDF is read into memory so that it can be checked before anything is written to
    // the destination.
    if (pdf.open(QIODevice::ReadOnly)) bytes = pdf.readAll();
    // Qt's PDF writer does not say when the disk refused its bytes: a PDF cut short lacks
    // its last line.
    if (pdf.error() != QFileDevice::NoError || !bytes.trimmed().endsWith("%%EOF"))
        throw ESomadoError(
            QStringLiteral("Não foi possível imprimir para o ficheiro \"%1\": as páginas não "
                           "puderam ser preparadas (o disco pode estar cheio).")
                .arg(NomeSemPasta(destino))
                .toStdString());
    // The destination is written only after the temporary PDF has passed the end-of-file check.
    GravarFicheiroInteiro(destino, bytes);
    return paginas;
}

QString MensagemSemImpressoras() {
    return QStringLiteral("Não há nenhuma impressora instalada neste computador. Instale uma, ou "
                          "use \"Exportar Puzzle\" para guardar o puzzle num PDF.");
}

// The final return covers values outside the three enumerators.
QString TFormImpressao::NomeDoConteudo(TConteudoImpressao AConteudo) {
    switch (AConteudo) {
    case TConteudoImpressao::ComoEsta:
        return QStringLiteral("O puzzle como está");
    case TConteudoImpressao::EmBranco:
        return QStringLiteral("Uma cópia em branco (só as pistas)");
    case TConteudoImpressao::ComSolucao:
        return QStringLiteral("O puzzle e a página da solução");
    }
    return {};
}

TFormImpressao::TFormImpressao(const TSomadoBoard& ABoard, QWidget* AParent)
    : QDialog(AParent), FBoard(ABoard), FPapel(QPrinter::HighResolution) {
    setObjectName(QStringLiteral("FormImpressao"));
    setWindowTitle(QStringLiteral("Imprimir — SOMADO"));
    FPapel.setDocName(QStringLiteral("SOMADO"));

    auto* escolha = new QLabel(QStringLiteral("&Imprimir:"), this);
    ComboBoxConteudo = new QComboBox(this);
    ComboBoxConteudo->setObjectName(QStringLiteral("ComboBoxConteudo"));
    for (const TConteudoImpressao conteudo : CConteudos)
        ComboBoxConteudo->addItem(NomeDoConteudo(conteudo));
    escolha->setBuddy(ComboBoxConteudo);

    PreviewImpressao = new QPrintPreviewWidget(&FPapel, this);
    PreviewImpressao->setObjectName(QStringLiteral("PreviewImpressao"));
    PreviewImpressao->setViewMode(QPrintPreviewWidget::AllPagesView);
    PreviewImpressao->setZoomMode(QPrintPreviewWidget::FitInView);
    connect(PreviewImpressao, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* APapel) { DesenharPrevisao(APapel); });
    // updatePreview makes the widget emit paintRequested again, so the preview follows the choice.
    connect(ComboBoxConteudo, &QComboBox::currentIndexChanged, PreviewImpressao,
            &QPrintPreviewWidget::updatePreview);

    BitBtnImprimir = new QPushButton(QStringLiteral("Imprimir…"), this);
    BitBtnImprimir->setObjectName(QStringLiteral("BitBtnImprimir"));
    BitBtnImprimir->setDefault(true);
    BitBtnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    BitBtnCancelar->setObjectName(QStringLiteral("BitBtnCancelar"));
    connect(BitBtnImprimir, &QPushButton::clicked, this, [this] { Imprimir(); });
    connect(BitBtnCancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto* topo = new QHBoxLayout;
    topo->addWidget(escolha);
    topo->addWidget(ComboBoxConteudo, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BitBtnImprimir);
    botoes->addWidget(BitBtnCancelar);
    auto* coluna = new QVBoxLayout(this);
    coluna->addLayout(topo);
    coluna->addWidget(PreviewImpressao, 1);
    coluna->addLayout(botoes);
    resize(760, 680);
    // The keyboard starts on the choice, so the arrows pick what to print.
    ComboBoxConteudo->setFocus();
}

// Index -1 (no current entry) or any index out of range falls back to ComoEsta.
TConteudoImpressao TFormImpressao::Conteudo() const {
    const int i = ComboBoxConteudo->currentIndex();
    return i >= 0 && i < static_cast<int>(CConteudos.size()) ? CConteudos[static_cast<size_t>(i)]
                                                             : TConteudoImpressao::ComoEsta;
}

void TFormImpressao::DesenharPrevisao(QPrinter* APapel) {
    // A preview that cannot be drawn stays blank; printing reports the reason.
    try {
        ImprimirPuzzle(*APapel, FBoard, Conteudo());
    } catch (const ESomadoError&) {}
}

TResultadoImpressao TFormImpressao::Executar() {
    // FResultado is cleared first, so a window closed without printing never returns an earlier
    // run's outcome.
    FResultado = {};
    exec();
    return FResultado;
}

QString TFormImpressao::Destino() const {
    // Output to a file is reported by its file name, and anything else by the printer's name.
    if (FPapel.outputFormat() == QPrinter::PdfFormat && !FPapel.outputFileName().isEmpty())
        return FPapel.outputFileName();
    return FPapel.printerName();
}

QString TFormImpressao::ImpressoraNaoPronta() const {
    // Printing to a file needs no printer.
    if (FPapel.outputFormat() != QPrinter::NativeFormat) return {};
    const QPrinterInfo impressora(FPapel);
    // A null printer info means the printer could not be found under that name.
    if (impressora.isNull())
        return QStringLiteral("A impressora \"%1\" não foi encontrada.").arg(FPapel.printerName());
    if (impressora.state() == QPrinter::Error)
        return QStringLiteral("A impressora \"%1\" não está pronta: está desligada, parada, sem "
                              "papel ou com um erro. Verifique-a e tente outra vez.")
            .arg(FPapel.printerName());
    return {};
}

void TFormImpressao::Falhar(const QString& AErro) {
    FResultado.Estado = TEstadoImpressao::Falhou;
    FResultado.Erro = AErro + QStringLiteral(" Nada do que tinha no tabuleiro se perdeu.");
    reject();
}

// Each call starts from a cleared result and keeps only the content chosen. A cancelled system
// dialog leaves the window open with that result.
void TFormImpressao::Imprimir() {
    FResultado = {};
    FResultado.Conteudo = Conteudo();
    QString semResposta;
    const QStringList impressoras = ImpressorasDoSistema(semResposta);
    // When the system did not answer in time, the failure is reported and no print dialog is
    // opened.
    if (!semResposta.isEmpty()) return Falhar(semResposta);
    if (impressoras.isEmpty()) return Falhar(MensagemSemImpressoras());
    QPrintDialog dialogo(&FPapel, this);
    dialogo.setObjectName(QStringLiteral("PrintDialog"));
    dialogo.setWindowTitle(QStringLiteral("Imprimir"));
    // The pages are one or two, drawn whole: there is no range or selection to pick.
    dialogo.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialogo.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialogo.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    // Cancelled: back to the preview, nothing printed.
    if (dialogo.exec() != QDialog::Accepted) return;
    // The range is reset after the dialog, so all pages print whatever range the printer held
    // before.
    FPapel.setPrintRange(QPrinter::AllPages);
    if (const QString razao = ImpressoraNaoPronta(); !razao.isEmpty()) return Falhar(razao);
    // A job the print system fails a moment later (cancelled, aborted, stopped) is told
    // instead of "impresso": the jobs before this one are told apart by their numbers.
    const bool naImpressora = FPapel.outputFormat() == QPrinter::NativeFormat;
    // The job number is read before sending, so that FalhaDoTrabalho watches the first job after
    // it. The value -1 (file output, or no answer) makes FalhaDoTrabalho return empty at once.
    const int antes = naImpressora ? UltimoTrabalho(FPapel.printerName()) : -1;
    try {
        // An ESomadoError, from drawing or from writing the file, becomes the failure message.
        FResultado.Paginas = ImprimirNoPapel(FPapel, FBoard, FResultado.Conteudo);
    } catch (const ESomadoError& e) {
        return Falhar(QString::fromUtf8(e.what()));
    }
    if (FPapel.printerState() == QPrinter::Error || FPapel.printerState() == QPrinter::Aborted)
        return Falhar(QStringLiteral("A impressora \"%1\" comunicou um erro: o puzzle pode não ter "
                                     "sido impresso.")
                          .arg(Destino()));
    // Only jobs on a printer are watched; output to a file was already checked for its final
    // "%%EOF".
    if (naImpressora)
        if (const QString falha = FalhaDoTrabalho(FPapel.printerName(), antes); !falha.isEmpty())
            return Falhar(falha);
    // The outcome is marked as printed only after every check has passed; accept then closes the
    // window.
    FResultado.Estado = TEstadoImpressao::Impressa;
    FResultado.Destino = Destino();
    accept();
}
