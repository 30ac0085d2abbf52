/*
 * Handles the two export commands, from the save dialog to the PDF call, plus the path checks that
 * keep a save off a file or folder reserved elsewhere. Paths are compared only after
 * CaminhoResolvido has made them absolute and resolved, so a file that does not exist yet can
 * still match. TExportacaoLote is used in three stages. Preparar picks the file, asks its
 * questions and builds the request for the workers. LinhaDoProgresso reports while they run.
 * Concluir gathers the boards, checks the name again and writes the book.
 */
#include "game/Exportacao.h"

#include "generator/UnitSomadoGenerator.h"
#include "io/GravacaoSegura.h"
#include "pdf/UnitSomadoPdf.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// The path as the file system will see it: absolute and clean, links resolved in whatever part
// of it exists already.
QString CaminhoResolvido(const QString& ACaminho) {
    // An existing path is fully canonical. Otherwise only the parent folder is canonicalised. If
    // that folder is missing too, its canonical path is empty and the plain absolute path is
    // cleaned instead.
    const QFileInfo info(ACaminho);
    if (info.exists()) return info.canonicalFilePath();
    const QString pasta = QFileInfo(info.absolutePath()).canonicalFilePath();
    return QDir::cleanPath((pasta.isEmpty() ? info.absolutePath() : pasta) + u'/' +
                           info.fileName());
}

} // namespace

#ifdef _WIN32
// Names are compared ignoring case on Windows and exactly elsewhere, to match how each file system
// treats names.
constexpr Qt::CaseSensitivity CCasoDosNomes = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity CCasoDosNomes = Qt::CaseSensitive;
#endif

bool MesmoFicheiro(const QString& A, const QString& B) {
    // An empty path never matches, so an empty AReservado (no running batch) refuses nothing.
    if (A.isEmpty() || B.isEmpty()) return false;
    return CaminhoResolvido(A).compare(CaminhoResolvido(B), CCasoDosNomes) == 0;
}

bool DentroDaPasta(const QString& ACaminho, const QString& APasta) {
    if (ACaminho.isEmpty() || APasta.isEmpty()) return false;
    const QString pasta = CaminhoResolvido(APasta);
    QString caminho = CaminhoResolvido(ACaminho);
    // Up the path, folder by folder, so that "/a/bc" is not taken for a file in "/a/b".
    for (QString acima = QFileInfo(caminho).path(); acima != caminho;
         acima = QFileInfo(caminho).path()) {
        // The first folder tried is the parent, so the folder itself does not count as inside
        // itself. The loop ends at the root, whose parent is itself. Example: "/a/bc/f.pdf"
        // against "/a/b" tries "/a/bc", "/a" and "/", and returns false.
        caminho = acima;
        if (caminho.compare(pasta, CCasoDosNomes) == 0) return true;
    }
    return false;
}

void RecusarSeReservado(const QString& ACaminho, const QString& AReservado) {
    if (MesmoFicheiro(ACaminho, AReservado))
        throw ESomadoError(QStringLiteral("O lote em curso vai gravar \"%1\" quando terminar: "
                                          "escolha outro nome.")
                               .arg(NomeSemPasta(ACaminho))
                               .toStdString());
}

bool ExportarPuzzle(IJanelaJogo& AJanela, const TSomadoBoard& ABoard, QString& ACaminho,
                    const QString& AReservado) {
    if (!AJanela.EscolherFicheiroPdf(ACaminho)) return false;
    // The name is recorded right after the dialog. A link that appears while the replace question
    // is open then differs from it, and ConfirmarLigacaoNova asks about it.
    TNomeEscolhido nome = NomeEscolhido(ACaminho);
    // The reserved file is refused before any question, so the player is not asked to replace a
    // file that will be refused anyway.
    RecusarSeReservado(ACaminho, AReservado);
    if (!PodeSubstituir(AJanela, ACaminho) || !ConfirmarLigacaoNova(AJanela, nome)) return false;
    ExportarPuzzlePdf(ABoard, ACaminho);
    return true;
}

TExportacaoLote::TExportacaoLote(IJanelaJogo& AJanela, const TConfiguracao& AConfiguracao,
                                 int32_t AThreads)
    : FJanela(AJanela), FLote(AConfiguracao), FThreads(AThreads),
      FLado(LadoDoTabuleiro(AConfiguracao.TamanhoLote)) {}

bool TExportacaoLote::Progressivo() const {
    return FLote.ModoLote == TModoDificuldadeLote::mdlProgressivo;
}

TNivelDificuldade TExportacaoLote::NivelDoPuzzle(int32_t AIndice) const {
    return Progressivo() ? NivelProgressivo(AIndice, FLote.QuantidadeLote) : FLote.DificuldadeLote;
}

