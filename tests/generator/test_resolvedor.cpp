#include "generator/UnitSomadoGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

namespace {

// ---- An enumeration of the fillings, written apart from the solver --------------------------
// The board's stretches of two or more white cells read from its cells, each with the clue of
// the cell before it (0 when that is no clue cell or the edge), then every digit of every cell
// in reading order, pruned only by repeated digits and by totals out of reach.

struct TTrecho {
    std::vector<int32_t> Casas; // r * N + c
    int32_t Pista = 0;
};

class TEnumeracao {
public:
    TEnumeracao(const TSomadoBoard& ABoard, const std::vector<TConjuntoDigitos>& APermitidos)
        : FN(ABoard.Size()), FPermitidos(APermitidos) {
        const int32_t N = FN;
        auto branca = [&](int32_t r, int32_t c) {
            return ABoard.GetCell(r, c).CellType == TCellType::ctEmpty;
        };
        FTrechosDaCasa.resize(static_cast<size_t>(N * N));
        for (int32_t direcao = 0; direcao < 2; ++direcao)
            for (int32_t i = 0; i < N; ++i)
                for (int32_t j = 0; j < N;) {
                    const int32_t r0 = direcao == 0 ? i : j, c0 = direcao == 0 ? j : i;
                    if (!branca(r0, c0)) {
                        ++j;
                        continue;
                    }
                    TTrecho trecho;
                    for (; j < N && branca(direcao == 0 ? i : j, direcao == 0 ? j : i); ++j)
                        trecho.Casas.push_back(direcao == 0 ? i * N + j : j * N + i);
                    if (trecho.Casas.size() > 9) FImpossivel = true;
                    if (trecho.Casas.size() < 2) continue;
                    const int32_t rp = direcao == 0 ? r0 : r0 - 1, cp = direcao == 0 ? c0 - 1 : c0;
                    if (rp >= 0 && cp >= 0 && ABoard.GetCell(rp, cp).CellType == TCellType::ctClue)
                        trecho.Pista = direcao == 0 ? ABoard.GetCell(rp, cp).RightSum
                                                    : ABoard.GetCell(rp, cp).DownSum;
                    for (const int32_t casa : trecho.Casas)
                        FTrechosDaCasa[casa].push_back(static_cast<int32_t>(FTrechos.size()));
                    FTrechos.push_back(trecho);
                }
        for (int32_t k = 0; k < N * N; ++k)
            if (branca(k / N, k % N)) FBrancas.push_back(k);
        FDigitos.assign(static_cast<size_t>(N * N), 0);
    }

    // Fillings found, stopping at AAte.
    int32_t Contar(int32_t AAte = 2) {
        FSolucoes.clear();
        FAte = AAte;
        if (!FImpossivel) Colocar(0);
        return static_cast<int32_t>(FSolucoes.size());
    }
    const std::vector<std::vector<int8_t>>& Solucoes() const { return FSolucoes; }

    // A filling of the white cells, checked as a player's would be.
    bool Valida(const std::vector<int8_t>& ADigitos) const {
        if (FImpossivel || ADigitos.size() != static_cast<size_t>(FN * FN)) return false;
        for (int32_t k = 0; k < FN * FN; ++k) {
            const bool branca = std::find(FBrancas.begin(), FBrancas.end(), k) != FBrancas.end();
            const int d = ADigitos[k];
            if (!branca && d != 0) return false;
            if (branca && (d < 1 || d > 9 || !(Permitidos(k) >> d & 1))) return false;
        }
        for (const TTrecho& trecho : FTrechos) {
            int32_t soma = 0;
            unsigned usados = 0;
            for (const int32_t casa : trecho.Casas) {
                if (usados >> ADigitos[casa] & 1) return false;
                usados |= 1u << ADigitos[casa];
                soma += ADigitos[casa];
            }
            if (trecho.Pista != 0 && soma != trecho.Pista) return false;
        }
        return true;
    }

    const std::vector<int32_t>& Brancas() const { return FBrancas; }

private:
    TConjuntoDigitos Permitidos(int32_t ACasa) const {
        return FPermitidos.empty() ? TConjuntoDigitos{0x3FE} : FPermitidos[ACasa];
    }

