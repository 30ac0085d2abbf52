/*
 * Builds the Portuguese explanation of the board's next move, for the player and for the game.
 * ExplicarPasso first looks for a placed digit that breaks a run's rule, then for one that differs
 * from the known solution, and only after that asks ProximoPasso for a deduction. It then hands
 * the step to one writer per kind of reasoning: ExplicarCruzamento, ExplicarNotas, ExplicarRegra
 * or ExplicarHipotese. Around the explanation it adds the hint without the conclusion, the runs
 * involved, and either the fixed cell or the marks a removal changes. Marks travel as a flat
 * row-major vector of bitmasks, bit d for digit d; a vector of any other size counts as no marks
 * at all.
 */
#include "game/Explicacao.h"

#include "game/AjudasRegras.h"

#include <algorithm>
#include <bit>

namespace {

using TTipo = TPassoExplicado::TTipo;

// NotasDaRetirada tests a cell's marks against this mask to tell a cell with marks of its own from
// one without.
constexpr uint32_t CDigitos = 0x3FE;
// A run's combinations are listed only while they fit a line or two of the information box.
constexpr size_t CMaxCombinacoesListadas = 4;

// Rows and columns as the player counts them on the grid, the clue frame included.
int32_t Numero(int32_t AIndice) {
    // Indices here start at 0 and the player's count starts at 1, so index 0 is shown as 1.
    return AIndice + 1;
}

QString Casa(int32_t ARow, int32_t ACol) {
    // The colon lets the next line continue the sentence, which is why the lines that follow it
    // begin in lower case.
    return QStringLiteral("Linha %1, coluna %2:").arg(Numero(ARow)).arg(Numero(ACol));
}

QString Maiuscula(QString ATexto) {
    // Only the first character changes; an empty text is returned as it is. It capitalises phrases
    // that begin a sentence after another line has ended.
    if (!ATexto.isEmpty()) ATexto[0] = ATexto[0].toUpper();
    return ATexto;
}

// "1", "1 ou 3", "1, 3 ou 5".
QString Enumerar(const QStringList& AItens, const QString& AConjuncao) {
    // No items give an empty text and one item gives that item alone. Otherwise the last item is
    // joined by the conjunction: {"1","3","5"} with "ou" gives "1, 3 ou 5".
    if (AItens.size() < 2) return AItens.join(QString());
    return AItens.mid(0, AItens.size() - 1).join(QStringLiteral(", ")) + u' ' + AConjuncao + u' ' +
           AItens.last();
}

QStringList Digitos(uint32_t AConjunto) {
    QStringList digitos;
    // Bit d of the set stands for digit d; bit 0 and bits above 9 are ignored. A set with bits 1
    // and 3 set gives {"1", "3"}, ascending.
    for (int32_t d = 1; d <= 9; ++d)
        if (AConjunto & (1u << d)) digitos << QString::number(d);
    return digitos;
}

// With the article when there is one digit: "o 3", "1 nem 5".
QString ListaDeDigitos(uint32_t AConjunto, const QString& AConjuncao) {
    const QStringList digitos = Digitos(AConjunto);
    // An empty set gives an empty text through Enumerar.
    return digitos.size() == 1 ? QStringLiteral("o ") + digitos.first()
                               : Enumerar(digitos, AConjuncao);
}

// What a cell can hold, said the shorter way: the digits it can be, or those of its run it
// cannot. "só pode ser 1 ou 2", "não pode ser 7 nem 9".
QString PodeSer(uint32_t AConjunto, uint32_t ADoRun) {
    // fora holds the run's digits that this cell cannot take. The negative form is used only when
    // it names strictly fewer digits. If the run admits 1 to 4 and the cell 1, 2 and 3, fora is
    // {4} and the text reads "não pode ser 4". If the cell admits 1 and 2, fora is {3,4}, two
    // against two, and the tie keeps "só pode ser 1 ou 2".
    const uint32_t fora = ADoRun & ~AConjunto;
    if (fora != 0 && std::popcount(fora) < std::popcount(AConjunto))
        return QStringLiteral("não pode ser ") + Enumerar(Digitos(fora), QStringLiteral("nem"));
    return QStringLiteral("só pode ser ") + Enumerar(Digitos(AConjunto), QStringLiteral("ou"));
}

QStringList Combinacoes(const std::vector<TConjuntoDigitos>& AConjuntos) {
    QStringList combinacoes;
    for (const TConjuntoDigitos c : AConjuntos)
        combinacoes << Digitos(c).join(u'+');
    // Every combination lists its digits in ascending order, so text order is digit order, as
    // in the clue cells' tooltips.
    std::sort(combinacoes.begin(), combinacoes.end());
    return combinacoes;
}

// An empty list gives 0.
uint32_t UniaoDe(const std::vector<TConjuntoDigitos>& AConjuntos) {
    uint32_t uniao = 0;
    for (const TConjuntoDigitos c : AConjuntos)
        uniao |= c;
    return uniao;
}

QString AlemDoNivel(const TSomadoBoard& ABoard) {
    // The level's name comes back as bytes and is read as UTF-8.
    return QStringLiteral("(raciocínio além do nível %1)")
        .arg(QString::fromUtf8(NomeNivel(ABoard.Difficulty())));
}

QString NomeDoRun(const TSomadoGroup& ARun) {
    // Both nouns are feminine, which matches the articles "a" and "nesta" that the sentences put
    // before them.
    return ARun.IsHorizontal ? QStringLiteral("linha") : QStringLiteral("coluna");
}

// Where a cell sits along a run: its column in a row, its row in a column.
QString LugarNoRun(const TSomadoGroup& ARun, int32_t ARow, int32_t ACol) {
    // The cells of a horizontal run differ only by column and those of a vertical run only by row,
    // so one number places the cell.
    return ARun.IsHorizontal ? QStringLiteral("coluna %1").arg(Numero(ACol))
                             : QStringLiteral("linha %1").arg(Numero(ARow));
}

// "Linha 7, colunas 2 a 5:", "Coluna 4, linhas 8 e 9:".
QString Extensao(const TSomadoGroup& ARun) {
    // ultima is the index of the run's last cell. A two-cell run reads "8 e 9" and a longer one "2
    // a 5".
    const int32_t ultima = ARun.Length - 1;
    const QString ate = ultima == 1 ? QStringLiteral("e") : QStringLiteral("a");
    return ARun.IsHorizontal ? QStringLiteral("Linha %1, colunas %2 %3 %4:")
                                   .arg(Numero(ARun.StartRow))
                                   .arg(Numero(ARun.StartCol))
                                   .arg(ate)
                                   .arg(Numero(ColunaNoRun(ARun, ultima)))
                             : QStringLiteral("Coluna %1, linhas %2 %3 %4:")
                                   .arg(Numero(ARun.StartCol))
                                   .arg(Numero(ARun.StartRow))
                                   .arg(ate)
                                   .arg(Numero(LinhaNoRun(ARun, ultima)));
}

// "17 em 3 casas", "17 em 3 casas, já com o 8".
QString Pista(const TRunDoPasso& ARun) {
    // Colocados holds the digits already placed in the run; when it is empty, the clue ends after
    // the cell count.
    QString texto = QStringLiteral("%1 em %2 casas").arg(ARun.Run.Sum).arg(ARun.Run.Length);
    if (ARun.Colocados)
        texto += QStringLiteral(", já com ") + ListaDeDigitos(ARun.Colocados, QStringLiteral("e"));
    return texto;
}

// The clue with its combinations when they are few: "4 em 2 casas: 1+3".
QString PistaComCombinacoes(const TRunDoPasso& ARun) {
    QString texto = Pista(ARun);
    // When there are more than CMaxCombinacoesListadas combinations, the clue stands alone.
    if (ARun.Combinacoes.size() <= CMaxCombinacoesListadas)
        texto += QStringLiteral(": ") + Combinacoes(ARun.Combinacoes).join(QStringLiteral(", "));
    return texto;
}

void ExplicarCruzamento(const TPassoDeducao& APasso, TPassoExplicado& AExplicado) {
    // APasso.Runs must hold at least one run. With one run, that run has all its digits but one,
    // and the missing one is the step's digit. With two runs, the second line names the digits the
    // first run allows and the second rejects. If the first admits {1,3} and the second {3,5}, the
    // lines read "só deixa 1 ou 3" and "não admite o 1".
    AExplicado.Linhas << Casa(APasso.Row, APasso.Col);
    const TRunDoPasso& primeira = APasso.Runs.front();
    if (APasso.Runs.size() == 1) {
        AExplicado.Linhas << QStringLiteral("a %1 (%2 em %3 casas) já tem %4: falta o %5.")
                                 .arg(NomeDoRun(primeira.Run))
                                 .arg(primeira.Run.Sum)
                                 .arg(primeira.Run.Length)
                                 .arg(Enumerar(Digitos(primeira.Colocados), QStringLiteral("e")))
                                 .arg(APasso.Digito);
    } else {
        const TRunDoPasso& segunda = APasso.Runs[1];
        AExplicado.Linhas << QStringLiteral("a %1 (%2) só deixa %3;")
                                 .arg(NomeDoRun(primeira.Run), PistaComCombinacoes(primeira),
                                      ListaDeDigitos(primeira.Admite, QStringLiteral("ou")));
        AExplicado.Linhas << QStringLiteral("a %1 (%2) não admite %3.")
                                 .arg(NomeDoRun(segunda.Run), PistaComCombinacoes(segunda),
                                      ListaDeDigitos(primeira.Admite & ~segunda.Admite,
                                                     QStringLiteral("nem")));
    }
    AExplicado.Linhas << QStringLiteral("Logo esta casa é %1.").arg(APasso.Digito);
}

void ExplicarNotas(const TPassoDeducao& APasso, TPassoExplicado& AExplicado) {
    // No run is named here: the marks alone leave a single digit, so only the cell and the digit
    // are given.
    AExplicado.Linhas
        << Casa(APasso.Row, APasso.Col)
        << QStringLiteral("com as notas já tiradas, só o %1 cabe aqui.").arg(APasso.Digito)
        << QStringLiteral("Logo esta casa é %1.").arg(APasso.Digito);
}

// One rule on one run: the run, what is known of the cells the conclusion needs, the
// combinations (or fillings) that fit, and the conclusion.
void ExplicarRegra(const TSomadoBoard& ABoard, const TPassoDeducao& APasso,
                   TPassoExplicado& AExplicado) {
    const TRunDoPasso& run = APasso.Runs.front();
    const TSomadoGroup& grupo = run.Run;
    // A nonzero Digito means the step fixes a cell; zero means it only removes candidates. A
    // removal opens with the run's extent rather than with one cell.
    const bool fixa = APasso.Digito != 0;
    // The run's empty cells and what its placed digits leave of the total.
    std::vector<std::pair<int32_t, int32_t>> abertas;
    // resto is what the placed digits leave of the clue. For 17 in 3 cells with an 8 placed, resto
    // is 9 and abertas holds the two empty cells. The removal lines below use both.
    int32_t resto = grupo.Sum;
    for (int32_t k = 0; k < grupo.Length; ++k) {
        const int32_t v = ABoard.GetCell(LinhaNoRun(grupo, k), ColunaNoRun(grupo, k)).Value;
        if (v == 0) abertas.push_back({LinhaNoRun(grupo, k), ColunaNoRun(grupo, k)});
        resto -= v;
    }
    // The target cell is called "esta casa" only when the step fixes it. In a removal, every cell
    // is named by its place along the run.
    auto quem = [&](int32_t ARow, int32_t ACol) {
        return fixa && ARow == APasso.Row && ACol == APasso.Col
                   ? QStringLiteral("esta casa")
                   : QStringLiteral("a casa da ") + LugarNoRun(grupo, ARow, ACol);
    };

    // This stays empty when the combinations are too many, so the sentence ends right after the
    // clue.
    QString combinacoes;
    if (run.Combinacoes.size() <= CMaxCombinacoesListadas)
        combinacoes =
            QStringLiteral(": ") + Combinacoes(run.Combinacoes).join(QStringLiteral(", "));
    if (fixa)
        AExplicado.Linhas
            << Casa(APasso.Row, APasso.Col)
            << QStringLiteral("a %1 soma %2%3.").arg(NomeDoRun(grupo), Pista(run), combinacoes);
    else
        AExplicado.Linhas << Extensao(grupo)
                          << QStringLiteral("soma %1%2.").arg(Pista(run), combinacoes);

    // A hypothesis gives an index into APasso.Runs for the run that limits the cell, or a negative
    // value when the limit comes from marks. Its digits are phrased against the main run's
    // admitted set.
    for (const THipoteseDoPasso& hipotese : APasso.Hipoteses) {
        const QString origem =
            hipotese.Run >= 0
                ? QStringLiteral("%1: %2").arg(NomeDoRun(APasso.Runs[hipotese.Run].Run),
                                               Pista(APasso.Runs[hipotese.Run]))
                : QStringLiteral("notas já tiradas");
        AExplicado.Linhas << Maiuscula(QStringLiteral("%1 %2 (%3).")
                                           .arg(quem(hipotese.Row, hipotese.Col),
                                                PodeSer(hipotese.Conjunto, run.Admite), origem));
    }

    const std::vector<TConjuntoDigitos>& servem = APasso.CombinacoesQueServem;
    // A positional step that lists its fillings shows more than the combinations could, so the "só
    // serve" line is skipped then. It is also skipped when every combination still serves, since
    // it would add nothing to the clue.
    const bool listaPreenchimentos =
        APasso.Raciocinio == TRaciocinio::Posicoes && !APasso.Preenchimentos.empty();
    if (!listaPreenchimentos && servem.size() < run.Combinacoes.size()) {
        if (servem.size() <= CMaxCombinacoesListadas) {
            // The verb agrees in number: "Só serve 1+3+5." or "Só servem 1+2+6 e 1+3+5."
            AExplicado.Linhas << (servem.size() == 1 ? QStringLiteral("Só serve %1.")
                                                     : QStringLiteral("Só servem %1."))
                                     .arg(Enumerar(Combinacoes(servem), QStringLiteral("e")));
        } else {
            // Said only when it narrows what the clue's combinations use: otherwise it tells
            // nothing the clue does not.
            uint32_t digitos = 0, todos = 0;
            for (const TConjuntoDigitos c : servem)
                digitos |= c;
            for (const TConjuntoDigitos c : run.Combinacoes)
                todos |= c;
            if (digitos != todos)
                AExplicado.Linhas << QStringLiteral("As combinações que servem só usam %1.")
                                         .arg(Enumerar(Digitos(digitos), QStringLiteral("e")));
        }
    }
    // A positional step adds at most one line here: the list of fillings, the single cell for a
    // digit, or the claim that every filling puts the digit in this cell.
    if (APasso.Raciocinio == TRaciocinio::Posicoes) {
        const QString nome = NomeDoRun(grupo);
        if (listaPreenchimentos) {
            // Each filling gives one digit per cell in run order, separated by spaces, such as "1
            // 3 5"; the direction named beside it tells the player how to read it.
            QStringList maneiras;
            for (const auto& preenchimento : APasso.Preenchimentos) {
                QStringList digitos;
                for (int32_t k = 0; k < grupo.Length; ++k)
                    digitos << QString::number(preenchimento[k]);
                maneiras << digitos.join(u' ');
            }
            const QString sentido = grupo.IsHorizontal
                                        ? QStringLiteral("da esquerda para a direita")
                                        : QStringLiteral("de cima para baixo");
            AExplicado.Linhas << (maneiras.size() == 1
                                      ? QStringLiteral("Só há uma maneira de a preencher (%1): %2.")
                                            .arg(sentido, maneiras.first())
                                      : QStringLiteral("Só há %1 maneiras de a preencher (%2): %3.")
                                            .arg(maneiras.size())
                                            .arg(sentido,
                                                 Enumerar(maneiras, QStringLiteral("ou"))));
        } else if (APasso.DigitoNumaSoCasa) {
            AExplicado.Linhas << QStringLiteral("O %1 tem de estar na %2 e só esta casa o aceita.")
                                     .arg(APasso.Digito)
                                     .arg(nome);
        } else if (fixa) {
            AExplicado.Linhas << QStringLiteral("Qualquer maneira de preencher a %1 com estas "
                                                "hipóteses põe o %2 nesta casa.")
                                     .arg(nome)
                                     .arg(APasso.Digito);
        }
        // A removal says with each cell below why its digits cannot be there.
    }

    // A fixing step ends with its conclusion. A removal goes on with one sentence per cell.
    if (fixa) {
        AExplicado.Linhas << QStringLiteral("Logo esta casa é %1.").arg(APasso.Digito);
        return;
    }
    // Only the first removal sentence opens with "Logo, ". The later ones start with a capital
    // instead.
    bool primeira = true;
    for (const TRetiradaDoPasso& retirada : APasso.Retiradas) {
        // retirados holds the digits the step takes away from this cell.
        const uint32_t retirados = retirada.Antes & ~retirada.Depois;
        QString frase = QStringLiteral("%1 não pode ser %2")
                            .arg(quem(retirada.Row, retirada.Col),
                                 Enumerar(Digitos(retirados), QStringLiteral("nem")));
        if (APasso.Raciocinio == TRaciocinio::Posicoes && !listaPreenchimentos &&
            abertas.size() == 2) {
            // Two empty cells share what the placed digits leave of the total: each digit here
            // asks for one there, which that cell cannot take.
            const auto& outra =
                abertas[0] == std::pair{retirada.Row, retirada.Col} ? abertas[1] : abertas[0];
            // Each removed digit asks for its complement from resto. With resto 9 and a 4 removed
            // here, the other cell would have to be 5.
            QStringList parceiros;
            for (const QString& digito : Digitos(retirados))
                parceiros << QString::number(resto - digito.toInt());
            frase += QStringLiteral(": a da %1 teria de ser %2")
                         .arg(LugarNoRun(grupo, outra.first, outra.second),
                              Enumerar(parceiros, QStringLiteral("ou")));
        } else if (APasso.Raciocinio == TRaciocinio::Posicoes && !listaPreenchimentos) {
            // The wording agrees with the number of removed digits, and resto is the total that
            // the other cells fail to reach.
            frase += std::popcount(retirados) == 1
                         ? QStringLiteral(": com ele, as outras casas não teriam maneira de "
                                          "completar os %1 com o que podem ser")
                               .arg(resto)
                         : QStringLiteral(": com qualquer deles, as outras casas não teriam "
                                          "maneira de completar os %1 com o que podem ser")
                               .arg(resto);
        } else if (APasso.Raciocinio == TRaciocinio::Combinacoes &&
                   (retirados & UniaoDe(APasso.CombinacoesQueServem)) == 0) {
            // The reason is added only when none of the removed digits appears in any serving
            // combination. Otherwise the sentence ends without one.
            frase += std::popcount(retirados) == 1
                         ? QStringLiteral(": não está em nenhuma combinação que serve")
                         : QStringLiteral(": não estão em nenhuma combinação que serve");
        }
        frase += u'.';
        AExplicado.Linhas << (primeira ? QStringLiteral("Logo, ") + frase : Maiuscula(frase));
        primeira = false;
    }
}

// "a linha 3 (colunas 2 a 5, 17 em 4 casas)": a run named where it stands.
QString RunPorExtenso(const TSomadoGroup& ARun) {
    // This reuses Extensao's heading: it drops the colon and splits at the first comma. "Linha 7,
    // colunas 2 a 5:" becomes "a linha 7 (colunas 2 a 5, 17 em 4 casas)" for a clue of 17. It
    // depends on Extensao putting ", " after the run's name.
    QString extensao = Extensao(ARun);
    extensao.chop(1);
    const qsizetype virgula = extensao.indexOf(u',');
    return QStringLiteral("a %1 (%2, %3 em %4 casas)")
        .arg(extensao.left(virgula).toLower(), extensao.mid(virgula + 2))
        .arg(ARun.Sum)
        .arg(ARun.Length);
}

QString CasaPorExtenso(int32_t ARow, int32_t ACol) {
    return QStringLiteral("a casa da linha %1, coluna %2").arg(Numero(ARow)).arg(Numero(ACol));
}

// "só com o 2", "com 2 ou 3".
QString SoCom(uint32_t AConjunto) {
    // One digit reads "só com o 2"; several read "com 2 ou 3".
    return std::popcount(AConjunto) == 1
               ? QStringLiteral("só com o ") + Digitos(AConjunto).first()
               : QStringLiteral("com ") + Enumerar(Digitos(AConjunto), QStringLiteral("ou"));
}

// One line per link: what each run would leave, and the run left with no way to be filled.
void LinhasDaCadeia(const std::vector<TEloDaHipotese>& ACadeia, QStringList& ALinhas,
                    const QString& AIndentacao) {
    for (const TEloDaHipotese& elo : ACadeia) {
        // Links whose run has length 0 add no line. A negative Row marks the run left with no
        // filling. Any other link names the cell the run narrows and the digits left to it.
        if (elo.Run.Length == 0) continue;
        if (elo.Row < 0)
            ALinhas << AIndentacao + QStringLiteral("%1 ficaria sem maneira de se preencher.")
                                         .arg(Maiuscula(RunPorExtenso(elo.Run)));
        else
            ALinhas << AIndentacao + QStringLiteral("%1 deixaria %2 %3;")
                                         .arg(Maiuscula(RunPorExtenso(elo.Run)),
                                              CasaPorExtenso(elo.Row, elo.Col),
                                              SoCom(elo.Conjunto));
    }
}

void ExplicarHipotese(const TPassoDeducao& APasso, TPassoExplicado& AExplicado) {
    const int32_t d = APasso.DigitoSuposto;
    AExplicado.Linhas << Casa(APasso.Row, APasso.Col);
    // With no chain and an empty first branch, only the exhaustive search supports the step, and
    // the text says so. Otherwise the supposition is followed link by link.
    if (APasso.Cadeia.empty() && APasso.Ramos[0].empty()) {
        // No short chain exists: the exhaustive search is the evidence, and is said to be.
        AExplicado.Linhas << QStringLiteral("se esta casa fosse %1, nenhuma maneira de preencher "
                                            "o resto do tabuleiro cumpriria todas as somas "
                                            "(procura completa).")
                                 .arg(d);
    } else {
        AExplicado.Linhas << QStringLiteral("suponha que esta casa é %1.").arg(d);
        LinhasDaCadeia(APasso.Cadeia, AExplicado.Linhas, QString());
        if (!APasso.Ramos[0].empty()) {
            const TEloDaHipotese& casa = APasso.Ramos[0].front();
            // Each branch starts with the split cell holding one digit. The line names the first
            // digit of each of the two branches, and the remaining links of each branch follow,
            // indented by two spaces.
            AExplicado.Linhas << QStringLiteral("Então %1 ficaria com %2 ou %3:")
                                     .arg(CasaPorExtenso(casa.Row, casa.Col),
                                          Digitos(casa.Conjunto).first(),
                                          Digitos(APasso.Ramos[1].front().Conjunto).first());
            for (const auto& ramo : APasso.Ramos) {
                AExplicado.Linhas
                    << QStringLiteral("- com o %1:").arg(Digitos(ramo.front().Conjunto).first());
                LinhasDaCadeia({ramo.begin() + 1, ramo.end()}, AExplicado.Linhas,
                               QStringLiteral("  "));
            }
        }
    }
    // The step must have at least one removal; the first one's Depois gives the digits the cell
    // keeps.
    const TRetiradaDoPasso& retirada = APasso.Retiradas.front();
    AExplicado.Linhas
        << QStringLiteral("Logo esta casa não é %1: fica %2.").arg(d).arg(SoCom(retirada.Depois));
}

// The technique a step uses, in the words of the hint that says where to look.
QString NomeDaTecnica(TRaciocinio ARaciocinio) {
    // Nenhum and any value not listed give an empty name.
    switch (ARaciocinio) {
    case TRaciocinio::Cruzamento:
        return QStringLiteral("as duas corridas da casa");
    case TRaciocinio::Notas:
        return QStringLiteral("as notas já tiradas");
    case TRaciocinio::Combinacoes:
        return QStringLiteral("as combinações de uma corrida");
    case TRaciocinio::Posicoes:
        return QStringLiteral("onde cada dígito de uma corrida pode ir");
    case TRaciocinio::Hipotese:
        return QStringLiteral("uma hipótese levada até ao fim");
    case TRaciocinio::Nenhum:
        break;
    }
    return {};
}

// Where to look, without the conclusion: the cell or run and the technique.
QStringList PistaDoPasso(const TSomadoBoard& ABoard, const TPassoDeducao& APasso) {
    QStringList pista;
    // The technique is worked out first but goes second, after the line that says where to look.
    // The level note and the invitation to ask again follow it.
    const QString tecnica = QStringLiteral("Técnica: %1.").arg(NomeDaTecnica(APasso.Raciocinio));
    switch (APasso.Raciocinio) {
    case TRaciocinio::Cruzamento:
    case TRaciocinio::Notas:
        pista << QStringLiteral("Olhe para %1.").arg(CasaPorExtenso(APasso.Row, APasso.Col));
        break;
    case TRaciocinio::Combinacoes:
    case TRaciocinio::Posicoes:
        pista << QStringLiteral("Olhe para %1.").arg(RunPorExtenso(APasso.Runs.front().Run));
        break;
    case TRaciocinio::Hipotese:
        pista << QStringLiteral("Olhe para %1: um dos dígitos que ainda pode ter leva a uma "
                                "contradição.")
                     .arg(CasaPorExtenso(APasso.Row, APasso.Col));
        break;
    case TRaciocinio::Nenhum:
        break;
    }
    pista << tecnica;
    if (APasso.AlemDoNivel) pista << AlemDoNivel(ABoard);
    pista << QStringLiteral("Peça de novo para ver o passo inteiro.");
    return pista;
}

uint16_t NotasDe(const TSomadoBoard& ABoard, const std::vector<uint16_t>& ANotas, int32_t ARow,
                 int32_t ACol) {
    // Marks are stored row-major: on a 9 by 9 board, row 2 and column 3 is entry 21. A vector of
    // any other size reads as 0 for every cell.
    const auto N = static_cast<size_t>(ABoard.Size());
    return ANotas.size() == N * N ? ANotas[static_cast<size_t>(ARow) * N + ACol] : 0;
}

// The marks a removal rules out; a cell without marks gets what the step leaves it.
void NotasDaRetirada(const TSomadoBoard& ABoard, const std::vector<uint16_t>& ANotas,
                     TPassoExplicado& AExplicado) {
    // Each entry keeps the row, the column, the marks before and the marks after. A cell with
    // digit marks loses only the removed digits and is listed only if that changes something. A
    // cell without digit marks gets what the step leaves it.
    for (const TRetiradaDoPasso& retirada : AExplicado.Deducao.Retiradas) {
        const uint16_t notas = NotasDe(ABoard, ANotas, retirada.Row, retirada.Col);
        const auto retirados = static_cast<uint16_t>(retirada.Antes & ~retirada.Depois);
        if (notas & CDigitos) {
            const auto depois = static_cast<uint16_t>(notas & ~retirados);
            if (depois != notas)
                AExplicado.NotasRetiradas.push_back({retirada.Row, retirada.Col, notas, depois});
        } else {
            AExplicado.NotasRetiradas.push_back(
                {retirada.Row, retirada.Col, notas, static_cast<uint16_t>(retirada.Depois)});
        }
    }
    // The game writes them as it shows the step.
    if (!AExplicado.NotasRetiradas.empty())
        AExplicado.Linhas << QStringLiteral("As notas destas casas ficam assim no tabuleiro "
                                            "(Ctrl+Z desfaz).");
}

// The first digit in reading order that breaks a rule, and which.
bool ExplicarConflito(const TSomadoBoard& ABoard, TPassoExplicado& AExplicado) {
    // Cells are scanned in reading order, and at each conflicting cell its horizontal run is tried
    // before its vertical one. A repeated digit wins over a wrong total. A full run is judged on
    // its sum only when its clue is above 0. A cell for which neither run gives a reason is passed
    // over.
    const int32_t N = ABoard.Size();
    for (int32_t r = 0; r < N; ++r)
        for (int32_t c = 0; c < N; ++c) {
            if (!DigitoEmConflito(ABoard, r, c)) continue;
            const int32_t valor = ABoard.GetCell(r, c).Value;
            for (const bool horizontal : {true, false}) {
                const TSomadoGroup* run = RunDaCelula(ABoard, r, c, horizontal);
                if (!run) continue;
                const TSomadoGroup& grupo = *run;
                int32_t total = 0, outra = -1;
                bool cheia = true;
                for (int32_t k = 0; k < grupo.Length; ++k) {
                    const int32_t row = LinhaNoRun(grupo, k), col = ColunaNoRun(grupo, k);
                    const int32_t v = ABoard.GetCell(row, col).Value;
                    cheia = cheia && v != 0;
                    total += v;
                    // The test on outra keeps the first repeat in run order.
                    if (v == valor && (row != r || col != c) && outra < 0) outra = k;
                }
                QString razao;
                if (outra >= 0)
                    razao = QStringLiteral("o %1 também está nesta %2, na %3;")
                                .arg(valor)
                                .arg(NomeDoRun(grupo), LugarNoRun(grupo, LinhaNoRun(grupo, outra),
                                                                  ColunaNoRun(grupo, outra)));
                else if (cheia && grupo.Sum > 0 && total != grupo.Sum)
                    razao = QStringLiteral("a %1 está cheia e soma %2, mas a pista é %3;")
                                .arg(NomeDoRun(grupo))
                                .arg(total)
                                .arg(grupo.Sum);
                if (razao.isEmpty()) continue;
                // The first reason found fills the result with the cell and that one run and stops
                // the search.
                AExplicado.Tipo = TTipo::Conflito;
                AExplicado.Row = r;
                AExplicado.Col = c;
                AExplicado.Runs = {grupo};
                AExplicado.Linhas << Casa(r, c) << razao
                                  << (outra >= 0
                                          ? QStringLiteral(
                                                "numa sequência os dígitos não se repetem.")
                                          : QStringLiteral("algum destes dígitos está errado."));
                return true;
            }
        }
    return false;
}

bool HaDigitoErrado(const TSomadoBoard& ABoard) {
    const int32_t N = ABoard.Size();
    for (int32_t r = 0; r < N; ++r)
        for (int32_t c = 0; c < N; ++c) {
            // Only white cells holding both a digit and a nonzero solution are compared, so a cell
            // whose solution is 0 never counts as wrong.
            if (!CelulaBranca(ABoard, r, c)) continue;
            const TSomadoCell cell = ABoard.GetCell(r, c);
            if (cell.Value != 0 && cell.Solution != 0 && cell.Value != cell.Solution) return true;
        }
    return false;
}

const QString& TextoVerificar() {
    // The static text is built on the first call and then shared by both wrong-digit messages.
    static const QString texto = QStringLiteral("Use \"Verificar\" para ver onde.");
    return texto;
}

} // namespace

