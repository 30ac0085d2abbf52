// Saving, opening, the unsaved-moves questions, leaving and the configuration command.
#include "FixtureJogo.h"

#include "game/AjudasRegras.h"
#include "generator/UnitSomadoGenerator.h"

#include "io/ProcessoFilho.h"
#include "io/UnitSomadoFicheiro.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

using R = TResposta;
// The question texts are compared word for word with janela.Perguntas, so any change to the game's
// wording must be copied here. All four open with the same unsaved-moves sentence and then name
// the action that is about to happen.
const QString CPerguntaGerar = "Há jogadas por gravar. Guardar antes de gerar um puzzle novo?";
const QString CPerguntaAbrir = "Há jogadas por gravar. Guardar antes de abrir outro puzzle?";
const QString CPerguntaSair = "Há jogadas por gravar. Guardar antes de sair?";
// This is the only question with two lines, joined by CRLF. The first line warns that the current
// puzzle will be replaced, and the second is the usual unsaved-moves question.
const QString CPerguntaConfigurar =
    "A configuração mudou — vai ser gerado um puzzle novo, que substitui o actual.\r\n"
    "Há jogadas por gravar. Guardar antes de continuar?";

// Fixture for the file tests. It adds a temporary folder to Jogo's set-up and starts the game, so
// each test begins after the start-up generation has run once. That is why the tests that count
// expect gerador.Chamadas to be 1.
class Ficheiros : public Jogo {
protected:
    void SetUp() override {
        Jogo::SetUp();
        // If the temporary folder could not be made, every path from Caminho would point nowhere,
        // so the test stops here.
        ASSERT_TRUE(pasta.isValid());
        Iniciar();
    }
    // Joins a relative name onto the temporary folder. A name with a subfolder, such as
    // "nao-existe/jogo.smd", is joined as it stands and no folder is created for it.
    QString Caminho(const char* ANome) const { return pasta.filePath(ANome); }
    // A file that cannot be opened gives an empty array, so a missing file and an empty file
    // compare the same.
    QByteArray Conteudo(const QString& ACaminho) const {
        QFile f(ACaminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Writes raw bytes without the puzzle writer, to plant old contents or malformed files. A
    // failed ASSERT here only leaves this helper, but gtest still records the fatal failure.
    void Gravar(const QString& ACaminho, const QByteArray& ABytes) {
        QFile f(ACaminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ABytes);
    }

    // QTemporaryDir removes the folder and its contents when the fixture is destroyed, so tests
    // cannot see each other's files.
    QTemporaryDir pasta;
};

} // namespace

TEST_F(Ficheiros, SaveWritesTheBoardAndMarksTheDigitsSaved) {
    Escrever(2, 3, '2');
    // With the solution shown, the save must still write the player's digits. The file is read
    // back with 2 at (2,3) and 0 at (2,4), even though the solution would fill (2,4).
    jogo.Executar(TComando::VerSolucao); // the player's digits are saved, not the solution
    // FicheiroGuardar is the save dialog's answer. A path means the user chose it, and an empty
    // optional means the dialog was cancelled.
    janela.FicheiroGuardar = Caminho("jogo.smd");
    EXPECT_TRUE(jogo.GuardarPuzzle());
    EXPECT_TRUE(janela.Perguntas.isEmpty()) << "a new file needs no question";
    EXPECT_EQ(janela.Informacao, QStringList{"Puzzle guardado: jogo.smd"});
    EXPECT_FALSE(jogo.HaJogadasPorGravar());
    // The game's own file reader checks what actually reached the disk, independently of the board
    // in play.
    const auto lido = LerFicheiroPuzzle(Caminho("jogo.smd"));
    EXPECT_EQ(lido->GetCell(2, 3).Value, 2);
    EXPECT_EQ(lido->GetCell(2, 4).Value, 0);
    // Turning the solution view off again lets Escrever make a player move, which makes the board
    // unsaved again.
    jogo.Executar(TComando::VerSolucao);
    Escrever(2, 4, '1');
    EXPECT_TRUE(jogo.HaJogadasPorGravar()) << "one more digit is unsaved again";
}

TEST_F(Ficheiros, SaveOverAnExistingFileAsksFirst) {
    const QString caminho = Caminho("velho.smd");
    Gravar(caminho, "conteudo antigo");
    Escrever(2, 3, '2');
    janela.FicheiroGuardar = caminho;
    // Only Sim writes. Não and Cancelar come first, so the old content is still on disk when the
    // Sim case runs.
    struct {
        TResposta resposta;
        bool gravado;
    } casos[] = {{R::Nao, false}, {R::Cancelar, false}, {R::Sim, true}};
    for (const auto& caso : casos) {
        // A marker line. It stays first only when no success line was written, which shows that a
        // refused save reports nothing.
        janela.Informacao = QStringList{"antes"};
        janela.Perguntas.clear();
        // Respostas queues one answer for each question the game asks, in order.
        janela.Respostas = {caso.resposta};
        EXPECT_EQ(jogo.GuardarPuzzle(), caso.gravado);
        EXPECT_EQ(janela.Perguntas, QStringList{"O ficheiro \"velho.smd\" já existe. Substituir?"});
        // ComCancelar records, for each question, whether a Cancelar button was offered. The
        // replace question offers none, so every entry must be false; the check also passes when
        // no entry was recorded.
        EXPECT_EQ(janela.ComCancelar, std::vector<bool>(janela.ComCancelar.size(), false));
        EXPECT_EQ(Conteudo(caminho) == "conteudo antigo", !caso.gravado);
        EXPECT_EQ(janela.Informacao.first() == "antes", !caso.gravado);
    }
}

TEST_F(Ficheiros, CancelledSaveDialogWritesNothing) {
    Escrever(2, 3, '2');
    // reset() empties the optional, so the save dialog counts as cancelled. GuardarPuzzle returns
    // false, the moves stay unsaved and the folder stays empty.
    janela.FicheiroGuardar.reset();
    EXPECT_FALSE(jogo.GuardarPuzzle());
    EXPECT_TRUE(jogo.HaJogadasPorGravar());
    EXPECT_TRUE(QDir(pasta.path()).isEmpty());
}

TEST_F(Ficheiros, AFailedWriteRaisesAndLeavesTheDigitsUnsaved) {
    Escrever(2, 3, '2');
    // The folder "nao-existe" is never created, so the write fails. Called directly, GuardarPuzzle
    // throws ESomadoError instead of reporting the failure.
    janela.FicheiroGuardar = Caminho("nao-existe/jogo.smd");
    EXPECT_THROW(jogo.GuardarPuzzle(), ESomadoError);
    EXPECT_TRUE(jogo.HaJogadasPorGravar());
}

// A save that fails is reported by the general error report, and whatever asked for it (a
// new puzzle, closing the window) does not go on.
TEST_F(Ficheiros, AFailedSaveIsReportedAndStopsWhatAskedForIt) {
    Escrever(2, 3, '2');
    janela.FicheiroGuardar = Caminho("nao-existe/jogo.smd");
    const QString erro = "Não foi possível gravar o ficheiro \"jogo.smd\": a pasta não existe";

    // Through Executar, the same failure is caught and shown in janela.Erros; nothing is thrown to
    // the caller.
    EXPECT_NO_THROW(jogo.Executar(TComando::Guardar));
    EXPECT_EQ(janela.Erros, QStringList{erro});

    // Gerar with unsaved moves asks first. Sim leads to the failing save, which is reported again,
    // and generation does not run.
    janela.Respostas = {R::Sim};
    jogo.Executar(TComando::Gerar);
    EXPECT_EQ(gerador.Chamadas, 1) << "only the start-up generation";

    // PodeFechar follows the same path and gives the third copy of the error: one for Guardar, one
    // for Gerar and one for closing. Closing is refused, and the moves and the digit are kept.
    janela.Respostas = {R::Sim};
    EXPECT_FALSE(jogo.PodeFechar());
    EXPECT_EQ(janela.Erros, (QStringList{erro, erro, erro}));
    EXPECT_TRUE(jogo.HaJogadasPorGravar());
    EXPECT_EQ(Celula(2, 3).Value, 2);
}

// A disk that cannot take the whole file: the old file stays, the error is reported and the
// moves stay unsaved, so leaving asks again. The file size limit stands in for a full disk.
TEST_F(Ficheiros, SavingOnAFullDiskKeepsTheOldFileAndTheMovesUnsaved) {
    // An earlier save of a smaller board: the 9 × 9 text is longer than the limit.
    const QByteArray antigo = TextoDoPuzzle(TSomadoBoard(6));
    // The 6 × 6 board's text is planted as the earlier file. Its length sets the size limit below.
    Gravar(Caminho("jogo.smd"), antigo);
    SOMADO_PRECISA_DE_LIMITES_NO_FILHO();
    TOpcoesFilho opcoes;
    // The limit is the old file's size plus 10 bytes. The ASSERT on the next line confirms that
    // the 9 × 9 text goes past it, so the save cannot complete.
    opcoes.LimiteFicheiro = antigo.size() + 10;
    ASSERT_GT(TextoDoPuzzle(*CriarPuzzleFixo()).size(), opcoes.LimiteFicheiro);
    // The lambda's outcome comes back only as the string it returns. The error lines and the
    // saved/unsaved state are therefore packed into one '|'-joined line.
    const auto resultado = NoFilho(
        [&] {
            Escrever(2, 3, '2');
            Escrever(2, 4, '4');
            janela.FicheiroGuardar = Caminho("jogo.smd");
            // jogo.smd already exists, so the replace question is asked. Sim lets the save try to
            // write.
            janela.Respostas = {R::Sim};
            jogo.Executar(TComando::Guardar);
            return (janela.Erros.join('|') + "|" +
                    (jogo.HaJogadasPorGravar() ? "por gravar" : "gravado"))
                .toStdString();
        },
        opcoes);
    EXPECT_EQ(resultado, "Não foi possível gravar o ficheiro \"jogo.smd\": o ficheiro excede o "
                         "tamanho máximo permitido|por gravar");
    // The old file is unchanged byte for byte, so the partial write never replaced it.
    EXPECT_EQ(Conteudo(Caminho("jogo.smd")), antigo);
    // Hidden files are listed too, to show that the failed save left no extra file in the folder.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"jogo.smd"});
}

TEST_F(Ficheiros, OpenInstallsTheBoardWithItsDigitsAsSaved) {
    // The file carries a digit (7 at (2,3)) and a level (Difícil) that differ from the start-up
    // puzzle, so both can be seen coming back.
    auto board = CriarPuzzleFixo();
    TSomadoCell cell = board->GetCell(2, 3);
    cell.Value = 7;
    board->SetCell(2, 3, cell);
    board->SetDifficulty(TNivelDificuldade::ndDificil);
    GravarFicheiroPuzzle(Caminho("guardado.smd"), *board);

    // The solution view is on before opening. The "Ver Solução" caption after opening shows that
    // the open turned it off.
    jogo.Executar(TComando::VerSolucao);
    janela.FicheiroAbrir = Caminho("guardado.smd");
    jogo.Executar(TComando::Abrir);
    EXPECT_EQ(janela.Informacao, QStringList{"Puzzle aberto: guardado.smd"});
    EXPECT_EQ(Celula(2, 3).Value, 7);
    EXPECT_EQ(jogo.Board()->Difficulty(), TNivelDificuldade::ndDificil);
    EXPECT_EQ(jogo.GameState(), TGameState::gsPlaying);
    EXPECT_EQ(janela.LegendaVerSolucao, "Ver Solução");
    EXPECT_FALSE(jogo.HaJogadasPorGravar());
    // Opening puts the cursor at (1,1).
    EXPECT_EQ(std::pair(janela.Row, janela.Col), std::pair(1, 1));

    // Clearing the opened digits is an unsaved move: the next "Gerar Puzzle" asks.
    jogo.Executar(TComando::Limpar);
    // Cancelar stops the generation, so the generator count stays at the start-up call. The
    // question is still recorded.
    janela.Respostas = {R::Cancelar};
    jogo.Executar(TComando::Gerar);
    EXPECT_EQ(janela.Perguntas, QStringList{CPerguntaGerar});
    EXPECT_EQ(gerador.Chamadas, 1) << "only the start-up generation";
}

// The file carries no run lists; the board in play has them, as the puzzle was made, and the
// aids that read them work on it.
TEST_F(Ficheiros, AnOpenedBoardCarriesItsRunsWithTheirSums) {
    const auto original = CriarPuzzleFixo();
    GravarFicheiroPuzzle(Caminho("runs.smd"), *original);
    // The file reader's board has no horizontal runs, which confirms the runs the game shows after
    // opening are rebuilt rather than read from the file.
    ASSERT_TRUE(LerFicheiroPuzzle(Caminho("runs.smd"))->HorizontalGroups().empty());

    janela.FicheiroAbrir = Caminho("runs.smd");
    jogo.Executar(TComando::Abrir);
    ASSERT_EQ(janela.Informacao, QStringList{"Puzzle aberto: runs.smd"});
    // Takes the runs by value and sorts them by start cell, so the comparison does not depend on
    // the order in which the runs were rebuilt. The boards' own arrays stay as they are.
    const auto porInicio = [](TSomadoGroupArray ARuns) {
        std::sort(ARuns.begin(), ARuns.end(), [](const TSomadoGroup& a, const TSomadoGroup& b) {
            return std::pair(a.StartRow, a.StartCol) < std::pair(b.StartRow, b.StartCol);
        });
        return ARuns;
    };
    EXPECT_EQ(porInicio(jogo.Board()->HorizontalGroups()), porInicio(original->HorizontalGroups()));
    EXPECT_EQ(porInicio(jogo.Board()->VerticalGroups()), porInicio(original->VerticalGroups()));
    // The runs area is asked about (1,1), which lies in the fixed puzzle's runs.
    EXPECT_FALSE(DescreverRunsDaCelula(*jogo.Board(), 1, 1).isEmpty())
        << "the runs area reads them";
}

namespace {

// Two white cells across two rows, every run "4 in 2": 1 3 over 3 1, or 3 1 over 1 3. No
// reasoning finishes a board with two solutions.
std::unique_ptr<TSomadoBoard> DuasSolucoes() {
    // Clues at (0,1) and (0,2) carry down sums of 4, and clues at (1,0) and (2,0) carry right sums
    // of 4. The four white cells hold the stored solution 1 3 over 3 1, so each run sums to 1 + 3
    // = 4.
    auto board = std::make_unique<TSomadoBoard>(6);
    // The arguments are the right sum, then the down sum. A 0 in either marks no run in that
    // direction.
    const auto pista = [&](int32_t r, int32_t c, int32_t ADireita, int32_t AAbaixo) {
        TSomadoCell cell;
        cell.CellType = TCellType::ctClue;
        cell.RightSum = ADireita;
        cell.DownSum = AAbaixo;
        board->SetCell(r, c, cell);
    };
    pista(0, 1, 0, 4);
    pista(0, 2, 0, 4);
    pista(1, 0, 4, 0);
    pista(2, 0, 4, 0);
    // The first tuple is typed explicitly so the braced lists after it deduce the same type for
    // the initializer list.
    for (const auto& [r, c, digito] : {std::tuple{1, 1, 1}, {1, 2, 3}, {2, 1, 3}, {2, 2, 1}}) {
        TSomadoCell cell;
        cell.CellType = TCellType::ctEmpty;
        cell.Solution = digito;
        board->SetCell(r, c, cell);
    }
    return board;
}

std::unique_ptr<TSomadoBoard> Semeado(TNivelDificuldade ANivel) {
    // The fixed seed 7 gives the same 9 × 9 board on every call for a given level. parar is never
    // set, so the generation is never stopped.
    TAleatorio aleatorio(7);
    const std::atomic<bool> parar{false};
    return GerarPuzzleComAleatorio(TTamanhoTabuleiro::tt9, ANivel, 0, aleatorio, parar);
}

} // namespace

// A file's level is its tag: when the reasoning of that level cannot finish the board from its
// clues, the opening says so, once; the board's own size and level are shown under the size
// label.
TEST_F(Ficheiros, AnOpenedBoardItsLevelCannotFinishSaysSo) {
    using N = TNivelDificuldade;
    // Each case builds a board, tags it with etiqueta and saves it. linha is the extra information
    // line expected on opening, and nullptr means the tagged level is enough to finish the board.
    const struct {
        const char* caso;
        std::function<std::unique_ptr<TSomadoBoard>()> fazer;
        N etiqueta;
        const char* linha;
    } casos[] = {
        {"the fixed puzzle, solved by combinations", [] { return CriarPuzzleFixo(); }, N::ndFacil,
         nullptr},
        {"a board made for Difícil, as Difícil", [] { return Semeado(N::ndDificil); }, N::ndDificil,
         nullptr},
        {"a board made for Difícil, tagged Fácil", [] { return Semeado(N::ndDificil); }, N::ndFacil,
         "Este puzzle precisa de mais do que o raciocínio do nível Fácil."},
        {"a board made for Muito Difícil, tagged Médio", [] { return Semeado(N::ndMuitoDificil); },
         N::ndMedio, "Este puzzle precisa de mais do que o raciocínio do nível Médio."},
        {"two solutions, tagged Muito Difícil", DuasSolucoes, N::ndMuitoDificil,
         "Este puzzle precisa de mais do que o raciocínio do nível Muito Difícil."},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        // The board is built fresh for each case, because the tag is then written onto it.
        std::unique_ptr<TSomadoBoard> board = caso.fazer();
        ASSERT_NE(board, nullptr);
        // The tag replaces whatever level the board was made for. The opening checks the file
        // against this tag.
        board->SetDifficulty(caso.etiqueta);
        GravarFicheiroPuzzle(Caminho("nivel.smd"), *board);
        janela.FicheiroAbrir = Caminho("nivel.smd");
        jogo.Executar(TComando::Abrir);
        // Every case expects the "Puzzle aberto" line, and the cases that need it also expect
        // linha.
        QStringList esperadas{"Puzzle aberto: nivel.smd"};
        if (caso.linha) esperadas << caso.linha;
        EXPECT_EQ(janela.Informacao, esperadas);
        // For example, the first case expects "Puzzle: 9x9, Fácil", built from the opened board's
        // size and the tag's name.
        EXPECT_EQ(
            jogo.LegendaPuzzle(),
            QStringLiteral("Puzzle: %1x%1, %2").arg(board->Size()).arg(NomeDoNivel(caso.etiqueta)));
        // Said on opening only: the next move's report does not bring it back.
        jogo.Executar(TComando::Verificar);
        // After Verificar, no information line contains "precisa de mais", so the warning appeared
        // on opening only.
        EXPECT_FALSE(janela.Informacao.join(u'\n').contains("precisa de mais"));
    }
    // A board with no white cell has no puzzle to name.
    jogo.AplicarTamanhoSemPuzzle(TTamanhoTabuleiro::tt6);
    // After a board size is applied with no puzzle, the caption is empty.
    EXPECT_EQ(jogo.LegendaPuzzle(), QString());
}

TEST_F(Ficheiros, AFailedOpenKeepsEverythingAndReportsTwoLines) {
    Escrever(2, 3, '2');
    // A copy of the board is kept so that its size can be compared after each failed open.
    const TSomadoBoard antes = *jogo.Board();
    struct {
        const char* nome;
        QByteArray bytes;
        const char* mensagem;
    } casos[] = {
        {"curto.smd", "[SOMADO tamanho=9 dificuldade=0 score=0]\r\n",
         "Ficheiro .smd truncado — faltam linhas."},
        {"pequeno.smd", "[SOMADO tamanho=5 dificuldade=0 score=0]\r\n",
         "Tamanho de tabuleiro fora do intervalo [6..25]: 5"},
    };
    for (const auto& caso : casos) {
        Gravar(Caminho(caso.nome), caso.bytes);
        janela.FicheiroAbrir = Caminho(caso.nome);
        // The digit at (2,3) is unsaved, so opening asks first. Não lets the open go on to read
        // the file without saving.
        janela.Respostas = {R::Nao};
        jogo.Executar(TComando::Abrir);
        // A failed open gives exactly two lines: the general sentence, then the reader's own
        // message.
        EXPECT_EQ(janela.Informacao,
                  (QStringList{"Não foi possível abrir este ficheiro.", caso.mensagem}));
        // The board in play is untouched: the same digit, the same size, and the moves still
        // unsaved.
        EXPECT_EQ(Celula(2, 3).Value, 2);
        EXPECT_EQ(jogo.Board()->Size(), antes.Size());
        EXPECT_TRUE(jogo.HaJogadasPorGravar());
    }
    // A file that is not there gives the reader's own message, naming the file.
    janela.FicheiroAbrir = Caminho("sumiu.smd");
    // Não answers the question again, because the moves are still unsaved after the failed opens
    // above.
    janela.Respostas = {R::Nao};
    jogo.Executar(TComando::Abrir);
    ASSERT_EQ(janela.Informacao.size(), 2);
    EXPECT_TRUE(janela.Informacao[1].contains("sumiu.smd"));
    // The message names the file but must not contain the temporary folder's path.
    EXPECT_FALSE(janela.Informacao[1].contains(pasta.path())) << "no folder in messages";
}

// Every branch of the unsaved-moves question before opening another puzzle.
TEST_F(Ficheiros, QuestionBeforeOpening) {
    const QString outro = Caminho("outro.smd");
    // Written once; every case tries to open this same file.
    GravarFicheiroPuzzle(outro, *CriarPuzzleFixo());
    struct Caso {
        const char* nome;
        TResposta resposta;
        std::optional<QString> guardarEm; // the save dialog's answer after "Sim"
        bool abre;
        bool gravou;
    };
    // Only "Sim and saved" writes salvo.smd. A cancelled save after Sim stops the open just as
    // Cancelar does, and Não opens without writing.
    const Caso casos[] = {
        {"Sim and saved", R::Sim, Caminho("salvo.smd"), true, true},
        {"Sim, save cancelled", R::Sim, std::nullopt, false, false},
        {"Não", R::Nao, std::nullopt, true, false},
        {"Cancelar or dismissed", R::Cancelar, std::nullopt, false, false},
    };
    for (const Caso& caso : casos) {
        // Iniciar gives each case a fresh puzzle. The file, the questions and the dialog count are
        // reset so that nothing carries over from the previous case.
        Iniciar();
        QFile::remove(Caminho("salvo.smd"));
        janela.Perguntas.clear();
        janela.DialogosAbrir = 0;
        Escrever(2, 3, '2');
        janela.Respostas = {caso.resposta};
        janela.FicheiroGuardar = caso.guardarEm;
        janela.FicheiroAbrir = outro;
        jogo.Executar(TComando::Abrir);
        EXPECT_EQ(janela.Perguntas, QStringList{CPerguntaAbrir}) << caso.nome;
        EXPECT_EQ(janela.ComCancelar, std::vector<bool>(janela.ComCancelar.size(), true));
        // DialogosAbrir is 1 only when the answer let the open go on, which shows that the open
        // dialog comes after the question.
        EXPECT_EQ(janela.DialogosAbrir, caso.abre ? 1 : 0) << caso.nome;
        // The opened fixed puzzle has no digit at (2,3), so an open shows 0 there.
        EXPECT_EQ(Celula(2, 3).Value, caso.abre ? 0 : 2) << caso.nome;
        EXPECT_EQ(QFile::exists(Caminho("salvo.smd")), caso.gravou) << caso.nome;
        // ComCancelar is cleared at the end because it is not reset at the top of the loop.
        janela.ComCancelar.clear();
    }
}

TEST_F(Ficheiros, NoQuestionWithoutUnsavedMoves) {
    // There are no moves yet, so Gerar asks nothing. Waiting for the work makes the count show two
    // generations: start-up and this one.
    jogo.Executar(TComando::Gerar);
    janela.EsperarTrabalho();
    EXPECT_EQ(gerador.Chamadas, 2);
    EXPECT_TRUE(jogo.PodeSair());
    // Cancelling the open dialog with no moves asks no question.
    janela.FicheiroAbrir.reset();
    jogo.Executar(TComando::Abrir);
    EXPECT_TRUE(janela.Perguntas.isEmpty());
    // A hint is a digit like any other.
    jogo.Executar(TComando::Dica);
    // The hint's digit is unsaved, so leaving now asks, and Cancelar makes PodeSair return false.
    janela.Respostas = {R::Cancelar};
    EXPECT_FALSE(jogo.PodeSair());
    EXPECT_EQ(janela.Perguntas, QStringList{CPerguntaSair});
}

TEST_F(Ficheiros, LeavingAsksAndOnlyAWrittenFileLetsSimGoOn) {
    // Leaving goes on after Não, or after Sim when the save dialog gives a path. It stops after
    // Cancelar, or after Sim with a cancelled save.
    struct {
        TResposta resposta;
        std::optional<QString> guardarEm;
        bool sai;
    } casos[] = {{R::Nao, std::nullopt, true},
                 {R::Cancelar, std::nullopt, false},
                 {R::Sim, std::nullopt, false},
                 {R::Sim, Caminho("saida.smd"), true}};
    for (const auto& caso : casos) {
        Iniciar();
        Escrever(2, 3, '2');
        janela.Respostas = {caso.resposta};
        janela.FicheiroGuardar = caso.guardarEm;
        EXPECT_EQ(jogo.PodeSair(), caso.sai);
    }
    // The file is written by the last case, the only one whose dialog gave a path.
    EXPECT_TRUE(QFile::exists(Caminho("saida.smd")));
    // The Sair command reaches the window as exactly one close request.
    jogo.Executar(TComando::Sair);
    EXPECT_EQ(janela.PedidosDeFecho, 1);
}

namespace {

// Fixture for the configuration command. Unlike Ficheiros it has no temporary folder.
class Configuracao : public Jogo {
protected:
    void SetUp() override {
        Jogo::SetUp();
        Iniciar();
    }
    // The user's edit of the dialog, and OK.
    void Configurar(std::function<void(TConfiguracao&)> AEdicao, bool AOk = true) {
        // Stands for the user's session in the dialog: the edit is applied to the dialog's copy,
        // and AOk chooses OK (true) or Cancelar (false). The edit and the choice are captured by
        // value because the function is kept in janela after this call returns.
        janela.Editar = [AEdicao, AOk](TConfiguracao& c) {
            AEdicao(c);
            return AOk;
        };
        jogo.Executar(TComando::Configurar);
        // Waits for any generation the change started, so the checks see its result.
        janela.EsperarTrabalho();
    }
};

} // namespace

TEST_F(Configuracao, TheDialogShowsTheCurrentSettings) {
    Configurar([](TConfiguracao&) {}, false);
    // Mostrada holds the settings the dialog was opened with. These are the defaults the start-up
    // game has.
    ASSERT_TRUE(janela.Mostrada);
    EXPECT_EQ(janela.Mostrada->Tamanho, TTamanhoTabuleiro::tt9);
    EXPECT_EQ(janela.Mostrada->Nivel, TNivelDificuldade::ndFacil);
    EXPECT_EQ(janela.Mostrada->TamanhoLote, TTamanhoTabuleiro::tt9);
    EXPECT_EQ(janela.Mostrada->ModoLote, TModoDificuldadeLote::mdlProgressivo);
    EXPECT_EQ(janela.Mostrada->QuantidadeLote, 40);
    EXPECT_TRUE(janela.Mostrada->TituloLote.isEmpty());
}

TEST_F(Configuracao, CancelChangesNothing) {
    // The edits are made and then cancelled. The configuration keeps Fácil and 40, and nothing is
    // generated.
    Configurar(
        [](TConfiguracao& c) {
            c.Nivel = TNivelDificuldade::ndDificil;
            c.QuantidadeLote = 7;
        },
        false);
    EXPECT_EQ(jogo.Configuracao().Nivel, TNivelDificuldade::ndFacil);
    EXPECT_EQ(jogo.Configuracao().QuantidadeLote, 40);
    EXPECT_EQ(gerador.Chamadas, 1);
}

TEST_F(Configuracao, OkWithoutChangesOrWithBatchChangesOnlyGeneratesNothing) {
    // The marker line stays, so OK with no change writes no information line and generates
    // nothing.
    janela.Informacao = QStringList{"antes"};
    Configurar([](TConfiguracao&) {});
    EXPECT_EQ(gerador.Chamadas, 1);
    EXPECT_EQ(janela.Informacao, QStringList{"antes"});

    // An unsaved digit is present before the batch-only change. No question is asked and the digit
    // stays, because batch settings do not replace the board.
    Escrever(2, 3, '2');
    Configurar([](TConfiguracao& c) {
        c.TamanhoLote = TTamanhoTabuleiro::tt6;
        c.ModoLote = TModoDificuldadeLote::mdlFixa;
        c.DificuldadeLote = TNivelDificuldade::ndMedio;
        c.QuantidadeLote = 12;
        c.TituloLote = "Verão";
    });
    EXPECT_EQ(gerador.Chamadas, 1);
    EXPECT_TRUE(janela.Perguntas.isEmpty());
    EXPECT_EQ(jogo.Configuracao().TamanhoLote, TTamanhoTabuleiro::tt6);
    EXPECT_EQ(jogo.Configuracao().ModoLote, TModoDificuldadeLote::mdlFixa);
    EXPECT_EQ(jogo.Configuracao().DificuldadeLote, TNivelDificuldade::ndMedio);
    EXPECT_EQ(jogo.Configuracao().QuantidadeLote, 12);
    EXPECT_EQ(jogo.Configuracao().TituloLote, "Verão");
    EXPECT_EQ(Celula(2, 3).Value, 2);
}

TEST_F(Configuracao, ALevelChangeGeneratesAtOnce) {
    // There are no unsaved moves, so the level change generates at once with the new level and
    // asks nothing.
    Configurar([](TConfiguracao& c) { c.Nivel = TNivelDificuldade::ndDificil; });
    EXPECT_EQ(gerador.Chamadas, 2);
    EXPECT_EQ(gerador.Nivel, TNivelDificuldade::ndDificil);
    EXPECT_EQ(jogo.Board()->Difficulty(), TNivelDificuldade::ndDificil);
    EXPECT_TRUE(janela.Perguntas.isEmpty());
}

// The question before a change replaces a board with unsaved moves, branch by branch.
TEST_F(Configuracao, QuestionBeforeAChange) {
    // This test has its own temporary folder because the Configuracao fixture has none.
    QTemporaryDir pasta;
    struct Caso {
        const char* nome;
        TResposta resposta;
        std::optional<QString> guardarEm;
        bool gera;
    };
    // gera marks the cases where the board is replaced. The two cases that stop (Cancelar, and Sim
    // with a cancelled save) leave the board in place.
    const Caso casos[] = {
        {"Cancelar", R::Cancelar, std::nullopt, false},
        {"Sim, save cancelled", R::Sim, std::nullopt, false},
        {"Sim and saved", R::Sim, pasta.filePath("antes.smd"), true},
        {"Não", R::Nao, std::nullopt, true},
    };
    for (const Caso& caso : casos) {
        Iniciar();
        // The count is reset after Iniciar so that it holds only the generations caused by the
        // change.
        gerador.Chamadas = 0;
        janela.Perguntas.clear();
        Escrever(2, 3, '2');
        janela.Respostas = {caso.resposta};
        janela.FicheiroGuardar = caso.guardarEm;
        // The change mixes board settings (size and level) with a batch setting, so the test can
        // show that they are treated differently.
        Configurar([](TConfiguracao& c) {
            c.Tamanho = TTamanhoTabuleiro::tt6;
            c.Nivel = TNivelDificuldade::ndMedio;
            c.QuantidadeLote = 9;
        });
        EXPECT_EQ(janela.Perguntas, QStringList{CPerguntaConfigurar}) << caso.nome;
        EXPECT_EQ(jogo.Configuracao().QuantidadeLote, 9)
            << "batch settings stay whatever the answer";
        EXPECT_EQ(gerador.Chamadas, caso.gera ? 1 : 0) << caso.nome;
        // When nothing is generated, the board settings stay at the start-up values: Fácil and 9 ×
        // 9.
        EXPECT_EQ(jogo.Configuracao().Nivel,
                  caso.gera ? TNivelDificuldade::ndMedio : TNivelDificuldade::ndFacil)
            << caso.nome;
        EXPECT_EQ(jogo.Configuracao().Tamanho,
                  caso.gera ? TTamanhoTabuleiro::tt6 : TTamanhoTabuleiro::tt9)
            << caso.nome;
        EXPECT_EQ(jogo.Board()->Size(), caso.gera ? 6 : 9) << caso.nome;
        EXPECT_EQ(janela.LegendaTamanho,
                  caso.gera ? "Tamanho seleccionado: 6x6" : "Tamanho seleccionado: 9x9");
    }
}

TEST_F(Configuracao, FailedGenerationAfterASizeChangeGivesAnEmptyBoard) {
    // Makes every generation fail from here on.
    gerador.Falhar = true;
    // Even with generation failing, the size change gives a 15 × 15 board. The caption and the
    // configuration follow it, and a single line suggests generating later.
    Configurar([](TConfiguracao& c) { c.Tamanho = TTamanhoTabuleiro::tt15; });
    ASSERT_EQ(jogo.Board()->Size(), 15);
    EXPECT_EQ(janela.LegendaTamanho, "Tamanho seleccionado: 15x15");
    EXPECT_EQ(janela.Informacao,
              QStringList{"Tamanho alterado para 15x15 — gere um puzzle novo quando quiser."});
    EXPECT_EQ(jogo.Configuracao().Tamanho, TTamanhoTabuleiro::tt15);
}

TEST_F(Configuracao, FailedGenerationAfterALevelChangeKeepsThePuzzle) {
    // The digit at (2,3) is written before the level change, so the test can check that a failed
    // generation leaves the puzzle and its digits in place.
    Escrever(2, 3, '2');
    jogo.GuardarValoresBase();
    gerador.Falhar = true;
    // The level change is kept in the configuration, but the 9 × 9 board and its digit stay. Three
    // information lines are reported.
    Configurar([](TConfiguracao& c) { c.Nivel = TNivelDificuldade::ndMuitoDificil; });
    EXPECT_EQ(jogo.Board()->Size(), 9);
    EXPECT_EQ(Celula(2, 3).Value, 2);
    EXPECT_EQ(janela.Informacao.size(), 3);
    EXPECT_EQ(jogo.Configuracao().Nivel, TNivelDificuldade::ndMuitoDificil);
}

// A game named at start-up opens as "Abrir" opens it, but with no question and no dialog,
// even over unsaved moves (there are none at start-up; the flow must not ask either way).
TEST_F(Ficheiros, AFileNamedAtStartUpOpensWithoutQuestionOrDialog) {
    auto board = CriarPuzzleFixo();
    // The file carries a digit (4 at (2,3)) and a level (Médio) that differ from the start-up
    // puzzle, so both can be seen coming back.
    TSomadoCell cell = board->GetCell(2, 3);
    cell.Value = 4;
    board->SetCell(2, 3, cell);
    board->SetDifficulty(TNivelDificuldade::ndMedio);
    // A name as a desktop hands it over: accented, with spaces, in a folder of its own.
    ASSERT_TRUE(QDir(pasta.path()).mkpath("Jogos guardados"));
    const QString caminho = Caminho("Jogos guardados/Pássaro ção 1.smd");
    GravarFicheiroPuzzle(caminho, *board);

    // Opening a file named at start-up asks no question, shows no dialog, reports no error and
    // does not generate again.
    jogo.AbrirFicheiroIndicado(caminho);
    EXPECT_EQ(janela.Informacao, QStringList{"Puzzle aberto: Pássaro ção 1.smd"});
    EXPECT_EQ(Celula(2, 3).Value, 4);
    EXPECT_EQ(jogo.Board()->Difficulty(), TNivelDificuldade::ndMedio);
    EXPECT_EQ(jogo.GameState(), TGameState::gsPlaying);
    EXPECT_FALSE(jogo.HaJogadasPorGravar());
    EXPECT_EQ(std::pair(janela.Row, janela.Col), std::pair(1, 1));
    EXPECT_TRUE(janela.Perguntas.isEmpty());
    EXPECT_EQ(janela.DialogosAbrir, 0);
    EXPECT_TRUE(janela.Erros.isEmpty());
    EXPECT_EQ(gerador.Chamadas, 1) << "only the start-up generation";
}

TEST_F(Ficheiros, AFileNamedAtStartUpThatCannotBeReadLeavesTheFirstPuzzle) {
    // A header with size 5, below the allowed range.
    Gravar(Caminho("estragado.smd"), "[SOMADO tamanho=5 dificuldade=0 score=0]\r\n");
    // The explicit length 8 keeps the embedded NUL bytes; without it, QByteArray would stop at the
    // first \0.
    Gravar(Caminho("binario.smd"), QByteArray("\x7f"
                                              "ELF\0\0\xff\xfe",
                                              8));
    struct {
        QString caminho;
        QString mensagem; // the reader's own second line; empty: checked by name below
    } casos[] = {
        {Caminho("estragado.smd"), "Tamanho de tabuleiro fora do intervalo [6..25]: 5"},
        {Caminho("binario.smd"), {}},
        {Caminho("não existe.smd"), {}},
        {pasta.path(), {}}, // a folder
    };
    for (const auto& caso : casos) {
        // A fresh start for each case; the copy is the puzzle that must survive the failed open.
        Iniciar();
        const TSomadoBoard primeiro = *jogo.Board();
        jogo.AbrirFicheiroIndicado(caso.caminho);
        ASSERT_EQ(janela.Informacao.size(), 2) << caso.caminho.toStdString();
        EXPECT_EQ(janela.Informacao[0], "Não foi possível abrir este ficheiro.");
        // Only the bad-size case has a known message. For the others, the check is that the reader
        // said something.
        if (caso.mensagem.isEmpty()) {
            EXPECT_FALSE(janela.Informacao[1].isEmpty());
        } else {
            EXPECT_EQ(janela.Informacao[1], caso.mensagem);
        }
        // The failure appears in the information lines, not in janela.Erros.
        EXPECT_TRUE(janela.Erros.isEmpty()) << "a reading error is no general error";
        EXPECT_TRUE(janela.Perguntas.isEmpty());
        EXPECT_EQ(janela.DialogosAbrir, 0);
        // The first puzzle stays, ready to play.
        EXPECT_EQ(jogo.Board()->Size(), primeiro.Size());
        // Every cell's type matches the first puzzle, so the board was not replaced.
        for (int32_t r = 0; r < primeiro.Size(); ++r)
            for (int32_t c = 0; c < primeiro.Size(); ++c)
                EXPECT_EQ(Celula(r, c).CellType, primeiro.GetCell(r, c).CellType);
        EXPECT_EQ(jogo.GameState(), TGameState::gsPlaying);
        EXPECT_FALSE(jogo.HaJogadasPorGravar());
    }
}

#ifndef _WIN32
// While "Guardar" asks about replacing the file, another program puts a link to another file,
// or another folder, in its place: the save must not follow the name into that file unasked.
TEST_F(Ficheiros, ANameThatLeadsElsewhereByTheTimeOfTheAnswerIsAskedAbout) {
    // Each swap runs while the replace question is open. The first turns the file into a link to
    // vitima.txt. The second moves folder d aside and puts in its place a link to a new folder
    // holding a copy of the game.
    const std::pair<const char*, std::function<void(const QString&)>> trocas[] = {
        {"ligação para outro ficheiro",
         [this](const QString& AJogo) {
             ASSERT_TRUE(QFile::remove(AJogo));
             ASSERT_TRUE(QFile::link(Caminho("vitima.txt"), AJogo));
         }},
        {"pasta trocada por uma ligação",
         [this](const QString&) {
             ASSERT_TRUE(QDir(pasta.path()).rename(QStringLiteral("d"), QStringLiteral("d.velha")));
             ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("outra")));
             ASSERT_TRUE(QFile::copy(Caminho("d.velha/g.smd"), Caminho("outra/g.smd")));
             ASSERT_TRUE(QFile::link(Caminho("outra"), Caminho("d")));
         }},
    };
    for (const auto& [nome, trocar] : trocas) {
        SCOPED_TRACE(nome);
        // removeRecursively also deletes the temporary folder itself; mkpath makes it again along
        // with d.
        QDir(pasta.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(Caminho("d")));
        const QString jogoEm = Caminho("d/g.smd");
        GravarFicheiroPuzzle(jogoEm, *CriarPuzzleFixo());
        // vitima.txt holds another program's text, which must still be there after the save.
        QFile vitima(Caminho("vitima.txt"));
        ASSERT_TRUE(vitima.open(QIODevice::WriteOnly));
        vitima.write("o que outro programa lá tinha\n");
        vitima.close();
        // The game is opened from this path, so the save goes back to a file the game knows.
        janela.FicheiroAbrir = jogoEm;
        jogo.Executar(TComando::Abrir);
        Escrever(2, 3, '2');

        janela.FicheiroGuardar = jogoEm;
        janela.Perguntas.clear();
        // trocar is copied by init-capture because before C++20 a structured binding cannot be
        // named in a lambda capture list.
        janela.DurantePergunta = [&, trocar = trocar] { trocar(jogoEm); };
        // Sim answers the replace question. Não answers the second question, which is about the
        // change.
        janela.Respostas = {R::Sim, R::Nao};
        EXPECT_FALSE(jogo.GuardarPuzzle());
        ASSERT_EQ(janela.Perguntas.size(), 2);
        EXPECT_TRUE(janela.Perguntas[1].contains(QStringLiteral("alterado por outro programa")));
        EXPECT_EQ(Conteudo(Caminho("vitima.txt")), QByteArray("o que outro programa lá tinha\n"));
        EXPECT_TRUE(jogo.HaJogadasPorGravar());
        // Limpar removes the moves before the next swap; Não is queued in case it asks.
        janela.Respostas = {R::Nao};
        jogo.Executar(TComando::Limpar);
    }
}
#endif