    bool Cabe(int32_t ACasa) const {
        for (const int32_t t : FTrechosDaCasa[ACasa]) {
            const TTrecho& trecho = FTrechos[t];
            int32_t soma = 0, livres = 0;
            unsigned usados = 0;
            for (const int32_t casa : trecho.Casas) {
                const int d = FDigitos[casa];
                if (d == 0) {
                    ++livres;
                    continue;
                }
                if (usados >> d & 1) return false;
                usados |= 1u << d;
                soma += d;
            }
            if (trecho.Pista == 0) continue;
            // The free cells need distinct unused digits: between the smallest and the
            // largest of them.
            int32_t menor = 0, maior = 0;
            for (int d = 1, n = 0; d <= 9 && n < livres; ++d)
                if (!(usados >> d & 1)) menor += d, ++n;
            for (int d = 9, n = 0; d >= 1 && n < livres; --d)
                if (!(usados >> d & 1)) maior += d, ++n;
            if (soma + menor > trecho.Pista || soma + maior < trecho.Pista) return false;
        }
        return true;
    }

    void Colocar(size_t AIndice) {
        if (static_cast<int32_t>(FSolucoes.size()) >= FAte) return;
        if (AIndice == FBrancas.size()) {
            FSolucoes.emplace_back(FDigitos.begin(), FDigitos.end());
            return;
        }
        const int32_t casa = FBrancas[AIndice];
        for (int d = 1; d <= 9; ++d) {
            if (!(Permitidos(casa) >> d & 1)) continue;
            FDigitos[casa] = static_cast<int8_t>(d);
            if (Cabe(casa)) Colocar(AIndice + 1);
        }
        FDigitos[casa] = 0;
    }