TPassoExplicado ExplicarPasso(const TSomadoBoard& ABoard, const std::vector<uint16_t>& ANotas) {
    TPassoExplicado explicado;
    // Conflicts come first and wrong digits second, so ProximoPasso only runs on a board whose
    // placed digits agree with every known solution digit.
    if (ExplicarConflito(ABoard, explicado)) return explicado;
    if (HaDigitoErrado(ABoard)) {
        explicado.Tipo = TTipo::DigitoErrado;
        explicado.Linhas << QStringLiteral("Há pelo menos um dígito errado no tabuleiro.")
                         << TextoVerificar();
        return explicado;
    }

    explicado.Deducao = ProximoPasso(ABoard, ANotas);
    const TPassoDeducao& passo = explicado.Deducao;
    // When there is no step, the function returns early with no hint, no runs and no cell to fix.
    switch (passo.Raciocinio) {
    case TRaciocinio::Nenhum:
        switch (passo.SemPasso) {
        case TSemPasso::Resolvido:
            explicado.Linhas << QStringLiteral("O puzzle está resolvido: não há mais passos.");
            break;
        case TSemPasso::SemCasas:
            explicado.Linhas << QStringLiteral("Não há casas para preencher.");
            break;
        case TSemPasso::Contradicao:
            // Only without the solution at hand: with it, the wrong digit was found above.
            explicado.Tipo = TTipo::DigitoErrado;
            explicado.Linhas << QStringLiteral("Os dígitos do tabuleiro não deixam solução: há "
                                               "pelo menos um errado.")
                             << TextoVerificar();
            break;
        case TSemPasso::Bloqueado:
            explicado.Linhas << QStringLiteral("Não encontro mais nenhum passo com o raciocínio "
                                               "do nível %1.")
                                    .arg(QString::fromUtf8(NomeNivel(ABoard.Difficulty())));
            break;
        case TSemPasso::SemSolucao:
            explicado.Linhas << QStringLiteral("Não encontro mais nenhum passo: as somas deste "
                                               "puzzle não têm solução.");
            break;
        case TSemPasso::VariasSolucoes:
            // The result points at the cell where two solutions differ, and DifDigitos gives that
            // cell's two values.
            explicado.Row = passo.DifRow;
            explicado.Col = passo.DifCol;
            explicado.Linhas << QStringLiteral("Não encontro mais nenhum passo: o puzzle tem mais "
                                               "de uma solução.")
                             << QStringLiteral("%1 tanto pode ser %2 como %3.")
                                    .arg(Maiuscula(CasaPorExtenso(passo.DifRow, passo.DifCol)))
                                    .arg(passo.DifDigitos[0])
                                    .arg(passo.DifDigitos[1]);
            break;
        }
        return explicado;
    case TRaciocinio::Cruzamento:
        ExplicarCruzamento(passo, explicado);
        break;
    case TRaciocinio::Notas:
        ExplicarNotas(passo, explicado);
        break;
    case TRaciocinio::Combinacoes:
    case TRaciocinio::Posicoes:
        ExplicarRegra(ABoard, passo, explicado);
        break;
    case TRaciocinio::Hipotese:
        ExplicarHipotese(passo, explicado);
        break;
    }
    // Position 1 places the level note right after the opening line, the cell or the run's extent.
    if (passo.AlemDoNivel) explicado.Linhas.insert(1, AlemDoNivel(ABoard));
    explicado.Pista = PistaDoPasso(ABoard, passo);
    for (const TRunDoPasso& grupo : passo.Runs)
        explicado.Runs.push_back(grupo.Run);
    // The result's type follows the step's digit. A removal is placed at its first cell, and its
    // marks are worked out against the player's ones.
    if (passo.Digito != 0) {
        explicado.Tipo = TTipo::FixaCelula;
        explicado.Row = passo.Row;
        explicado.Col = passo.Col;
        explicado.Digito = passo.Digito;
    } else {
        explicado.Tipo = TTipo::RetiraCandidatos;
        explicado.Row = passo.Retiradas.front().Row;
        explicado.Col = passo.Retiradas.front().Col;
        NotasDaRetirada(ABoard, ANotas, explicado);
    }
    return explicado;
}

std::vector<TMudancaNotas> CandidatosDosRuns(const TSomadoBoard& ABoard,
                                             const std::vector<uint16_t>& ANotas) {
    // The candidates come as a flat row-major vector, one set per cell. Filled cells and cells
    // that are not white are never listed. A cell is listed only when its marks differ from its
    // candidates, so without usable marks every empty white cell with candidates is listed.
    const std::vector<TConjuntoDigitos> candidatos = CandidatosPelosRuns(ABoard);
    std::vector<TMudancaNotas> mudancas;
    const int32_t N = ABoard.Size();
    for (int32_t r = 0; r < N; ++r)
        for (int32_t c = 0; c < N; ++c) {
            if (!CelulaBranca(ABoard, r, c) || ABoard.GetCell(r, c).Value != 0) continue;
            const uint16_t antes = NotasDe(ABoard, ANotas, r, c);
            const uint16_t depois = candidatos[static_cast<size_t>(r) * N + c];
            if (antes != depois) mudancas.push_back({r, c, antes, depois});
        }
    return mudancas;
}
