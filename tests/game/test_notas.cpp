// Pencil marks, the current cell's runs, rule conflicts, the play clock and the finish, on the
// fixed 9 × 9 puzzle.
#include "FixtureJogo.h"
#include "VerificadorDePassos.h"
#include "game/AjudasRegras.h"
#include "game/Jogadas.h"

#include "io/UnitSomadoFicheiro.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

using verificador::Bit;

class Notas : public Jogo {
protected:
    void SetUp() override {
        Jogo::SetUp();
        ASSERT_TRUE(pasta.isValid());
        jogo.DefinirFonteDeTempo([this] { return agora; });
        Iniciar();
    }
    void Marcar(int32_t r, int32_t c, int d) {
        jogo.Executar(TPedido::NaCelula(r, c));
        jogo.Executar(TPedido::ComDigito(TComando::AlternarNota, d));
    }
    QString Caminho(const char* ANome) const { return pasta.filePath(ANome); }
    void GuardarEm(const QString& ACaminho) {
        janela.FicheiroGuardar = ACaminho;
        ASSERT_TRUE(jogo.GuardarPuzzle());
    }
    void AbrirDe(const QString& ACaminho) {
        janela.FicheiroAbrir = ACaminho;
        jogo.Executar(TComando::Abrir);
    }

    int64_t agora = 1000;
    QTemporaryDir pasta;
};

TEST_F(Notas, ToggleOnlyInEmptyWhiteCellsAndNotWhileTheSolutionIsShown) {
    Marcar(2, 1, 3);
    Marcar(2, 1, 7);
    EXPECT_EQ(jogo.Notas(2, 1), Bit(3) | Bit(7));
    Marcar(2, 1, 3);
    EXPECT_EQ(jogo.Notas(2, 1), Bit(7));
    Marcar(0, 0, 5); // black
    Marcar(1, 2, 5); // clue
    EXPECT_EQ(jogo.Notas(0, 0), 0);
    EXPECT_EQ(jogo.Notas(1, 2), 0);
    Escrever(2, 2, '5');
    Marcar(2, 2, 4); // holds a digit
    EXPECT_EQ(jogo.Notas(2, 2), 0);
    jogo.Executar(TComando::VerSolucao);
    Marcar(2, 1, 1);
    EXPECT_EQ(jogo.Notas(2, 1), Bit(7));
    jogo.Executar(TComando::VerSolucao);
    EXPECT_TRUE(jogo.HaJogadasPorGravar());
}

TEST_F(Notas, AMarkStaysUnderADigitAndShowsAgainWhenItIsErased) {
    Marcar(2, 1, 7);
    Escrever(2, 1, '6');
    EXPECT_EQ(jogo.Notas(2, 1), Bit(7));
    jogo.Executar(TPedido::NaCelula(2, 1));
    jogo.Executar(TComando::ApagarCelula);
    EXPECT_EQ(jogo.Notas(2, 1), Bit(7));
}

TEST_F(Notas, PlacingADigitTakesItOffTheMarksOfItsTwoRunsOnlyAndUndoPutsThemBack) {
    // (2, 1) is in the across run of row 2 and the down run of column 1.
    Marcar(1, 1, 7); // same down run
    Marcar(2, 8, 7); // same across run, far end
    Marcar(2, 8, 9); // another digit
    Marcar(3, 3, 7); // neither run
    Marcar(6, 1, 7); // column 1, but another down run
    Escrever(2, 1, '7');
    EXPECT_EQ(jogo.Notas(1, 1), 0);
    EXPECT_EQ(jogo.Notas(2, 8), Bit(9));
    EXPECT_EQ(jogo.Notas(3, 3), Bit(7));
    EXPECT_EQ(jogo.Notas(6, 1), Bit(7));
    jogo.Executar(TComando::Desfazer); // one step: the digit and the marks it removed
    EXPECT_EQ(Celula(2, 1).Value, 0);
    EXPECT_EQ(jogo.Notas(1, 1), Bit(7));
    EXPECT_EQ(jogo.Notas(2, 8), Bit(7) | Bit(9));
    jogo.Executar(TComando::Refazer);
    EXPECT_EQ(Celula(2, 1).Value, 7);
    EXPECT_EQ(jogo.Notas(1, 1), 0);
    // Back past the digit and the marks at (6, 1) and (3, 3) to the mark 9 at (2, 8).
    for (int i = 0; i < 4; ++i)
        jogo.Executar(TComando::Desfazer);
    EXPECT_EQ(jogo.Notas(2, 8), Bit(7));
    EXPECT_EQ(janela.Row, 2);
    EXPECT_EQ(janela.Col, 8);
}