    int32_t FN;
    std::vector<TConjuntoDigitos> FPermitidos;
    std::vector<TTrecho> FTrechos;
    std::vector<std::vector<int32_t>> FTrechosDaCasa;
    std::vector<int32_t> FBrancas;
    std::vector<int8_t> FDigitos;
    std::vector<std::vector<int8_t>> FSolucoes;
    bool FImpossivel = false;
    int32_t FAte = 2;
};

// ---- Boards drawn by the tests --------------------------------------------------------------

// '#' black, '.' white; the board is N × N, rows not given are black.
TSomadoBoard TabuleiroDeTexto(int32_t N, const std::vector<std::string>& ALinhas) {
    TSomadoBoard board(N);
    for (size_t r = 0; r < ALinhas.size(); ++r)
        for (size_t c = 0; c < ALinhas[r].size(); ++c)
            if (ALinhas[r][c] == '.') {
                TSomadoCell cell;
                cell.CellType = TCellType::ctEmpty;
                board.SetCell(static_cast<int32_t>(r), static_cast<int32_t>(c), cell);
            }
    return board;
}

// Puts a clue in the cell before the white stretch that starts at (r, c).
void PorPista(TSomadoBoard& ABoard, int32_t r, int32_t c, bool AAcross, int32_t APista) {
    const int32_t rp = AAcross ? r : r - 1, cp = AAcross ? c - 1 : c;
    TSomadoCell cell = ABoard.GetCell(rp, cp);
    cell.CellType = TCellType::ctClue;
    (AAcross ? cell.RightSum : cell.DownSum) = APista;
    ABoard.SetCell(rp, cp, cell);
}

// The white stretches of two or more cells: start and length.
struct TInicio {
    int32_t R, C, Comprimento;
    bool Across;
};
std::vector<TInicio> Inicios(const TSomadoBoard& ABoard) {
    const int32_t N = ABoard.Size();
    std::vector<TInicio> inicios;
    auto branca = [&](int32_t r, int32_t c) {
        return r < N && c < N && ABoard.GetCell(r, c).CellType == TCellType::ctEmpty;
    };
    for (int32_t r = 0; r < N; ++r)
        for (int32_t c = 0; c < N; ++c) {
            if (!branca(r, c)) continue;
            for (const bool across : {true, false}) {
                const bool antes = across ? c > 0 && branca(r, c - 1) : r > 0 && branca(r - 1, c);
                if (antes) continue;
                int32_t n = 0;
                while (branca(across ? r : r + n, across ? c + n : c))
                    ++n;
                if (n >= 2) inicios.push_back({r, c, n, across});
            }
        }
    return inicios;
}

// A filling with distinct digits in every stretch, drawn at random (digits 1..9 in a shuffled
// order per cell, with backtracking).
bool Preencher(const TSomadoBoard& ABoard, std::vector<int32_t>& ADigitos, size_t AIndice,
               const std::vector<int32_t>& ABrancas, TAleatorio& AAleatorio) {
    if (AIndice == ABrancas.size()) return true;
    const int32_t N = ABoard.Size(), k = ABrancas[AIndice], r = k / N, c = k % N;
    std::array<int32_t, 9> ordem;
    std::iota(ordem.begin(), ordem.end(), 1);
    AAleatorio.Embaralhar(ordem);
    auto repete = [&](int32_t d) {
        for (const auto& [dr, dc] : {std::pair{0, -1}, std::pair{-1, 0}})
            for (int32_t rr = r + dr, cc = c + dc;
                 rr >= 0 && cc >= 0 && ABoard.GetCell(rr, cc).CellType == TCellType::ctEmpty;
                 rr += dr, cc += dc)
                if (ADigitos[rr * N + cc] == d) return true;
        return false;
    };
    for (const int32_t d : ordem) {
        if (repete(d)) continue;
        ADigitos[k] = d;
        if (Preencher(ABoard, ADigitos, AIndice + 1, ABrancas, AAleatorio)) return true;
    }
    ADigitos[k] = 0;
    return false;
}

enum class TPistas { DeUmPreenchimento, AoAcaso };

// A 6 × 6 board whose white cells lie in a window of side 3 to 5 (at the corner, so that some
// stretches have no cell before them, or one step in), with clues as asked. Some stretches
// keep no clue. Fills APreenchimento with the filling the clues came from (all zeros when the
// clues are drawn at random).
TSomadoBoard TabuleiroPequeno(TAleatorio& AAleatorio, TPistas APistas,
                              std::vector<int32_t>& APreenchimento) {
    TSomadoBoard board(6);
    const int32_t lado = 3 + AAleatorio.Inteiro(3);
    const int32_t desvio = lado == 5 ? 1 : AAleatorio.Inteiro(2);
    // Dense 5 × 5 windows would make the enumeration slow.
    const double brancas =
        lado == 5 ? 0.45 + 0.15 * AAleatorio.Real() : 0.55 + 0.35 * AAleatorio.Real();
    for (int32_t r = desvio; r < desvio + lado; ++r)
        for (int32_t c = desvio; c < desvio + lado; ++c)
            if (AAleatorio.Real() < brancas) {
                TSomadoCell cell;
                cell.CellType = TCellType::ctEmpty;
                board.SetCell(r, c, cell);
            }
    std::vector<int32_t> brancasDoTabuleiro;
    for (int32_t k = 0; k < 36; ++k)
        if (board.GetCell(k / 6, k % 6).CellType == TCellType::ctEmpty)
            brancasDoTabuleiro.push_back(k);
    APreenchimento.assign(36, 0);
    if (APistas == TPistas::DeUmPreenchimento)
        Preencher(board, APreenchimento, 0, brancasDoTabuleiro, AAleatorio);
    for (const TInicio& inicio : Inicios(board)) {
        if (inicio.Across ? inicio.C == 0 : inicio.R == 0) continue;
        if (AAleatorio.Real() < 0.1) continue;
        int32_t pista = 0;
        if (APistas == TPistas::DeUmPreenchimento) {
            for (int32_t i = 0; i < inicio.Comprimento; ++i)
                pista += APreenchimento[(inicio.Across ? inicio.R : inicio.R + i) * 6 +
                                        (inicio.Across ? inicio.C + i : inicio.C)];
        } else {
            // From one below the least to one above the most the stretch can total.
            const int32_t n = inicio.Comprimento;
            const int32_t menor = n * (n + 1) / 2, maior = n * (19 - n) / 2;
            pista = menor - 1 + AAleatorio.Inteiro(maior - menor + 3);
        }
        PorPista(board, inicio.R, inicio.C, inicio.Across, pista);
    }
    return board;
}

// Restricts one to three white cells: to the filling's digit, to a digit at random, or to a
// random set.
std::vector<TConjuntoDigitos> Restricoes(const TSomadoBoard& ABoard,
                                         const std::vector<int32_t>& APreenchimento,
                                         TAleatorio& AAleatorio) {
    std::vector<TConjuntoDigitos> dominios(36, 0);
    std::vector<int32_t> brancas;
    for (int32_t k = 0; k < 36; ++k)
        if (ABoard.GetCell(k / 6, k % 6).CellType == TCellType::ctEmpty) {
            dominios[k] = 0x3FE;
            brancas.push_back(k);
        }
    if (brancas.empty()) return dominios;
    // Most cells settled to the filling's digits: what leaves one filling most often.
    if (APreenchimento[brancas[0]] != 0 && AAleatorio.Inteiro(2) == 0) {
        for (const int32_t k : brancas)
            if (AAleatorio.Real() < 0.75)
                dominios[k] = static_cast<TConjuntoDigitos>(1u << APreenchimento[k]);
        return dominios;
    }
    for (int32_t vezes = 1 + AAleatorio.Inteiro(3); vezes > 0; --vezes) {
        const int32_t k = brancas[AAleatorio.Inteiro(static_cast<int32_t>(brancas.size()))];
        switch (AAleatorio.Inteiro(3)) {
        case 0:
            if (APreenchimento[k] != 0) {
                dominios[k] = static_cast<TConjuntoDigitos>(1u << APreenchimento[k]);
                break;
            }
            [[fallthrough]];
        case 1:
            dominios[k] = static_cast<TConjuntoDigitos>(1u << (1 + AAleatorio.Inteiro(9)));
            break;
        default:
            dominios[k] = static_cast<TConjuntoDigitos>(AAleatorio.Inteiro(1024) & 0x3FE);
        }
    }
    return dominios;
}

// Checks the solver's answer against the enumeration's; fills AContagem[min(count, 2)].
void Comparar(const TSomadoBoard& ABoard, const std::vector<TConjuntoDigitos>& ADominios,
              std::array<int32_t, 3>& AContagem) {
    TEnumeracao enumeracao(ABoard, ADominios);
    const int32_t quantas = enumeracao.Contar();
    ++AContagem[quantas];
    const TResolucao resolucao = Resolver(ABoard, ADominios);
    const TSolucoes esperado = quantas == 0   ? TSolucoes::Nenhuma
                               : quantas == 1 ? TSolucoes::Uma
                                              : TSolucoes::Varias;
    ASSERT_EQ(resolucao.Solucoes, esperado);
    // The same question gives the same answer, whatever the calls before it left behind.
    const TResolucao outraVez = Resolver(ABoard, ADominios);
    EXPECT_EQ(outraVez.Primeira, resolucao.Primeira);
    EXPECT_EQ(outraVez.Segunda, resolucao.Segunda);
    EXPECT_EQ(outraVez.Nos, resolucao.Nos);
    if (quantas >= 1) {
        EXPECT_TRUE(enumeracao.Valida(resolucao.Primeira));
    }
    if (quantas == 1) {
        EXPECT_EQ(resolucao.Primeira, enumeracao.Solucoes()[0]);
    }
    if (quantas == 2) {
        EXPECT_TRUE(enumeracao.Valida(resolucao.Segunda));
        EXPECT_NE(resolucao.Primeira, resolucao.Segunda);
    }
    // Only a white cell restricted to nothing is decided before the first node.
    if (quantas > 0) {
        EXPECT_GE(resolucao.Nos, 1);
    }
}

std::string Desenho(const TSomadoBoard& ABoard) {
    std::string texto;
    for (int32_t r = 0; r < ABoard.Size(); ++r) {
        for (int32_t c = 0; c < ABoard.Size(); ++c) {
            const TSomadoCell cell = ABoard.GetCell(r, c);
            if (cell.CellType == TCellType::ctClue)
                texto.append(" ")
                    .append(std::to_string(cell.DownSum))
                    .append("\\")
                    .append(std::to_string(cell.RightSum));
            else
                texto.append(cell.CellType == TCellType::ctEmpty ? " ." : " #");
        }
        texto.append("\n");
    }
    return texto;
}

} // namespace

