// The game in play kept on disk for a program that is killed: when it is written and removed,
// what comes back at the next start, and that two programs keep separate games.
#include "FixtureJogo.h"
#include "VerificadorDePassos.h"

#include "game/Recuperacao.h"
#include "io/ProcessoFilho.h"
#include "io/UnitSomadoFicheiro.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <map>
#include <optional>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

using verificador::Bit;

const QString CPergunta =
    QStringLiteral("O Somado não terminou normalmente. Recuperar o jogo que estava em curso?");

QStringList JogosEm(const QString& APasta) {
    return QDir(APasta).entryList({QStringLiteral("*.smd")}, QDir::Files);
}

// A program's game: its own window and game, keeping it in the shared folder.
struct TPrograma {
    explicit TPrograma(const QString& APasta) {
        janela.Jogo = &jogo;
        jogo.DefinirFonteDeTempo([this] { return agora; });
        jogo.Iniciar();
        jogo.UsarRecuperacao(APasta);
    }
    void Escrever(int32_t r, int32_t c, char ADigito) {
        jogo.Executar(TPedido::NaCelula(r, c));
        EscreverCaracter(jogo, QChar(ADigito));
    }
    void Marcar(int32_t r, int32_t c, int d) {
        jogo.Executar(TPedido::NaCelula(r, c));
        jogo.Executar(TPedido::ComDigito(TComando::AlternarNota, d));
    }

    int64_t agora = 1000;
    TJanelaFalsa janela;
    TJogo jogo{janela, [](TTamanhoTabuleiro, TNivelDificuldade, int64_t, TAleatorio&,
                          const std::atomic<bool>&) { return CriarPuzzleFixo(); }};
};

class Recuperacao : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal));
        ASSERT_TRUE(raiz.isValid());
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    // A program that typed a digit and a mark, played 42 s, and was killed: its game stays.
    void ProgramaMorto(const QString& AFicheiroDoJogo = {}) {
        TPrograma morto(pasta);
        if (!AFicheiroDoJogo.isEmpty()) {
            morto.janela.FicheiroAbrir = AFicheiroDoJogo;
            morto.jogo.Executar(TComando::Abrir);
        }
        morto.Escrever(2, 2, '5');
        morto.Marcar(2, 1, 7);
        morto.agora += 42000;
        morto.jogo.GuardarAntesDoFim();
    }

    QTemporaryDir raiz;
    const QString pasta = raiz.filePath(QStringLiteral("recuperacao"));
};

TEST_F(Recuperacao, TheGameIsKeptWithinASecondOfAChangeOnlyWhileItHasUnsavedMoves) {
    TPrograma programa(pasta);
    // A new puzzle, nothing typed: nothing to keep, nothing written.
    programa.janela.CorrerAdiadas();
    EXPECT_TRUE(JogosEm(pasta).isEmpty());

    programa.Escrever(2, 2, '5');
    programa.Escrever(2, 3, '6');
    // One write for the burst, when the timer runs.
    EXPECT_EQ(programa.janela.Adiadas.size(), 1u);
    EXPECT_TRUE(JogosEm(pasta).isEmpty());
    programa.janela.CorrerAdiadas();
    const QString ficheiro = programa.jogo.FicheiroDeRecuperacao();
    ASSERT_FALSE(ficheiro.isEmpty());
    EXPECT_EQ(JogosEm(pasta), QStringList{QFileInfo(ficheiro).fileName()});
    // Any reader of game files opens it as the game it holds.
    TEstadoDoJogo estado;
    const auto lido = LerFicheiroJogo(ficheiro, estado);
    EXPECT_EQ(lido->GetCell(2, 2).Value, 5);
    EXPECT_EQ(lido->GetCell(2, 3).Value, 6);

    // Saved: nothing left to lose, so nothing kept.
    programa.janela.FicheiroGuardar = raiz.filePath(QStringLiteral("g.smd"));
    ASSERT_TRUE(programa.jogo.GuardarPuzzle());
    programa.janela.CorrerAdiadas();
    EXPECT_TRUE(JogosEm(pasta).isEmpty());
    EXPECT_TRUE(programa.jogo.FicheiroDeRecuperacao().isEmpty());

    // A mark alone is a move too.
    programa.Marcar(2, 1, 4);
    programa.janela.CorrerAdiadas();
    EXPECT_EQ(JogosEm(pasta).size(), 1);
}