TEST_F(Notas, ClearAndClearMarksAreOneStepEach) {
    Marcar(2, 1, 7);
    Marcar(3, 3, 5);
    Escrever(4, 3, '4');
    jogo.Executar(TComando::Limpar);
    EXPECT_EQ(jogo.Notas(2, 1), 0);
    EXPECT_EQ(jogo.Notas(3, 3), 0);
    EXPECT_EQ(Celula(4, 3).Value, 0);
    jogo.Executar(TComando::Desfazer);
    EXPECT_EQ(jogo.Notas(2, 1), Bit(7));
    EXPECT_EQ(jogo.Notas(3, 3), Bit(5));
    EXPECT_EQ(Celula(4, 3).Value, 4);
    jogo.Executar(TComando::ApagarNotas);
    EXPECT_EQ(jogo.Notas(2, 1), 0);
    EXPECT_EQ(Celula(4, 3).Value, 4);
    jogo.Executar(TComando::Desfazer);
    EXPECT_EQ(jogo.Notas(3, 3), Bit(5));
}

// "Preencher notas" (Ctrl+M) only adds what the player has not marked: a cell with marks keeps
// those its runs allow and gets no others, a cell without marks gets the candidates, a cell
// holding a digit keeps its marks. The menu's "Substituir todas as notas" puts the candidates
// everywhere. Each is one step of the history, and a second press changes nothing.
TEST_F(Notas, FillingMarksKeepsThePlayersOwnAndReplacingThemIsOnTheMenu) {
    // (2, 1) may be 7 or 9: the mark 7 stays, and no 9 comes to it.
    Marcar(2, 1, 7);
    // (1, 3) may be 1 or 3: of 1, 5 and 9 only 1 stays.
    for (const int d : {1, 5, 9})
        Marcar(1, 3, d);
    // (1, 1) may be 7 or 9: a lone 2 goes, and the cell gets the candidates as an unmarked cell
    // would (left without marks, the next press would fill it).
    Marcar(1, 1, 2);
    // Under the digit 4, the mark 9 stays as it is.
    Marcar(4, 3, 9);
    Escrever(4, 3, '4');
    const auto marcas = [this] {
        std::vector<uint16_t> todas;
        for (int32_t r = 0; r < 9; ++r)
            for (int32_t c = 0; c < 9; ++c)
                todas.push_back(jogo.Notas(r, c));
        return todas;
    };
    const std::vector<uint16_t> doJogador = marcas();
    const TSomadoBoard& board = *jogo.Board();

    jogo.Executar(TComando::PreencherNotas);
    for (int32_t r = 0; r < 9; ++r)
        for (int32_t c = 0; c < 9; ++c) {
            if (!verificador::Branca(board, r, c)) continue;
            const uint16_t antes = doJogador[static_cast<size_t>(r) * 9 + c];
            const uint16_t candidatos = verificador::CandidatosPorForca(board, r, c);
            const uint16_t esperado = Celula(r, c).Value != 0     ? antes
                                      : (antes & candidatos) != 0 ? antes & candidatos
                                                                  : candidatos;
            EXPECT_EQ(jogo.Notas(r, c), esperado)
                << verificador::Casa(r, c) << " " << verificador::Texto(jogo.Notas(r, c));
        }
    EXPECT_EQ(jogo.Notas(2, 1), Bit(7));
    EXPECT_EQ(jogo.Notas(1, 3), Bit(1));
    EXPECT_EQ(jogo.Notas(1, 1), Bit(7) | Bit(9));
    EXPECT_EQ(jogo.Notas(4, 3), Bit(9));
    const std::vector<uint16_t> preenchidas = marcas();
    // Nothing is left to fill: the second press records no step of its own.
    jogo.Executar(TComando::PreencherNotas);
    EXPECT_EQ(marcas(), preenchidas);
    jogo.Executar(TComando::Desfazer);
    EXPECT_EQ(marcas(), doJogador) << "the fill is one step";
    jogo.Executar(TComando::Refazer);
    EXPECT_EQ(marcas(), preenchidas);

    jogo.Executar(TComando::SubstituirNotas);
    for (int32_t r = 0; r < 9; ++r)
        for (int32_t c = 0; c < 9; ++c) {
            if (!verificador::Branca(board, r, c)) continue;
            const uint16_t esperado = Celula(r, c).Value != 0
                                          ? preenchidas[static_cast<size_t>(r) * 9 + c]
                                          : verificador::CandidatosPorForca(board, r, c);
            EXPECT_EQ(jogo.Notas(r, c), esperado) << verificador::Casa(r, c);
        }
    EXPECT_EQ(jogo.Notas(2, 1), Bit(7) | Bit(9));
    jogo.Executar(TComando::Desfazer);
    EXPECT_EQ(marcas(), preenchidas) << "the replacement is one step";
    jogo.Executar(TComando::Desfazer);
    EXPECT_EQ(marcas(), doJogador);
}