TEST(Resolver, AgreesWithAnEnumerationOnSmallBoards) {
    TAleatorio aleatorio(20261213);
    // How many boards had no filling, one, and more: each kind must be well represented.
    std::array<int32_t, 3> contagem{};
    for (int32_t caso = 0; caso < 600; ++caso) {
        const TPistas pistas = caso % 3 == 0 ? TPistas::AoAcaso : TPistas::DeUmPreenchimento;
        std::vector<int32_t> preenchimento;
        const TSomadoBoard board = TabuleiroPequeno(aleatorio, pistas, preenchimento);
        SCOPED_TRACE("caso " + std::to_string(caso) + "\n" + Desenho(board));
        Comparar(board, {}, contagem);
        const std::vector<TConjuntoDigitos> dominios = Restricoes(board, preenchimento, aleatorio);
        SCOPED_TRACE("com restrições");
        Comparar(board, dominios, contagem);
    }
    for (const int32_t vezes : contagem)
        EXPECT_GE(vezes, 100);
}

TEST(Resolver, EveryMadePuzzleHasExactlyItsOwnSolution) {
    using T = TTamanhoTabuleiro;
    const std::atomic<bool> nunca{false};
    uint64_t semente = 7;
    for (const T tamanho : {T::tt6, T::tt9, T::tt12, T::tt15})
        for (const TNivelDificuldade nivel : NiveisSeguros(tamanho)) {
            TAleatorio fluxo(++semente);
            const auto board = GerarPuzzleComAleatorio(tamanho, nivel, 0, fluxo, nunca);
            ASSERT_NE(board, nullptr) << semente;
            SCOPED_TRACE(Desenho(*board));
            const int32_t N = board->Size();
            const TResolucao resolucao = Resolver(*board);
            ASSERT_EQ(resolucao.Solucoes, TSolucoes::Uma);
            for (int32_t r = 0; r < N; ++r)
                for (int32_t c = 0; c < N; ++c) {
                    const TSomadoCell cell = board->GetCell(r, c);
                    EXPECT_EQ(resolucao.Primeira[r * N + c],
                              cell.CellType == TCellType::ctEmpty ? cell.Solution : 0);
                }
            // A made puzzle is settled by its level's rule, so the search never chooses.
            EXPECT_EQ(resolucao.Nos, 1);
            EXPECT_EQ(Resolver(*board, {}, 1).Solucoes, TSolucoes::Uma);

            // "And if this cell were d?": its own digit keeps the one solution, any other
            // leaves none.
            TAleatorio aleatorio(semente);
            for (int32_t vez = 0; vez < 4; ++vez) {
                int32_t k;
                do
                    k = aleatorio.Inteiro(N * N);
                while (board->GetCell(k / N, k % N).CellType != TCellType::ctEmpty);
                const int32_t certo = board->GetCell(k / N, k % N).Solution;
                const int32_t outro = 1 + (certo + aleatorio.Inteiro(8)) % 9;
                std::vector<TConjuntoDigitos> dominios(static_cast<size_t>(N * N), 0x3FE);
                dominios[k] = static_cast<TConjuntoDigitos>(1u << certo);
                EXPECT_EQ(Resolver(*board, dominios).Solucoes, TSolucoes::Uma);
                dominios[k] = static_cast<TConjuntoDigitos>(1u << outro);
                EXPECT_EQ(Resolver(*board, dominios).Solucoes, TSolucoes::Nenhuma) << outro;
            }
        }
}