// Two copies of the program on one file: the second save over it asks first, instead of
// silently dropping what the other copy saved.
TEST_F(Ficheiros, SavingOverAFileChangedBySomeoneElseAsksFirst) {
    // The change question is asked after the usual replace question, when the file differs from
    // what this game last opened or saved.
    const QString caminho = Caminho("partilhado.smd");
    const QString alterado =
        "O ficheiro \"partilhado.smd\" foi alterado por outro programa depois de aberto ou "
        "guardado aqui. Substituir mesmo assim?";
    const QString existe = "O ficheiro \"partilhado.smd\" já existe. Substituir?";
    GravarFicheiroPuzzle(caminho, *CriarPuzzleFixo());
    janela.FicheiroAbrir = caminho;
    jogo.Executar(TComando::Abrir);
    Escrever(2, 3, '2');
    janela.FicheiroGuardar = caminho;

    // The other copy saves its own moves (a different text) meanwhile.
    auto outro = CriarPuzzleFixo();
    // The other copy's digit, 7 at (2,1), makes its text differ from the file this game opened.
    TSomadoCell cell = outro->GetCell(2, 1);
    cell.Value = 7;
    outro->SetCell(2, 1, cell);
    GravarFicheiroPuzzle(caminho, *outro);
    const QByteArray doOutro = Conteudo(caminho);

    // Sim to replace, then Não to the change question: nothing is written, and the other copy's
    // text stays.
    janela.Respostas = {R::Sim, R::Nao};
    EXPECT_FALSE(jogo.GuardarPuzzle());
    EXPECT_EQ(janela.Perguntas, (QStringList{existe, alterado}));
    EXPECT_EQ(Conteudo(caminho), doOutro);
    EXPECT_TRUE(jogo.HaJogadasPorGravar());

    janela.Perguntas.clear();
    // Sim to both questions writes this game's board, digit 2 at (2,3), over the other copy's
    // text.
    janela.Respostas = {R::Sim, R::Sim};
    EXPECT_TRUE(jogo.GuardarPuzzle());
    EXPECT_EQ(janela.Perguntas, (QStringList{existe, alterado}));
    EXPECT_EQ(LerFicheiroPuzzle(caminho)->GetCell(2, 3).Value, 2);

    // Unchanged since this save: only the usual question.
    Escrever(2, 4, '4');
    // The file now matches this game's own last save, so only the replace question is asked.
    janela.Perguntas.clear();
    janela.Respostas = {R::Sim};
    EXPECT_TRUE(jogo.GuardarPuzzle());
    EXPECT_EQ(janela.Perguntas, QStringList{existe});
}