TEST_F(Notas, MarksAndClockSurviveSaveAndReopen) {
    Marcar(2, 1, 7);
    Marcar(7, 8, 1);
    Marcar(7, 8, 9);
    agora += 125000;
    const QString caminho = Caminho("notas.smd");
    GuardarEm(caminho);
    EXPECT_FALSE(jogo.HaJogadasPorGravar());
    // The board part is exactly what any reader of the format expects.
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith(TextoDoPuzzle(*jogo.Board())));
    EXPECT_NE(LerPuzzleDoTexto(bytes), nullptr);

    jogo.Executar(TComando::ApagarNotas);
    agora += 50000;
    janela.Respostas.push_back(TResposta::Nao);
    AbrirDe(caminho);
    EXPECT_EQ(jogo.Notas(2, 1), Bit(7));
    EXPECT_EQ(jogo.Notas(7, 8), Bit(1) | Bit(9));
    EXPECT_EQ(jogo.TempoDeJogoMs(), 125000);
    EXPECT_FALSE(jogo.HaJogadasPorGravar());
    agora += 3000;
    EXPECT_EQ(jogo.TempoDeJogoMs(), 128000);
}

// Help had before a save is still help after the game is opened again: the finish says how
// many explanations it took, as it would have without the save.
TEST_F(Notas, HelpSurvivesSaveAndReopen) {
    ASSERT_TRUE(jogo.Executar(TComando::ExplicarPasso));
    ASSERT_TRUE(jogo.Executar(TComando::ExplicarPasso));
    const QString caminho = Caminho("ajudado.smd");
    GuardarEm(caminho);
    Iniciar();
    AbrirDe(caminho);
    EXPECT_EQ(jogo.Estado().Explicacoes, 2);
    PreencherTudoCorrecto();
    ASSERT_EQ(jogo.GameState(), TGameState::gsSolved);
    EXPECT_TRUE(jogo.Informacao().contains(QStringLiteral("Resolvido com 2 explicações.")))
        << jogo.Informacao().join(u'\n').toStdString();
}