TEST_F(Recuperacao, EveryCleanEndRemovesTheGameAndOnlyAnEndFromOutsideKeepsIt) {
    struct TCaso {
        const char* Nome;
        std::function<void(TPrograma&)> Fim;
        bool Fica;
    };
    const TCaso casos[] = {
        {"fechado, respondendo \"Não\" a guardar",
         [](TPrograma& p) {
             p.janela.Respostas = {TResposta::Nao};
             EXPECT_TRUE(p.jogo.PodeFechar());
         },
         false},
        {"fechado sem pergunta (programa destruído)", [](TPrograma&) {}, false},
        {"terminado por um sinal", [](TPrograma& p) { p.jogo.GuardarAntesDoFim(); }, true},
        {"sessão a fechar, depois fechado pelo jogador",
         [](TPrograma& p) {
             p.jogo.GuardarAntesDoFim();
             p.janela.Respostas = {TResposta::Nao};
             EXPECT_TRUE(p.jogo.PodeFechar());
         },
         false},
    };
    for (const TCaso& caso : casos) {
        {
            TPrograma programa(pasta);
            programa.Escrever(2, 2, '5');
            programa.janela.CorrerAdiadas();
            ASSERT_EQ(JogosEm(pasta).size(), 1) << caso.Nome;
            caso.Fim(programa);
        }
        EXPECT_EQ(JogosEm(pasta).size(), caso.Fica ? 1 : 0) << caso.Nome;
        QDir(pasta).removeRecursively();
    }
}

TEST_F(Recuperacao, AnEndFromOutsideKeepsTheLatestMovesEvenBeforeTheTimerRuns) {
    {
        TPrograma programa(pasta);
        programa.Escrever(2, 2, '5');
        programa.janela.CorrerAdiadas();
        programa.Escrever(2, 3, '6'); // not yet written when the signal comes
        programa.jogo.GuardarAntesDoFim();
    }
    ASSERT_EQ(JogosEm(pasta).size(), 1);
    TEstadoDoJogo estado;
    const auto lido = LerFicheiroJogo(QDir(pasta).filePath(JogosEm(pasta).constFirst()), estado);
    EXPECT_EQ(lido->GetCell(2, 3).Value, 6);
}

TEST_F(Recuperacao, SimOpensTheGameAsItWasStillUnsavedAndTheOldCopyGoes) {
    const QString original = raiz.filePath(QStringLiteral("meu jogo.smd"));
    {
        TPrograma antes(pasta);
        antes.janela.FicheiroGuardar = original;
        ASSERT_TRUE(antes.jogo.GuardarPuzzle());
    }
    ProgramaMorto(original);

    TPrograma depois(pasta);
    depois.janela.Respostas = {TResposta::Sim};
    depois.jogo.ContinuarArranque({});
    EXPECT_EQ(depois.janela.Perguntas, QStringList{CPergunta});
    EXPECT_FALSE(depois.janela.ComCancelar.at(0));
    EXPECT_EQ(depois.jogo.Board()->GetCell(2, 2).Value, 5);
    EXPECT_EQ(depois.jogo.Notas(2, 1), Bit(7));
    EXPECT_EQ(depois.jogo.TempoDeJogoMs(), 42000);
    EXPECT_TRUE(depois.jogo.HaJogadasPorGravar());
    EXPECT_EQ(depois.jogo.Informacao(),
              (QStringList{QStringLiteral("Jogo recuperado: meu jogo.smd"),
                           QStringLiteral("As jogadas recuperadas ainda não foram guardadas.")}));
    // The game is now this program's own: one copy, its own, and it stays unsaved.
    EXPECT_EQ(JogosEm(pasta),
              QStringList{QFileInfo(depois.jogo.FicheiroDeRecuperacao()).fileName()});

    // It still belongs to its file: another program's change to that file is asked about.
    QFile outro(original);
    ASSERT_TRUE(outro.open(QIODevice::Append));
    outro.write("\r\n");
    outro.close();
    depois.janela.FicheiroGuardar = original;
    depois.janela.Respostas = {TResposta::Sim, TResposta::Nao};
    EXPECT_FALSE(depois.jogo.GuardarPuzzle());
    ASSERT_EQ(depois.janela.Perguntas.size(), 3);
    EXPECT_TRUE(depois.janela.Perguntas[2].contains(QStringLiteral("alterado por outro programa")))
        << depois.janela.Perguntas[2].toStdString();

    // The next start has nothing to offer while this program runs, nor after it ends cleanly.
    {
        TPrograma terceiro(pasta);
        terceiro.jogo.ContinuarArranque({});
        EXPECT_TRUE(terceiro.janela.Perguntas.isEmpty());
    }
}

