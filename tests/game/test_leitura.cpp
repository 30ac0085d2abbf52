// What a player who reads by ear gets: what a screen reader says about each kind of cell of the
// fixed puzzle in the states that change it, and the help at its keys.
#include "FixtureJogo.h"

#include "game/AjudasRegras.h"
#include "game/LeituraDaCelula.h"

namespace {

struct TCasoLeitura {
    const char* Caso;
    int32_t Row, Col;
    const char* Nome;
};

class Leitura : public Jogo {
protected:
    void SetUp() override {
        Jogo::SetUp();
        Iniciar();
        // The highlighted runs follow the current cell; the cases below ask for them apart.
        jogo.Executar(TPedido::Interruptor(TComando::MostrarRuns, false));
    }
    void Marcar(int32_t r, int32_t c, std::initializer_list<int32_t> ADigitos) {
        ASSERT_TRUE(jogo.Executar(TPedido::NaCelula(r, c)));
        for (const int32_t d : ADigitos)
            jogo.Executar(TPedido::ComDigito(TComando::AlternarNota, d));
    }
    void Conferir(std::initializer_list<TCasoLeitura> ACasos) {
        for (const TCasoLeitura& caso : ACasos)
            EXPECT_EQ(NomeDaCelula(jogo, caso.Row, caso.Col), QString::fromUtf8(caso.Nome))
                << caso.Caso;
    }
};

} // namespace

TEST_F(Leitura, EveryKindOfCellSaysWhatTheDrawingShows) {
    Marcar(2, 2, {7, 1, 3});
    Escrever(2, 3, '2');
    // A 7 twice in the across run of row 7.
    Escrever(6, 1, '7');
    Escrever(6, 4, '7');
    Conferir({
        {"a clue with two sums", 5, 2,
         "Linha 6, coluna 3: pista, → 30 em 4 casas, ↓ 17 em 2 casas"},
        {"a clue with one sum", 0, 1, "Linha 1, coluna 2: pista, ↓ 16 em 2 casas"},
        {"a black cell", 0, 0, "Linha 1, coluna 1: preta"},
        {"an empty cell", 1, 1, "Linha 2, coluna 2: vazia"},
        {"an empty cell with marks, in order", 2, 2, "Linha 3, coluna 3: vazia, notas 1, 3, 7"},
        {"a filled cell", 2, 3, "Linha 3, coluna 4: 2"},
        {"a digit in conflict", 6, 1, "Linha 7, coluna 2: 7, em conflito"},
        {"the other one", 6, 4, "Linha 7, coluna 5: 7, em conflito"},
    });
    jogo.Executar(TPedido::Interruptor(TComando::MostrarConflitos, false));
    Conferir({{"conflicts not shown", 6, 1, "Linha 7, coluna 2: 7"}});
    EXPECT_EQ(NomeDaCelula(jogo, 9, 0), QString()) << "off the board";
    EXPECT_EQ(NomeDaCelula(jogo, -1, 3), QString()) << "off the board";
}

TEST_F(Leitura, HighlightsAndCheckedDigitsAreSaidNotOnlyDrawn) {
    Escrever(2, 1, '7');
    Escrever(2, 2, '4');
    jogo.Executar(TComando::Verificar);
    Conferir({{"a right digit after checking", 2, 1, "Linha 3, coluna 2: 7, certa"},
              {"a wrong one", 2, 2, "Linha 3, coluna 3: 4, errada"}});

    jogo.Executar(TPedido::Interruptor(TComando::MostrarRuns, true));
    ASSERT_TRUE(jogo.Executar(TPedido::NaCelula(1, 3)));
    Conferir({{"in the across run of the current cell", 1, 4,
               "Linha 2, coluna 5: vazia, numa corrida da casa actual"},
              {"in its down run", 3, 3, "Linha 4, coluna 4: vazia, numa corrida da casa actual"},
              {"in neither", 3, 5, "Linha 4, coluna 6: vazia"}});
}

TEST_F(Leitura, TheSolutionShownAndThePauseAreSaid) {
    Marcar(1, 1, {2});
    jogo.Executar(TComando::VerSolucao);
    ASSERT_TRUE(jogo.MostraSolucao());
    Conferir({{"the solution's digit", 1, 1, "Linha 2, coluna 2: 9, revelada"}});
    EXPECT_EQ(DescricaoDaCelula(jogo, 1, 1), QString()) << "no runs over the solution";
    jogo.Executar(TComando::VerSolucao);

    ASSERT_TRUE(jogo.Executar(TComando::Pausa));
    ASSERT_TRUE(jogo.EmPausa());
    Conferir({{"a white cell, hidden", 1, 1, "Linha 2, coluna 2: escondida, jogo em pausa"},
              {"a clue, hidden", 0, 1, "Linha 1, coluna 2: escondida, jogo em pausa"}});
    EXPECT_EQ(DescricaoDaCelula(jogo, 0, 1), QString());
}

// The description is what the runs area and the clue's tooltip show, on one line.
TEST_F(Leitura, TheDescriptionIsTheRunsOrTheCombinations) {
    EXPECT_EQ(DescricaoDaCelula(jogo, 0, 1), QString::fromUtf8("↓ 16 em 2 casas: 7+9"));
    EXPECT_EQ(DescricaoDaCelula(jogo, 1, 3),
              DescreverRunsDaCelula(*jogo.Board(), 1, 3).replace(u'\n', QStringLiteral("; ")));
    EXPECT_TRUE(DescricaoDaCelula(jogo, 1, 3).contains(QStringLiteral("; ↓ 29 em 7 casas")));
    EXPECT_EQ(DescricaoDaCelula(jogo, 0, 0), QString()) << "a black cell";
}

// The help opens at its rules from "Ajuda" and at its keys from "Teclas e ajudas", the page a
// player who reads by ear looks for first; a new puzzle on its way refuses neither.
TEST_F(Jogo, TheHelpOpensAtItsRulesOrAtItsKeys) {
    Iniciar();
    EXPECT_TRUE(jogo.Executar(TComando::Ajuda));
    EXPECT_EQ(janela.Ajudas, 1);
    EXPECT_EQ(janela.AjudasNasTeclas, 0);
    EXPECT_TRUE(jogo.Executar(TComando::Teclas));
    EXPECT_EQ(janela.Ajudas, 2);
    EXPECT_EQ(janela.AjudasNasTeclas, 1);
    for (const TOcupacao ocupacao : {TOcupacao::AGerar, TOcupacao::EmLote})
        for (const TComando comando : {TComando::Ajuda, TComando::Teclas})
            EXPECT_FALSE(ComandoRecusado(comando, ocupacao)) << static_cast<int>(comando);
}