TEST_F(Notas, ADamagedSectionLosesOnlyItsDamagedPartAndSaysSo) {
    const QByteArray puzzle = TextoDoPuzzle(*jogo.Board());
    const std::vector<uint16_t> marcas(81, Bit(5));
    QStringList seccao = LinhasDoEstado({marcas, 7000}, 9);
    const auto texto = [&](const QStringList& ALinhas) {
        return puzzle + ALinhas.join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
    };
    QStringList linhaCurta = seccao, valorForaDoIntervalo = seccao, semTempo = seccao,
                tempoNegativo = seccao;
    linhaCurta[3] = QStringLiteral("0 0 0");
    valorForaDoIntervalo[2].replace(0, 2, QStringLiteral("1"));
    semTempo.removeLast();
    tempoNegativo.last() = QStringLiteral("TEMPO=-5");
    const QString avisoNotas =
        QStringLiteral("As notas guardadas não puderam ser lidas e foram deixadas de fora.");
    const QString avisoTempo =
        QStringLiteral("O tempo de jogo guardado não pôde ser lido e recomeça do zero.");
    const std::vector<uint16_t> nenhuma;
    struct TCaso {
        const char* Nome;
        QByteArray Bytes;
        std::vector<uint16_t> Notas;
        int64_t TempoMs;
        QStringList Avisos;
    };
    const TCaso casos[] = {
        {"sem secção", puzzle, nenhuma, 0, {}},
        {"inteira", texto(seccao), marcas, 7000, {}},
        {"linha curta", texto(linhaCurta), nenhuma, 7000, {avisoNotas}},
        {"marca fora do intervalo", texto(valorForaDoIntervalo), nenhuma, 7000, {avisoNotas}},
        {"sem tempo", texto(semTempo), marcas, 0, {avisoTempo}},
        {"tempo negativo", texto(tempoNegativo), marcas, 0, {avisoTempo}},
        {"binário",
         puzzle + QByteArray("[NOTAS]\r\n\xff\x00\x01", 12),
         nenhuma,
         0,
         {avisoNotas, avisoTempo}},
    };
    for (const TCaso& caso : casos) {
        const TEstadoDoJogo estado = LerEstadoDoTexto(caso.Bytes, 9);
        EXPECT_EQ(estado.Notas.empty() ? nenhuma : estado.Notas, caso.Notas) << caso.Nome;
        EXPECT_EQ(estado.TempoMs, caso.TempoMs) << caso.Nome;
        EXPECT_EQ(estado.Avisos, caso.Avisos) << caso.Nome;
    }

    // Opened in the game: the marks kept, the lost time said in the information box; and
    // marks only ever land in white cells.
    const QString caminho = Caminho("velho.smd");
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto(tempoNegativo));
    f.close();
    AbrirDe(caminho);
    EXPECT_EQ(jogo.Notas(2, 1), Bit(5));
    EXPECT_EQ(jogo.Notas(0, 0), 0);
    EXPECT_EQ(jogo.Notas(1, 2), 0);
    EXPECT_TRUE(jogo.Informacao().contains(avisoTempo))
        << jogo.Informacao().join(u'|').toStdString();
}

TEST_F(Notas, RunsOfTheCurrentCellKeepOnlyCombinationsWithThePlacedDigits) {
    // (4, 4): across 18 in 4 cells from (4, 3), down 42 in 7 cells from (1, 4).
    EXPECT_EQ(DescreverRunsDaCelula(*jogo.Board(), 4, 4),
              QStringLiteral("→ 18 em 4 casas: 1+2+6+9, 1+2+7+8, 1+3+5+9, 1+3+6+8, 1+4+5+8, "
                             "1+4+6+7, 2+3+4+9, 2+3+5+8, 2+3+6+7, 2+4+5+7, 3+4+5+6\n"
                             "↓ 42 em 7 casas: 3+4+5+6+7+8+9"));
    Escrever(4, 3, '4');
    Escrever(4, 6, '5');
    EXPECT_EQ(DescreverRunsDaCelula(*jogo.Board(), 4, 4).section(u'\n', 0, 0),
              QStringLiteral("→ 18 em 4 casas: 1+4+5+8, 2+4+5+7, 3+4+5+6"));
    Escrever(4, 5, '5'); // a repeated digit leaves no combination
    EXPECT_EQ(DescreverRunsDaCelula(*jogo.Board(), 4, 4).section(u'\n', 0, 0),
              QStringLiteral("→ 18 em 4 casas: nenhuma combinação"));
    EXPECT_EQ(DescreverRunsDaCelula(*jogo.Board(), 0, 0), QString());
    EXPECT_EQ(DescreverRunsDaCelula(*jogo.Board(), 1, 2), QString());
}

TEST_F(Notas, ConflictsComeFromTheRulesAloneAndCanBeSwitchedOff) {
    // A repeat in the across run of row 4 (18 in 4): both cells, nothing else.
    Escrever(4, 3, '6'); // wrong (solution 4) but breaks no rule
    EXPECT_FALSE(jogo.CelulaEmConflito(4, 3));
    Escrever(4, 5, '6');
    EXPECT_TRUE(jogo.CelulaEmConflito(4, 3));
    EXPECT_TRUE(jogo.CelulaEmConflito(4, 5));
    EXPECT_FALSE(jogo.CelulaEmConflito(4, 4));
    jogo.Executar(TPedido::Interruptor(TComando::MostrarConflitos, false));
    EXPECT_FALSE(jogo.CelulaEmConflito(4, 3));
    jogo.Executar(TPedido::Interruptor(TComando::MostrarConflitos, true));
    Escrever(4, 5, '3');
    EXPECT_FALSE(jogo.CelulaEmConflito(4, 3));
    // A full run with the wrong total: every filled cell of it, and only once it is full.
    Escrever(1, 3, '2'); // across 4 in 2: (1, 3), (1, 4)
    EXPECT_FALSE(jogo.CelulaEmConflito(1, 3));
    Escrever(1, 4, '1');
    EXPECT_TRUE(jogo.CelulaEmConflito(1, 3));
    EXPECT_TRUE(jogo.CelulaEmConflito(1, 4));
    // Correct digits that happen to differ from the solution are no conflict: swap 1 and 3.
    Escrever(1, 3, '3');
    EXPECT_FALSE(jogo.CelulaEmConflito(1, 3));
    jogo.Executar(TComando::VerSolucao);
    Escrever(4, 5, '6');
    EXPECT_FALSE(jogo.CelulaEmConflito(4, 3));
}