TEST_F(Recuperacao, NaoDiscardsTheGameAndTheStartGoesOnAsUsual) {
    ProgramaMorto();
    const QString nomeado = raiz.filePath(QStringLiteral("nomeado.smd"));
    {
        TPrograma outro(pasta);
        outro.janela.FicheiroGuardar = nomeado;
        ASSERT_TRUE(outro.jogo.GuardarPuzzle());
    }
    ASSERT_EQ(JogosEm(pasta).size(), 1);
    TPrograma depois(pasta);
    depois.janela.Respostas = {TResposta::Nao};
    depois.jogo.ContinuarArranque(nomeado);
    EXPECT_EQ(depois.janela.Perguntas, QStringList{CPergunta});
    EXPECT_TRUE(JogosEm(pasta).isEmpty());
    EXPECT_EQ(depois.jogo.Board()->GetCell(2, 2).Value, 0);
    EXPECT_EQ(depois.jogo.Informacao(), QStringList{QStringLiteral("Puzzle aberto: nomeado.smd")});
}

TEST_F(Recuperacao, AQuestionDismissedKeepsTheGameForTheNextStart) {
    ProgramaMorto();
    {
        TPrograma depois(pasta);
        depois.janela.Respostas = {TResposta::Cancelar};
        depois.jogo.ContinuarArranque({});
        EXPECT_EQ(depois.jogo.Board()->GetCell(2, 2).Value, 0);
    }
    TPrograma seguinte(pasta);
    seguinte.janela.Respostas = {TResposta::Sim};
    seguinte.jogo.ContinuarArranque({});
    EXPECT_EQ(seguinte.jogo.Board()->GetCell(2, 2).Value, 5);
}

TEST_F(Recuperacao, AFileNamedAtStartWaitsWhenTheRecoveredGameTakesItsPlace) {
    ProgramaMorto();
    TPrograma depois(pasta);
    depois.janela.Respostas = {TResposta::Sim};
    depois.jogo.ContinuarArranque(raiz.filePath(QStringLiteral("pedido.smd")));
    EXPECT_EQ(depois.jogo.Board()->GetCell(2, 2).Value, 5);
    EXPECT_EQ(depois.jogo.Informacao().constLast(),
              QStringLiteral("O ficheiro \"pedido.smd\" não foi aberto, para não substituir o "
                             "jogo recuperado: abra-o com \"Abrir\" quando quiser."));
}

TEST_F(Recuperacao, TwoProgramsAtOnceKeepSeparateGamesAndNeverOfferEachOthers) {
    TPrograma primeiro(pasta), segundo(pasta);
    primeiro.Escrever(2, 2, '5');
    segundo.Escrever(2, 2, '8');
    primeiro.janela.CorrerAdiadas();
    segundo.janela.CorrerAdiadas();
    EXPECT_EQ(JogosEm(pasta).size(), 2);
    EXPECT_NE(primeiro.jogo.FicheiroDeRecuperacao(), segundo.jogo.FicheiroDeRecuperacao());
    // A third program started meanwhile has nothing to recover: both are alive.
    TPrograma terceiro(pasta);
    terceiro.jogo.ContinuarArranque({});
    EXPECT_TRUE(terceiro.janela.Perguntas.isEmpty());
}