TEST(Resolver, MalformedAndDegenerateBoards) {
    struct Caso {
        const char* nome;
        int32_t N;
        std::vector<std::string> linhas;
        // Clues: the stretch's start, direction and clue.
        std::vector<std::tuple<int32_t, int32_t, bool, int32_t>> pistas;
        TSolucoes esperado;
    };
    const Caso casos[] = {
        {"dez casas seguidas",
         12,
         {"############", "#..........#"},
         {{1, 1, true, 45}},
         TSolucoes::Nenhuma},
        {"dez casas sem pista", 12, {"############", "#..........#"}, {}, TSolucoes::Nenhuma},
        {"pista 2 em duas casas", 6, {"######", "#..###"}, {{1, 1, true, 2}}, TSolucoes::Nenhuma},
        {"pista 18 em duas casas", 6, {"######", "#..###"}, {{1, 1, true, 18}}, TSolucoes::Nenhuma},
        {"pista 46 em três casas", 6, {"######", "#...##"}, {{1, 1, true, 46}}, TSolucoes::Nenhuma},
        {"pista negativa", 6, {"######", "#...##"}, {{1, 1, true, -6}}, TSolucoes::Nenhuma},
        {"pista 3 em duas casas", 6, {"######", "#..###"}, {{1, 1, true, 3}}, TSolucoes::Varias},
        {"pista 6 em três casas", 6, {"######", "#...##"}, {{1, 1, true, 6}}, TSolucoes::Varias},
        {"linha sem pista", 6, {"######", "#...##"}, {}, TSolucoes::Varias},
        {"casa sozinha", 6, {"######", "###.##"}, {}, TSolucoes::Varias},
        {"bloco 2 × 2 de pistas 3, 4 / 4, 3",
         6,
         {"######", "#..###", "#..###"},
         {{1, 1, true, 3}, {2, 1, true, 7}, {1, 1, false, 4}, {1, 2, false, 6}},
         TSolucoes::Uma},
        {"dez casas em coluna",
         12,
         {"############", "#.##########", "#.##########", "#.##########", "#.##########",
          "#.##########", "#.##########", "#.##########", "#.##########", "#.##########",
          "#.##########"},
         {},
         TSolucoes::Nenhuma},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TSomadoBoard board = TabuleiroDeTexto(caso.N, caso.linhas);
        for (const auto& [r, c, across, pista] : caso.pistas)
            PorPista(board, r, c, across, pista);
        const TResolucao resolucao = Resolver(board);
        EXPECT_EQ(resolucao.Solucoes, caso.esperado);
        TEnumeracao enumeracao(board, {});
        EXPECT_EQ(std::min(enumeracao.Contar(), 2),
                  static_cast<int32_t>(caso.esperado == TSolucoes::Nenhuma ? 0
                                       : caso.esperado == TSolucoes::Uma   ? 1
                                                                           : 2));
        if (caso.esperado == TSolucoes::Nenhuma) {
            EXPECT_TRUE(resolucao.Primeira.empty());
        } else {
            EXPECT_TRUE(enumeracao.Valida(resolucao.Primeira));
        }
        if (caso.esperado == TSolucoes::Varias) {
            EXPECT_TRUE(enumeracao.Valida(resolucao.Segunda));
            EXPECT_NE(resolucao.Primeira, resolucao.Segunda);
        }
    }
}