std::optional<TPedidoLote> TExportacaoLote::Preparar() const {
    // The steps short-circuit in this order on purpose. EscolherDestino sets FCaminho and FNome,
    // which the later checks read.
    if (!EscolherDestino(FCaminho) || !ConfirmarCombinacao() ||
        !ConfirmarLigacaoNova(FJanela, FNome))
        return std::nullopt;
    VerificarDestino(FCaminho);
    TPedidoLote pedido;
    pedido.Tamanho = FLote.TamanhoLote;
    // The request holds one level per puzzle index, in order. In progressive mode each level
    // depends on its index and the batch size.
    for (int32_t k = 0; k < FLote.QuantidadeLote; ++k)
        pedido.Niveis.push_back(NivelDoPuzzle(k));
    // The process-wide stream gives the batch its seed, and the seed every puzzle's stream.
    pedido.Semente = AleatorioDoProcesso().Proximo();
    pedido.Threads = FThreads;
    return pedido;
}

QString TExportacaoLote::Concluir(TTrabalho& ATrabalho,
                                  const std::function<void(const QString&)>& AMostrar) {
    std::vector<std::unique_ptr<TSomadoBoard>> tabuleiros;
    int32_t falhados = 0;
    try {
        // Each result is moved out of the job. A null entry marks a puzzle whose generation
        // failed.
        for (std::unique_ptr<TSomadoBoard>& board : ATrabalho.Resultados()) {
            // A failed puzzle leaves no gap: the numbering runs over the generated ones.
            if (board)
                tabuleiros.push_back(std::move(board));
            else
                ++falhados;
        }
        if (tabuleiros.empty())
            return QStringLiteral(
                "Não foi possível gerar nenhum puzzle com esta configuração — PDF não criado.");
        // The book took a while: the name may lead elsewhere by now.
        if (!ConfirmarLigacaoNova(FJanela, FNome))
            return QStringLiteral("Lote não gravado: \"%1\" passou a ser uma ligação — PDF não "
                                  "criado.")
                .arg(NomeSemPasta(FCaminho));
        ExportarLotePdf(tabuleiros, FLado, FLote.TituloLote, RotuloDaCapa(), FCaminho);
    } catch (...) {
        // No progress line may stay behind the error report.
        AMostrar(QStringLiteral("Não foi possível exportar o lote — PDF não criado."));
        // The error is rethrown after the line is shown, so the general error report still sees
        // it.
        throw;
    }
    return LinhaFinal(static_cast<int32_t>(tabuleiros.size()), falhados);
}

bool TExportacaoLote::EscolherDestino(QString& ACaminho) const {
    // Example: with FLado 9 and 20 puzzles the proposed name ends in "_9x9_20".
    const QString proposto = QStringLiteral("Somado_%1_%2x%2_%3")
                                 .arg(CodigoLote(FLote.ModoLote, FLote.DificuldadeLote))
                                 .arg(FLado)
                                 .arg(FLote.QuantidadeLote);
    if (!FJanela.EscolherFicheiroLotePdf(proposto, ACaminho)) return false;
    FNome = NomeEscolhido(ACaminho);
    // FNome is taken before the replace question, so a link appearing during that question is
    // caught later.
    return PodeSubstituir(FJanela, ACaminho);
}

bool TExportacaoLote::ConfirmarCombinacao() const {
    // A progressive batch is never warned about.
    if (Progressivo()) return true;
    // A fixed level that NiveisSeguros lists for this size goes ahead without a question.
    // Otherwise the default answer is no.
    const std::vector<TNivelDificuldade> seguros = NiveisSeguros(FLote.TamanhoLote);
    if (std::find(seguros.begin(), seguros.end(), FLote.DificuldadeLote) != seguros.end())
        return true;
    return FJanela.Perguntar(
               QStringLiteral("A combinação %1x%1 / %2 não é conhecida por gerar sempre com "
                              "sucesso.\r\nIsto pode demorar bastante, e alguns puzzles podem "
                              "não sair. Avançar mesmo assim?")
                   .arg(FLado)
                   .arg(NomeDoNivel(FLote.DificuldadeLote)),
               false) == TResposta::Sim;
}

QString TExportacaoLote::LinhaDoProgresso(const TProgressoLote& AProgresso) const {
    // Concluidos + 1 is capped at the batch size. With 20 of 20 done, the line reads "20 de 20",
    // not "21 de 20".
    return QStringLiteral("A gerar puzzle %1 de %2, %3 (tentativa %4 de %5)...")
        .arg(std::min(AProgresso.Concluidos + 1, FLote.QuantidadeLote))
        .arg(FLote.QuantidadeLote)
        .arg(NomeDoNivel(NivelDoPuzzle(AProgresso.Indice)))
        .arg(AProgresso.Tentativa)
        .arg(CTentativasPorPuzzleLote);
}

QString TExportacaoLote::RotuloDaCapa() const {
    return Progressivo() ? QStringLiteral("Progressivo") : NomeDoNivel(FLote.DificuldadeLote);
}

// The count of failures appears only when at least one puzzle failed.
QString TExportacaoLote::LinhaFinal(int32_t AGerados, int32_t AFalhados) const {
    if (AFalhados == 0)
        return QStringLiteral("Lote exportado: %1 puzzles em %2")
            .arg(AGerados)
            .arg(NomeSemPasta(FCaminho));
    return QStringLiteral("Lote exportado: %1 puzzles (%2 falharam) em %3")
        .arg(AGerados)
        .arg(AFalhados)
        .arg(NomeSemPasta(FCaminho));
}