TEST_F(Notas, TheFinishIsToldAtOnceWithTheTimeAndStopsTheClock) {
    agora += 61000;
    auto brancas = Brancas();
    const auto [ur, uc] = brancas.back();
    brancas.pop_back();
    for (const auto& [r, c] : brancas)
        Escrever(r, c, static_cast<char>('0' + Celula(r, c).Solution));
    EXPECT_EQ(jogo.GameState(), TGameState::gsPlaying);
    Escrever(ur, uc, Celula(ur, uc).Solution == 1 ? '2' : '1'); // full, one wrong: no finish
    EXPECT_EQ(jogo.GameState(), TGameState::gsPlaying);
    agora += 4000;
    Escrever(ur, uc, static_cast<char>('0' + Celula(ur, uc).Solution));
    EXPECT_EQ(jogo.GameState(), TGameState::gsSolved);
    EXPECT_EQ(janela.Informacao,
              QStringList({QStringLiteral("Parabéns! Puzzle resolvido correctamente."),
                           QStringLiteral("Tempo de jogo: 1:05.")}));
    agora += 100000;
    EXPECT_EQ(jogo.TempoDeJogoMs(), 65000);
    // Verificar still answers as it always has.
    jogo.Executar(TComando::Verificar);
    EXPECT_EQ(janela.Informacao,
              QStringList({QStringLiteral("Parabéns! Puzzle resolvido correctamente.")}));
}

TEST_F(Notas, TheClockStandsWhileMinimisedAndStartsAgainOnANewBoard) {
    agora += 2000;
    jogo.JanelaMinimizada(true);
    agora += 50000;
    jogo.JanelaMinimizada(false);
    agora += 1000;
    EXPECT_EQ(jogo.TempoDeJogoMs(), 3000);
    EXPECT_TRUE(Gerar());
    EXPECT_EQ(jogo.TempoDeJogoMs(), 0);
    EXPECT_EQ(TJogo::TextoDoTempo(3723000), QStringLiteral("1:02:03"));
    EXPECT_EQ(TJogo::TextoDoTempo(59999), QStringLiteral("0:59"));
}

TEST_F(Notas, ChecksCountsAreMarkedOutOfDateOnceADigitChanges) {
    Escrever(2, 1, '1');
    jogo.Executar(TComando::Verificar);
    ASSERT_TRUE(
        janela.Informacao.constFirst().startsWith(QStringLiteral("Correctas: 0. Erradas: 1.")));
    Escrever(2, 1, '7');
    EXPECT_EQ(janela.Informacao,
              QStringList({QStringLiteral("As jogadas mudaram desde a última verificação — "
                                          "carregue em Verificar de novo.")}));
    // A mark is no digit: the lines of a fresh check stay.
    jogo.Executar(TComando::Verificar);
    const QStringList depois = janela.Informacao;
    Marcar(3, 3, 5);
    EXPECT_EQ(janela.Informacao, depois);
}

TEST_F(Notas, ABoardWithoutEmptyCellsStartsOnItsFirstWhiteCell) {
    PreencherTudoCorrecto();
    TEstadoJogo estado;
    estado.Board = std::make_unique<TSomadoBoard>(*jogo.Board());
    estado.Cursor = {0, 0};
    Jogadas::IrParaPrimeiraVazia(estado);
    EXPECT_EQ(estado.Cursor.Row, 1);
    EXPECT_EQ(estado.Cursor.Col, 1);
}

// ---- The tutor in the game -----------------------------------------------------------------