// A board without white cells has one filling, the empty one.
TEST(Resolver, ABoardWithoutWhiteCellsHasTheEmptyFilling) {
    for (const int32_t N : {6, 25}) {
        const TResolucao resolucao = Resolver(TSomadoBoard(N));
        EXPECT_EQ(resolucao.Solucoes, TSolucoes::Uma);
        EXPECT_EQ(resolucao.Primeira, std::vector<int8_t>(static_cast<size_t>(N * N), 0));
        EXPECT_TRUE(resolucao.Segunda.empty());
    }
}

TEST(Resolver, RestrictionsNarrowWhiteCellsOnly) {
    // A lone white cell takes any digit; restricted to one, it has one filling.
    TSomadoBoard board = TabuleiroDeTexto(6, {"######", "###.##"});
    std::vector<TConjuntoDigitos> dominios(36, 0);
    dominios[1 * 6 + 3] = 1u << 7;
    TResolucao resolucao = Resolver(board, dominios);
    EXPECT_EQ(resolucao.Solucoes, TSolucoes::Uma);
    EXPECT_EQ(resolucao.Primeira[1 * 6 + 3], 7);
    // Bits outside 1..9 allow nothing.
    dominios[1 * 6 + 3] = 0xFC01;
    EXPECT_EQ(Resolver(board, dominios).Solucoes, TSolucoes::Nenhuma);
    // Sets given to black cells are ignored; an empty set on a white cell has no filling.
    dominios.assign(36, 0x3FE);
    dominios[0] = 0;
    EXPECT_EQ(Resolver(board, dominios).Solucoes, TSolucoes::Varias);
    dominios[1 * 6 + 3] = 0;
    EXPECT_EQ(Resolver(board, dominios).Solucoes, TSolucoes::Nenhuma);
    // A list of the wrong length is a caller's mistake: it decides nothing.
    dominios.resize(35);
    resolucao = Resolver(board, dominios);
    EXPECT_EQ(resolucao.Solucoes, TSolucoes::Indecidido);
    EXPECT_EQ(resolucao.Nos, 0);
}

TEST(Resolver, TheNodeLimitLeavesAnOpenBoardUndecided) {
    // A 5 × 5 block of white cells without clues: only distinct digits, many fillings, and
    // the search must choose to find one.
    const TSomadoBoard aberto =
        TabuleiroDeTexto(6, {"######", "#.....", "#.....", "#.....", "#.....", "#....."});
    const TResolucao livre = Resolver(aberto);
    EXPECT_EQ(livre.Solucoes, TSolucoes::Varias);
    ASSERT_GT(livre.Nos, 2);
    for (const int64_t limite : {int64_t{1}, int64_t{2}, livre.Nos - 1}) {
        const TResolucao cortada = Resolver(aberto, {}, limite);
        EXPECT_EQ(cortada.Solucoes, TSolucoes::Indecidido) << limite;
        EXPECT_EQ(cortada.Nos, limite);
        EXPECT_TRUE(cortada.Segunda.empty());
    }
    // A limit the search does not reach changes nothing.
    const TResolucao folgada = Resolver(aberto, {}, livre.Nos);
    EXPECT_EQ(folgada.Solucoes, TSolucoes::Varias);
    EXPECT_EQ(folgada.Primeira, livre.Primeira);
    EXPECT_EQ(folgada.Segunda, livre.Segunda);
}
