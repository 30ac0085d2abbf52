// The hard boards kept in tests/fixtures/dificeis (made by bench/dificeis.cpp, see the README
// there): each has exactly one solution, its own, and the strongest level's reasoning, both
// rules over every run until nothing narrows, does not reach it.
#include "generator/GeradorInterno.h"
#include "io/UnitSomadoFicheiro.h"

#include <QDir>

#include <gtest/gtest.h>

#include <set>

namespace {

QStringList Ficheiros() {
    return QDir(QStringLiteral(SOMADO_DIFICEIS))
        .entryList({QStringLiteral("*.smd")}, QDir::Files, QDir::Name);
}

} // namespace

TEST(TabuleirosDificeis, ThereAreThreeDozenFromSixToTwelve) {
    std::set<int32_t> lados;
    for (const QString& nome : Ficheiros()) {
        const auto board = LerFicheiroPuzzle(QStringLiteral(SOMADO_DIFICEIS "/") + nome);
        lados.insert(board->Size());
    }
    EXPECT_GE(Ficheiros().size(), 36);
    EXPECT_EQ(lados, (std::set<int32_t>{6, 7, 8, 9, 10, 12}));
}

TEST(TabuleirosDificeis, EachHasOneSolutionThatThePropagationDoesNotReach) {
    for (const QString& nome : Ficheiros()) {
        SCOPED_TRACE(nome.toStdString());
        std::unique_ptr<TSomadoBoard> board;
        try {
            board = LerFicheiroPuzzle(QStringLiteral(SOMADO_DIFICEIS "/") + nome);
        } catch (const ESomadoError& erro) {
            ADD_FAILURE() << erro.what();
            continue;
        }
        // As a board read from a file enters play.
        EXPECT_TRUE(PreencherRuns(*board));
        EXPECT_EQ(board->Difficulty(), TNivelDificuldade::ndMuitoDificil);
        const int32_t N = board->Size();
        const TResolucao resolucao = Resolver(*board);
        ASSERT_EQ(resolucao.Solucoes, TSolucoes::Uma);
        for (int32_t r = 0; r < N; ++r)
            for (int32_t c = 0; c < N; ++c) {
                const TSomadoCell cell = board->GetCell(r, c);
                EXPECT_EQ(resolucao.Primeira[r * N + c],
                          cell.CellType == TCellType::ctEmpty ? cell.Solution : 0)
                    << r << "," << c;
            }
        EXPECT_FALSE(NivelResolve(*board, TNivelDificuldade::ndMuitoDificil));
    }
}