// Ctrl+H first says where to look, without the conclusion; asked again on the same position it
// gives the whole step; Ctrl+Shift+H gives it at once; a new position starts with a hint again.
TEST_F(Notas, TheTutorSaysWhereToLookThenGivesTheWholeStep) {
    const auto texto = [this] { return jogo.Informacao().join(u'\n').toStdString(); };
    ASSERT_TRUE(jogo.Executar(TComando::ExplicarPasso));
    const std::string pista = texto();
    EXPECT_EQ(pista.rfind("Olhe para ", 0), 0u) << pista;
    EXPECT_NE(pista.find("Técnica: "), std::string::npos) << pista;
    EXPECT_EQ(pista.find("Logo"), std::string::npos) << pista;
    ASSERT_TRUE(jogo.Estado().Passo) << "the hint highlights where to look";

    ASSERT_TRUE(jogo.Executar(TComando::ExplicarPasso));
    const std::string inteiro = texto();
    EXPECT_EQ(inteiro.rfind("Linha ", 0), 0u) << inteiro;
    EXPECT_NE(inteiro.find("Logo"), std::string::npos) << inteiro;
    ASSERT_TRUE(jogo.Estado().Passo);
    const int32_t r = jogo.Estado().Passo->Row, c = jogo.Estado().Passo->Col;
    ASSERT_GE(r, 0);
    const int32_t digito = Celula(r, c).Solution;
    ASSERT_NE(inteiro.find("Logo esta casa é " + std::to_string(digito) + "."), std::string::npos)
        << inteiro;

    // The same position asked a third time gives the whole step again: the hint was spent.
    ASSERT_TRUE(jogo.Executar(TComando::ExplicarPasso));
    EXPECT_EQ(texto(), inteiro);

    // Following it makes a new position: a hint again; back on the first one (not hinted since),
    // the whole step comes at once when asked so.
    Escrever(r, c, static_cast<char>('0' + digito));
    ASSERT_TRUE(jogo.Executar(TComando::ExplicarPasso));
    EXPECT_EQ(texto().rfind("Olhe para ", 0), 0u) << texto();
    ASSERT_TRUE(jogo.Executar(TComando::Desfazer));
    ASSERT_TRUE(jogo.Executar(TComando::ExplicarPassoInteiro));
    EXPECT_EQ(texto().rfind("Linha ", 0), 0u) << texto();
}

// A step that rules digits out writes the marks it proves (a cell without marks gets what the
// step leaves it), as one step of the history; followed to the end, the steps solve the board.
TEST_F(Notas, RemovalStepsWriteTheirMarksAndTheStepsReachTheEnd) {
    int32_t retiradas = 0;
    for (int32_t passo = 0; passo < 400 && jogo.Estado().GameState == TGameState::gsPlaying;
         ++passo) {
        const std::vector<uint16_t> antes = jogo.Estado().Notas.Todas();
        ASSERT_TRUE(jogo.Executar(TComando::ExplicarPassoInteiro));
        const std::string texto = jogo.Informacao().join(u'\n').toStdString();
        if (jogo.Estado().Notas.Todas() != antes) {
            ++retiradas;
            EXPECT_EQ(texto.find("Logo esta casa é"), std::string::npos) << texto;
            // Undo takes the marks back at once, redo writes them again.
            const std::vector<uint16_t> depois = jogo.Estado().Notas.Todas();
            ASSERT_TRUE(jogo.Executar(TComando::Desfazer));
            EXPECT_EQ(jogo.Estado().Notas.Todas(), antes);
            ASSERT_TRUE(jogo.Executar(TComando::Refazer));
            EXPECT_EQ(jogo.Estado().Notas.Todas(), depois);
            for (size_t i = 0; i < depois.size(); ++i) {
                const TSomadoCell cell =
                    Celula(static_cast<int32_t>(i) / 9, static_cast<int32_t>(i) % 9);
                if (depois[i] != antes[i]) {
                    EXPECT_TRUE(depois[i] & Bit(cell.Solution)) << "a mark proved wrong";
                }
            }
            continue;
        }
        ASSERT_TRUE(jogo.Estado().Passo) << texto;
        const int32_t r = jogo.Estado().Passo->Row, c = jogo.Estado().Passo->Col;
        ASSERT_GE(r, 0) << texto;
        Escrever(r, c, static_cast<char>('0' + Celula(r, c).Solution));
    }
    EXPECT_EQ(jogo.Estado().GameState, TGameState::gsSolved);
    RecordProperty("retiradas", retiradas);
}

} // namespace