#ifndef _WIN32
TEST_F(Recuperacao, AProgramKilledOutrightLeavesItsGameForTheNextStart) {
    // The child keeps its game and dies without any clean-up: its lock names a dead process.
    const std::optional<std::string> filho = NoFilho([this] {
        static std::optional<TPrograma> programa;
        programa.emplace(pasta);
        programa->Escrever(2, 2, '7');
        programa->janela.CorrerAdiadas();
        return programa->jogo.FicheiroDeRecuperacao().isEmpty() ? std::string("sem ficheiro")
                                                                : std::string("ok");
    });
    ASSERT_EQ(filho, std::optional<std::string>("ok"));
    EXPECT_EQ(QDir(pasta).entryList({QStringLiteral("*.lock")}, QDir::Files).size(), 1);

    TPrograma depois(pasta);
    depois.janela.Respostas = {TResposta::Sim};
    depois.jogo.ContinuarArranque({});
    EXPECT_EQ(depois.jogo.Board()->GetCell(2, 2).Value, 7);
}
#endif

// A lock that cannot be read (a program killed as it wrote it, or a disk that filled up under
// it) holds nobody's game: once old enough not to be one being written this very moment, the
// game beside it is offered.
TEST_F(Recuperacao, AGameBesideAnOldUnreadableLockIsOffered) {
    for (const QByteArray& lixo : {QByteArray("lixo\n\x01\x02"), QByteArray()}) {
        SCOPED_TRACE(lixo.toStdString());
        ProgramaMorto();
        const QStringList jogos = JogosEm(pasta);
        ASSERT_EQ(jogos.size(), 1);
        const QString bloqueio =
            QDir(pasta).filePath(QFileInfo(jogos.constFirst()).completeBaseName() + ".lock");
        QFile ficheiro(bloqueio);
        ASSERT_TRUE(ficheiro.open(QIODevice::WriteOnly));
        ficheiro.write(lixo);
        ASSERT_TRUE(ficheiro.flush());
        ASSERT_TRUE(ficheiro.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                         QFileDevice::FileModificationTime));
        ficheiro.close();

        TPrograma depois(pasta);
        depois.janela.Respostas = {TResposta::Sim};
        depois.jogo.ContinuarArranque({});
        EXPECT_EQ(depois.janela.Perguntas, QStringList{CPergunta});
        EXPECT_EQ(depois.jogo.Board()->GetCell(2, 2).Value, 5);
        depois.jogo.Executar(TComando::Limpar);
        depois.janela.Respostas = {TResposta::Nao};
        EXPECT_TRUE(depois.jogo.PodeFechar());
    }
}

