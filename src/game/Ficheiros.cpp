#include "game/Ficheiros.h"

#include "game/Configuracao.h"
#include "game/Exportacao.h"
#include "game/Jogadas.h"

#include "generator/UnitSomadoGenerator.h"

#include "io/GravacaoSegura.h"
#include "io/UnitSomadoFicheiro.h"

#include <QDir>
#include <QFileInfo>

bool PodeSubstituir(IJanelaJogo& AJanela, const QString& ACaminho) {
    return !QFileInfo::exists(ACaminho) ||
           AJanela.Perguntar(QStringLiteral("O ficheiro \"%1\" já existe. Substituir?")
                                 .arg(NomeSemPasta(ACaminho)),
                             false) == TResposta::Sim;
}

TNomeEscolhido NomeEscolhido(const QString& ACaminho) {
    TNomeEscolhido nome{ACaminho, {}};
    QFileInfo info(ACaminho);
    for (int passos = 0; passos < 40 && info.isSymLink(); ++passos) {
        nome.Ligacao = info.symLinkTarget();
        info.setFile(nome.Ligacao);
    }
    return nome;
}

bool ConfirmarLigacaoNova(IJanelaJogo& AJanela, TNomeEscolhido& ANome) {
    // Another program can put a link in the name's place while a question is open, or while a
    // book is made: the save would then write whatever file the link leads to.
    TNomeEscolhido agora = NomeEscolhido(ANome.Caminho);
    if (agora.Ligacao.isEmpty() || agora.Ligacao == ANome.Ligacao) return true;
    if (AJanela.Perguntar(QStringLiteral("O ficheiro \"%1\" passou a ser uma ligação para \"%2\", "
                                         "que não estava lá quando o nome foi escolhido. Gravar "
                                         "no ficheiro para onde leva?")
                              .arg(NomeSemPasta(ANome.Caminho),
                                   TextoCitado(QDir::toNativeSeparators(agora.Ligacao), 4096)),
                          false) != TResposta::Sim)
        return false;
    ANome = std::move(agora);
    return true;
}

namespace {

// A save there would be removed with the game it was mistaken for.
void RecusarPastaDaRecuperacao(const QString& ACaminho, const QString& APasta) {
    if (!DentroDaPasta(ACaminho, APasta)) return;
    throw ESomadoError(QStringLiteral("A pasta \"%1\" guarda as cópias de segurança dos jogos "
                                      "em curso, que o Somado apaga sozinho: escolha outra pasta.")
                           .arg(QDir::toNativeSeparators(APasta))
                           .toStdString());
}

} // namespace

namespace Ficheiros {

bool ResolverJogadasPorGravar(TEstadoJogo& AEstado, IJanelaJogo& AJanela, const QString& APergunta,
                              const TReservado& AReservado) {
    if (!Jogadas::HaJogadasPorGravar(AEstado)) return true;
    switch (AJanela.Perguntar(APergunta, true)) {
    case TResposta::Sim:
        return GuardarPuzzle(AEstado, AJanela, AReservado);
    case TResposta::Nao:
        return true;
    default:
        return false;
    }
}

bool ConfirmarAntesDe(TEstadoJogo& AEstado, IJanelaJogo& AJanela, const QString& AAccao,
                      const TReservado& AReservado) {
    return ResolverJogadasPorGravar(
        AEstado, AJanela, QStringLiteral("Há jogadas por gravar. Guardar antes de %1?").arg(AAccao),
        AReservado);
}

bool GuardarPuzzle(TEstadoJogo& AEstado, IJanelaJogo& AJanela, const TReservado& AReservado) {
    if (!AEstado.Board) return false;
    QString caminho;
    if (!AJanela.EscolherFicheiroParaGuardar(caminho)) return false;
    TNomeEscolhido nome = NomeEscolhido(caminho);
    RecusarSeReservado(caminho, AReservado.Ficheiro);
    RecusarPastaDaRecuperacao(caminho, AReservado.Pasta);
    if (!PodeSubstituir(AJanela, caminho)) return false;
    // Another program (or another copy of this one) wrote the file since this game read or
    // saved it: replacing it would lose that without a word.
    if (AlteradoDesde(AEstado.Ficheiro, caminho) &&
        AJanela.Perguntar(QStringLiteral("O ficheiro \"%1\" foi alterado por outro programa "
                                         "depois de aberto ou guardado aqui. Substituir mesmo "
                                         "assim?")
                              .arg(NomeSemPasta(caminho)),
                          false) != TResposta::Sim)
        return false;
    if (!ConfirmarLigacaoNova(AJanela, nome)) return false;
    try {
        AEstado.Ficheiro =
            GravarFicheiroJogo(caminho, *AEstado.Board, Jogadas::EstadoParaGravar(AEstado));
    } catch (const ESomadoError&) {
        // An earlier "Puzzle guardado" line must not stay as if it told of this save.
        AJanela.Mudou(Jogadas::Informar(AEstado, {QStringLiteral("O puzzle não foi guardado.")}));
        throw;
    }
    Jogadas::GuardarValoresBase(AEstado);
    AJanela.Mudou(
        Jogadas::Informar(AEstado, {QStringLiteral("Puzzle guardado: ") + NomeSemPasta(caminho)}));
    return true;
}

void AbrirFicheiro(TEstadoJogo& AEstado, IJanelaJogo& AJanela, const QString& ACaminho) {
    std::unique_ptr<TSomadoBoard> novo;
    TEstadoDoJogo jogo;
    TIdentidadeFicheiro identidade;
    try {
        novo = LerFicheiroJogo(ACaminho, jogo, &identidade);
    } catch (const ESomadoError& e) {
        // Nothing changes but the report: board, digits, state and grid stay.
        AJanela.Mudou(Jogadas::Informar(AEstado, {QStringLiteral("Não foi possível abrir este "
                                                                 "ficheiro."),
                                                  QString::fromUtf8(e.what())}));
        return;
    }
    uint32_t mudou = Jogadas::InstalarJogoLido(AEstado, std::move(novo), jogo, identidade);
    // What a damaged extra section lost is said here, not hidden: the board itself is whole.
    QStringList linhas =
        QStringList{QStringLiteral("Puzzle aberto: ") + NomeSemPasta(ACaminho)} + jogo.Avisos;
    // A file's level is only its tag: a player stuck on it learns at once that its reasoning
    // will not be enough.
    const TNivelDificuldade nivel = AEstado.Board->Difficulty();
    if (!NivelResolve(*AEstado.Board, nivel))
        linhas << QStringLiteral("Este puzzle precisa de mais do que o raciocínio do nível %1.")
                      .arg(NomeDoNivel(nivel));
    mudou |= Jogadas::Informar(AEstado, linhas);
    AJanela.Mudou(mudou | mFoco);
}

} // namespace Ficheiros