// Another program's write of the same size, with the modification time it had before (a
// write within the file system's clock tick), is still seen: the content differs.
TEST_F(Ficheiros, AChangeThatKeepsSizeAndTimeIsStillSeen) {
    const QString caminho = Caminho("partilhado.smd");
    GravarFicheiroPuzzle(caminho, *CriarPuzzleFixo());
    janela.FicheiroAbrir = caminho;
    jogo.Executar(TComando::Abrir);
    // The modification time is read before the other program's write, so that it can be put back
    // afterwards.
    const QDateTime antes = QFileInfo(caminho).lastModified();
    Escrever(2, 3, '2');

    QByteArray texto = Conteudo(caminho);
    const qsizetype linha = texto.indexOf("VALUE");
    ASSERT_GE(linha, 0);
    // The first '0' after "VALUE" becomes '5'. One byte is swapped for one byte, so the file size
    // does not change.
    texto[texto.indexOf('0', linha)] = '5';
    QFile outro(caminho);
    ASSERT_TRUE(outro.open(QIODevice::ReadWrite));
    ASSERT_EQ(outro.write(texto), texto.size());
    // The write is flushed before the time is set, so a later flush cannot move the modification
    // time again.
    ASSERT_TRUE(outro.flush());
    ASSERT_TRUE(outro.setFileTime(antes, QFileDevice::FileModificationTime));
    outro.close();
    // Confirms that the file system kept the restored time. Without this, the test could pass
    // because the time changed rather than because the content was compared.
    ASSERT_EQ(QFileInfo(caminho).lastModified(), antes);

    janela.FicheiroGuardar = caminho;
    janela.Respostas = {R::Sim, R::Nao};
    EXPECT_FALSE(jogo.GuardarPuzzle());
    // Two questions (replace, then changed) show that the change was seen even though the size and
    // time matched.
    EXPECT_EQ(janela.Perguntas.size(), 2) << janela.Perguntas.join('|').toStdString();
    EXPECT_EQ(Conteudo(caminho), texto) << "the other program's write stays";
}

// After a failed save no earlier "Puzzle guardado" line stays as if it were this one's.
TEST_F(Ficheiros, AFailedSaveLeavesNoEarlierSuccessLine) {
    Escrever(2, 3, '2');
    janela.FicheiroGuardar = Caminho("jogo.smd");
    // A first save succeeds and leaves its "Puzzle guardado" line.
    ASSERT_TRUE(jogo.GuardarPuzzle());
    ASSERT_EQ(janela.Informacao, QStringList{"Puzzle guardado: jogo.smd"});
    Escrever(2, 4, '4');
    janela.FicheiroGuardar = Caminho("nao-existe/jogo.smd");
    jogo.Executar(TComando::Guardar);
    EXPECT_EQ(janela.Erros,
              QStringList{"Não foi possível gravar o ficheiro \"jogo.smd\": a pasta não existe"});
    // The failed save replaces the earlier success line with a single "not saved" line, and the
    // error itself goes to janela.Erros.
    EXPECT_EQ(janela.Informacao, QStringList{"O puzzle não foi guardado."});
}