#ifndef _WIN32
// A game whose lock cannot be made (a folder this user may not write, a full disk) is not taken,
// but the player is told it is there, and it stays for a start that can take it.
TEST_F(Recuperacao, AGameThatCannotBeLockedIsToldOfAndStays) {
    SOMADO_PRECISA_DE_LIMITES_NO_FILHO();
    if (::geteuid() == 0)
        for (QDir acima(raiz.path()); acima.cdUp();)
            if (!(QFileInfo(acima.path()).permissions() & QFileDevice::ExeOther))
                GTEST_SKIP() << "\"nobody\" cannot reach the temporary folder";
    ProgramaMorto();
    ASSERT_EQ(JogosEm(pasta).size(), 1);
    const auto abertas = QFileDevice::Permissions(0x7755);
    ASSERT_TRUE(QFile::setPermissions(raiz.path(), abertas));
    const struct {
        const char* nome;
        QFileDevice::Permissions pasta;
        TOpcoesFilho opcoes;
    } casos[] = {
        {"pasta só de leitura", QFileDevice::Permissions(0x5555), {60, true, 0}},
        {"disco cheio", abertas, {60, false, 1}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ASSERT_TRUE(QFile::setPermissions(pasta, caso.pasta));
        const std::optional<std::string> visto = NoFilho(
            [this] {
                TPrograma depois(pasta);
                depois.janela.Respostas = {TResposta::Cancelar};
                depois.jogo.ContinuarArranque({});
                return (depois.janela.Perguntas.isEmpty() ? std::string()
                                                          : std::string("perguntou: ")) +
                       depois.jogo.Informacao().join(u'|').toStdString();
            },
            caso.opcoes);
        ASSERT_TRUE(QFile::setPermissions(pasta, abertas));
        ASSERT_TRUE(visto.has_value());
        const QString texto = QString::fromStdString(*visto);
        EXPECT_TRUE(texto.contains(QStringLiteral(
            "Há um jogo por recuperar de uma sessão que não terminou normalmente, mas não foi "
            "possível reservá-lo")))
            << *visto;
        EXPECT_FALSE(texto.startsWith(QStringLiteral("perguntou"))) << *visto;
        EXPECT_EQ(JogosEm(pasta).size(), 1) << "the game stays";
    }
    TPrograma depois(pasta);
    depois.janela.Respostas = {TResposta::Sim};
    depois.jogo.ContinuarArranque({});
    EXPECT_EQ(depois.jogo.Board()->GetCell(2, 2).Value, 5);
}
#endif

TEST_F(Recuperacao, ADamagedKeptGameIsPutAsideAndTheStartGoesOn) {
    ASSERT_TRUE(QDir().mkpath(pasta));
    QFile estragado(QDir(pasta).filePath(QStringLiteral("morto.smd")));
    ASSERT_TRUE(estragado.open(QIODevice::WriteOnly));
    // A copy of this program's own, damaged.
    estragado.write("[SOMADO]\r\nlixo\r\n" + TRecuperacao::Marca(estragado.fileName()));
    estragado.close();

    TPrograma depois(pasta);
    depois.janela.Respostas = {TResposta::Sim};
    depois.jogo.ContinuarArranque({});
    EXPECT_EQ(depois.jogo.Informacao().constFirst(),
              QStringLiteral("O jogo que estava em curso não pôde ser recuperado."));
    EXPECT_TRUE(depois.jogo.Informacao().constLast().startsWith(
        QStringLiteral("O ficheiro ficou guardado à parte como ")));
    EXPECT_TRUE(JogosEm(pasta).isEmpty());
    EXPECT_EQ(QDir(pasta).entryList({QStringLiteral("morto.smd.danificado-*")}, QDir::Files).size(),
              1);
    // Never offered again.
    TPrograma seguinte(pasta);
    seguinte.jogo.ContinuarArranque({});
    EXPECT_TRUE(seguinte.janela.Perguntas.isEmpty());
}

// The folder of the kept games is the program's own, its files removed as the games are saved
// or ended: no save goes there, by whatever name or link it is reached, not even onto this
// program's own copy, and nothing is asked before the refusal.
TEST_F(Recuperacao, NoSaveGoesIntoTheFolderOfTheKeptGames) {
    TPrograma programa(pasta);
    programa.Escrever(2, 2, '5');
    programa.janela.CorrerAdiadas();
    const QString propria = programa.jogo.FicheiroDeRecuperacao();
    ASSERT_FALSE(propria.isEmpty());
    QStringList destinos{propria, QDir(pasta).filePath(QStringLiteral("meu.smd")),
                         pasta + QStringLiteral("/../recuperacao/outro.smd")};
#ifndef _WIN32
    ASSERT_TRUE(QFile::link(pasta, raiz.filePath(QStringLiteral("atalho"))));
    destinos << raiz.filePath(QStringLiteral("atalho/pelo atalho.smd"));
#endif
    const QString mensagem =
        QStringLiteral("A pasta \"%1\" guarda as cópias de segurança dos jogos em curso, que o "
                       "Somado apaga sozinho: escolha outra pasta.")
            .arg(QDir::toNativeSeparators(pasta));
    for (const QString& destino : destinos) {
        programa.janela.Erros.clear();
        programa.janela.FicheiroGuardar = destino;
        programa.janela.Respostas = {TResposta::Sim};
        programa.jogo.Executar(TComando::Guardar);
        EXPECT_EQ(programa.janela.Erros, QStringList{mensagem}) << destino.toStdString();
    }
    EXPECT_TRUE(programa.janela.Perguntas.isEmpty());
    EXPECT_EQ(JogosEm(pasta), QStringList{QFileInfo(propria).fileName()});
    EXPECT_TRUE(programa.jogo.HaJogadasPorGravar());

    // Anywhere else the save goes on as usual.
    programa.janela.Erros.clear();
    programa.janela.FicheiroGuardar = raiz.filePath(QStringLiteral("fora.smd"));
    programa.jogo.Executar(TComando::Guardar);
    EXPECT_TRUE(programa.janela.Erros.isEmpty());
    EXPECT_TRUE(QFile::exists(raiz.filePath(QStringLiteral("fora.smd"))));
    EXPECT_FALSE(programa.jogo.HaJogadasPorGravar());
}

namespace {

// Every file of a folder with its bytes, to see that nothing in it was touched.
std::map<std::string, std::string> Conteudo(const QString& APasta) {
    std::map<std::string, std::string> conteudo;
    for (const QFileInfo& info : QDir(APasta).entryInfoList(QDir::Files | QDir::Hidden)) {
        QFile ficheiro(info.absoluteFilePath());
        conteudo[info.fileName().toStdString()] =
            ficheiro.open(QIODevice::ReadOnly) ? ficheiro.readAll().toStdString() : "?";
    }
    return conteudo;
}

void EscreverFicheiro(const QString& ACaminho, const QByteArray& ABytes) {
    QFile ficheiro(ACaminho);
    ASSERT_TRUE(ficheiro.open(QIODevice::WriteOnly));
    ASSERT_EQ(ficheiro.write(ABytes), ABytes.size());
}

QByteArray LerFicheiro(const QString& ACaminho) {
    QFile ficheiro(ACaminho);
    return ficheiro.open(QIODevice::ReadOnly) ? ficheiro.readAll() : QByteArray();
}

} // namespace

// Only the copies this program wrote are its own: the player's games put in its folder (saved
// there by hand, a kept copy under another name, a text that is no game at all) are never
// offered, renamed or removed, whatever the answer.
TEST_F(Recuperacao, OnlyThisProgramsOwnCopiesAreOfferedRenamedOrRemoved) {
    ProgramaMorto();
    const QString kept = QDir(pasta).filePath(JogosEm(pasta).constFirst());
    const QString guardado = raiz.filePath(QStringLiteral("guardado.smd"));
    {
        TPrograma outro(raiz.filePath(QStringLiteral("outra")));
        outro.Escrever(2, 2, '3');
        outro.janela.FicheiroGuardar = guardado;
        ASSERT_TRUE(outro.jogo.GuardarPuzzle());
    }
    const QByteArray jogo = LerFicheiro(guardado);
    ASSERT_FALSE(jogo.isEmpty());
    // The player's own: a game, the same under a session's kind of name, a kept copy under
    // another name, and a text that is no game.
    EscreverFicheiro(QDir(pasta).filePath(QStringLiteral("meu jogo.smd")), jogo);
    EscreverFicheiro(
        QDir(pasta).filePath(QStringLiteral("0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0.smd")), jogo);
    EscreverFicheiro(QDir(pasta).filePath(QStringLiteral("copia.smd")), LerFicheiro(kept));
    EscreverFicheiro(QDir(pasta).filePath(QStringLiteral("notas.smd")), "lista de compras\n");
    ASSERT_TRUE(QFile::remove(kept));
    const auto antes = Conteudo(pasta);

    for (const TResposta resposta : {TResposta::Nao, TResposta::Sim}) {
        TPrograma depois(pasta);
        depois.janela.Respostas = {resposta};
        depois.jogo.ContinuarArranque({});
        EXPECT_TRUE(depois.janela.Perguntas.isEmpty())
            << depois.janela.Perguntas.join(u'|').toStdString();
        EXPECT_EQ(depois.jogo.Board()->GetCell(2, 2).Value, 0);
    }
    EXPECT_EQ(Conteudo(pasta), antes);
}

#ifndef _WIN32
// A folder of kept games that is a link leads somewhere that is not this program's: nothing
// there is offered or removed, even a copy this program wrote, and no copy is written there.
TEST_F(Recuperacao, AFolderThatIsALinkIsNeitherReadNorWritten) {
    ProgramaMorto();
    const QString destino = raiz.filePath(QStringLiteral("jogos"));
    ASSERT_TRUE(QDir().rename(pasta, destino));
    EscreverFicheiro(QDir(destino).filePath(QStringLiteral("notas.smd")), "lista de compras\n");
    ASSERT_TRUE(QFile::link(destino, pasta));
    const auto antes = Conteudo(destino);

    TPrograma depois(pasta);
    depois.janela.Respostas = {TResposta::Nao};
    depois.jogo.ContinuarArranque({});
    EXPECT_TRUE(depois.janela.Perguntas.isEmpty());
    depois.Escrever(2, 3, '6');
    depois.janela.CorrerAdiadas();
    EXPECT_TRUE(depois.jogo.Informacao().constLast().startsWith(
        QStringLiteral("A cópia de segurança do jogo em curso não pôde ser guardada. ")))
        << depois.jogo.Informacao().join(u'|').toStdString();
    EXPECT_EQ(Conteudo(destino), antes);
    // Saving into the folder the link leads to is the player's business.
    depois.janela.FicheiroGuardar = QDir(destino).filePath(QStringLiteral("guardado.smd"));
    depois.jogo.Executar(TComando::Guardar);
    EXPECT_TRUE(depois.janela.Erros.isEmpty()) << depois.janela.Erros.join(u'|').toStdString();
}
#endif

namespace {

QStringList TemporariosEm(const QString& APasta) {
    return QDir(APasta).entryList({QStringLiteral(".somado-*")}, QDir::Files | QDir::Hidden);
}

void Envelhecer(const QString& ACaminho) {
    QFile ficheiro(ACaminho);
    ASSERT_TRUE(ficheiro.open(QIODevice::ReadWrite));
    ASSERT_TRUE(ficheiro.setFileTime(QDateTime::currentDateTime().addDays(-2),
                                     QFileDevice::FileModificationTime));
}

} // namespace

// A program killed between writing its copy to a temporary file and renaming it into place
// left the newer game in the temporary file: the next start finishes the rename and offers it,
// whether or not the older copy was still in place.
TEST_F(Recuperacao, ACompleteTemporaryCopyOfADeadSessionIsOffered) {
    for (const bool comAntiga : {false, true}) {
        SCOPED_TRACE(comAntiga ? "with the older copy in place" : "alone");
        QByteArray antiga;
        {
            TPrograma morto(pasta);
            morto.Escrever(2, 2, '5');
            morto.janela.CorrerAdiadas();
            antiga = LerFicheiro(morto.jogo.FicheiroDeRecuperacao());
            morto.Escrever(2, 3, '6');
            morto.jogo.GuardarAntesDoFim();
        }
        ASSERT_EQ(JogosEm(pasta).size(), 1);
        const QString copia = QDir(pasta).filePath(JogosEm(pasta).constFirst());
        const QString temporario = QDir(pasta).filePath(QStringLiteral(".somado-Ab12Cd"));
        ASSERT_TRUE(QFile::rename(copia, temporario));
        if (comAntiga) EscreverFicheiro(copia, antiga);

        TPrograma depois(pasta);
        depois.janela.Respostas = {TResposta::Sim};
        depois.jogo.ContinuarArranque({});
        EXPECT_EQ(depois.janela.Perguntas, QStringList{CPergunta});
        EXPECT_EQ(depois.jogo.Board()->GetCell(2, 2).Value, 5);
        EXPECT_EQ(depois.jogo.Board()->GetCell(2, 3).Value, 6) << "the newer game";
        EXPECT_TRUE(TemporariosEm(pasta).isEmpty());
        depois.jogo.Executar(TComando::Limpar);
        depois.janela.Respostas = {TResposta::Nao};
        EXPECT_TRUE(depois.jogo.PodeFechar());
    }
}

// What a killed write leaves that holds no whole copy goes once it is old enough not to be
// a write under way; a running program's files stay.
TEST_F(Recuperacao, StaleTemporaryFilesAndLocksOfDeadSessionsAreCleanedUp) {
    TPrograma vivo(pasta);
    vivo.Escrever(2, 2, '5');
    vivo.janela.CorrerAdiadas();
    const QByteArray inteira = LerFicheiro(vivo.jogo.FicheiroDeRecuperacao());
    const QString cortado = QDir(pasta).filePath(QStringLiteral(".somado-Velho1"));
    const QString recente = QDir(pasta).filePath(QStringLiteral(".somado-Novo12"));
    EscreverFicheiro(cortado, inteira.left(inteira.size() / 2));
    Envelhecer(cortado);
    EscreverFicheiro(recente, inteira.left(inteira.size() / 2));
    // The player's own files that only look alike stay whatever their age.
    const QString nota = QDir(pasta).filePath(QStringLiteral("nota.lock"));
    EscreverFicheiro(nota, "lembrete\n");
    Envelhecer(nota);
#ifndef _WIN32
    // A session killed outright after its game was saved: its lock stays, with no game.
    const std::optional<std::string> filho = NoFilho([this] {
        static std::optional<TPrograma> programa;
        programa.emplace(pasta);
        programa->Escrever(2, 4, '1');
        programa->janela.CorrerAdiadas();
        programa->jogo.Executar(TComando::Limpar);
        programa->janela.CorrerAdiadas();
        return programa->jogo.FicheiroDeRecuperacao().isEmpty() ? std::string("ok")
                                                                : std::string("ficou o jogo");
    });
    ASSERT_EQ(filho, std::optional<std::string>("ok"));
    const QStringList bloqueiosAntes =
        QDir(pasta).entryList({QStringLiteral("*.lock")}, QDir::Files);
    ASSERT_EQ(bloqueiosAntes.size(), 3) << bloqueiosAntes.join(u' ').toStdString();
#endif

    TPrograma depois(pasta);
    depois.jogo.ContinuarArranque({});
    EXPECT_TRUE(depois.janela.Perguntas.isEmpty());
    EXPECT_EQ(TemporariosEm(pasta), QStringList{QStringLiteral(".somado-Novo12")});
    const QString vivoBloqueio =
        QFileInfo(vivo.jogo.FicheiroDeRecuperacao()).completeBaseName() + ".lock";
    EXPECT_EQ(QDir(pasta).entryList({QStringLiteral("*.lock")}, QDir::Files),
              (QStringList{vivoBloqueio, QStringLiteral("nota.lock")}));
    EXPECT_EQ(LerFicheiro(vivo.jogo.FicheiroDeRecuperacao()), inteira);
}

TEST_F(Recuperacao, AFolderThatCannotBeWrittenIsToldOnceAndThePlayGoesOn) {
    // A file where the folder should be: nothing can be kept there.
    QFile ocupado(pasta);
    ASSERT_TRUE(ocupado.open(QIODevice::WriteOnly));
    ocupado.close();
    TPrograma programa(pasta);
    programa.Escrever(2, 2, '5');
    programa.janela.CorrerAdiadas();
    const QStringList informacao = programa.jogo.Informacao();
    ASSERT_FALSE(informacao.isEmpty());
    EXPECT_TRUE(informacao.constLast().startsWith(
        QStringLiteral("A cópia de segurança do jogo em curso não pôde ser guardada. ")))
        << informacao.join(u'|').toStdString();
    programa.Escrever(2, 3, '6');
    programa.janela.CorrerAdiadas();
    EXPECT_EQ(programa.jogo.Board()->GetCell(2, 3).Value, 6);
    EXPECT_LE(programa.jogo.Informacao().filter(QStringLiteral("cópia de segurança")).size(), 1);
}

} // namespace
