/*
 * Builds the help dialog: two read-only text boxes fill the same rectangle, and only one of them
 * is visible at a time. The button swaps them, and so does each opening, which goes by
 * FAbrirNasTeclas. The constructor fills both pages once. The rules page comes from the rule
 * blocks and the button list, and the keys page from the two static tables. Both are written
 * through TEscritorAjuda, which appends bold or regular runs at the end of a freshly cleared
 * document. Undo is off while a page is written, so the reader cannot take the text back with
 * Ctrl+Z.
 */
#include "ui/UnitAjuda.h"
#include "ui/Fontes.h"

#include "render/UnitSomadoRegras.h"

#include <QPushButton>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>

namespace {

// Writes at the end of the help text, each piece in bold or regular weight. Only the weight
// is set, so the family and size come from the text box.
class TEscritorAjuda {
public:
    // A cursor built on the document starts at its beginning. The document was just cleared, so
    // that is also its end, and each insertion appends.
    explicit TEscritorAjuda(QTextDocument* ADocumento) : FCursor(ADocumento) {}

    void Acrescentar(const QString& ATexto, bool ANegrito) {
        FCursor.insertText(ATexto, Formato(ANegrito));
    }

    // A line break in the document is a new paragraph, so every line is its own block and the
    // plain text shows the breaks as "\n"; the last line also ends with one, leaving an empty
    // paragraph at the end.
    void Linha(const QString& ATexto, bool ANegrito) {
        Acrescentar(ATexto, ANegrito);
        // The new paragraph starts in regular weight, so the empty line after a bold title does
        // not carry bold forward.
        FCursor.insertBlock(QTextBlockFormat(), Formato(false));
    }

private:
    static QTextCharFormat Formato(bool ANegrito) {
        QTextCharFormat formato;
        formato.setFontWeight(ANegrito ? QFont::Bold : QFont::Normal);
        return formato;
    }

    // The cursor moves past everything it inserts, so it always stands where the next piece goes.
    QTextCursor FCursor;
};

} // namespace

TFormAjuda::TFormAjuda(QWidget* AParent) : QDialog(AParent) {
    setObjectName(QStringLiteral("FormAjuda"));
    setWindowTitle(QStringLiteral("SOMADO | Ajuda"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFont(FonteSegoe(12));
    setFixedSize(753, 459);

    RichEditRegras = new QTextEdit(this);
    RichEditRegras->setObjectName(QStringLiteral("RichEditRegras"));
    // The keys box is later given this same rectangle, so the two pages swap in place without
    // moving the buttons.
    RichEditRegras->setGeometry(8, 16, 730, 377);
    RichEditRegras->setFont(FonteSegoe(12));
    RichEditRegras->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEditRegras->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lines wrap at the box's width, which is why the horizontal scroll bar is never needed.
    RichEditRegras->setLineWrapMode(QTextEdit::WidgetWidth);
    // The player reads and may copy the rules, never edit them.
    RichEditRegras->setReadOnly(true);
    RichEditRegras->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                            Qt::TextSelectableByKeyboard);

    RichEditTeclas = new QTextEdit(this);
    RichEditTeclas->setObjectName(QStringLiteral("RichEditTeclas"));
    RichEditTeclas->setGeometry(RichEditRegras->geometry());
    RichEditTeclas->setFont(FonteSegoe(12));
    RichEditTeclas->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEditTeclas->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RichEditTeclas->setReadOnly(true);
    RichEditTeclas->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                            Qt::TextSelectableByKeyboard);
    // The keys box stays hidden until asked for; the MostrarTeclas call at the end of the
    // constructor also sets this.
    RichEditTeclas->hide();

    BitBtnTeclas = new QPushButton(this);
    BitBtnTeclas->setObjectName(QStringLiteral("BitBtnTeclas"));
    // The button's text is left empty here: MostrarTeclas gives it the name of the page that is
    // not shown.
    BitBtnTeclas->setGeometry(8, 416, 150, 25);
    // The button toggles from whatever page is on screen now, not from FAbrirNasTeclas.
    connect(BitBtnTeclas, &QPushButton::clicked, this,
            [this] { MostrarTeclas(!RichEditTeclas->isVisible()); });

    BitBtnOK = new QPushButton(QStringLiteral("OK"), this);
    BitBtnOK->setObjectName(QStringLiteral("BitBtnOK"));
    // The OK button ends at 663 + 75 = 738, the same right edge as the text boxes (8 + 730).
    BitBtnOK->setGeometry(663, 416, 75, 25);
    // As the default button, Enter closes the dialog through accept.
    BitBtnOK->setDefault(true);
    connect(BitBtnOK, &QPushButton::clicked, this, &QDialog::accept);

    // The rules are written first, then the keys; the order does not matter because each page has
    // its own document.
    PreencherAjuda();
    PreencherTeclas();
    // This also labels the toggle button, which otherwise would show no text until the first
    // opening.
    MostrarTeclas(false);
}

// Exactly one box is visible, and the button names the page the player would switch to.
void TFormAjuda::MostrarTeclas(bool ATeclas) {
    RichEditTeclas->setVisible(ATeclas);
    RichEditRegras->setVisible(!ATeclas);
    BitBtnTeclas->setText(ATeclas ? QStringLiteral("Regras do jogo")
                                  : QStringLiteral("Teclas e ajudas"));
}

void TFormAjuda::showEvent(QShowEvent* AEvento) {
    // Every opening starts on the rules, unless it was asked for the keys.
    MostrarTeclas(FAbrirNasTeclas);
    QDialog::showEvent(AEvento);
}

namespace {

// The keys and aids page: a title, then "key: what it does" lines.
struct TLinhaTeclas {
    // The text is stored as UTF-8 literals and read back with fromUtf8, because it holds accents
    // and "…".
    const char* Tecla;
    const char* Descricao;
};

// The rows are listed in the order they are shown on the page.
const TLinhaTeclas CTeclas[] = {
    {"1 … 9", "escreve o algarismo na casa actual e passa à próxima casa vazia."},
    {"Delete, Backspace, F2", "apaga a casa actual."},
    {"Setas", "passam à casa branca seguinte nesse sentido, saltando as pretas e as pistas."},
    {"Tab, Shift+Tab", "passam à casa branca seguinte (anterior) pela ordem de leitura."},
    {"Ctrl+Tab", "sai do tabuleiro para os botões; Ctrl+Shift+Tab volta."},
    {"Ctrl+1 … Ctrl+9", "põe ou tira essa nota (candidato) na casa actual vazia."},
    {"Ctrl+Z, Ctrl+Y", "desfazem e refazem a última mudança de algarismos ou notas."},
    {"Ctrl+H", "primeiro diz onde olhar e que técnica usar; carregando outra vez, explica o "
               "passo inteiro, com as corridas que usa e a casa que decide realçadas. Começa "
               "pelo raciocínio do nível do puzzle e vai além dele quando é preciso (e di-lo), "
               "até ao fim de qualquer puzzle com uma só solução. O algarismo não é escrito; "
               "as notas que o passo exclui são tiradas (desfaz-se com Ctrl+Z)."},
    {"Ctrl+Shift+H", "explica logo o passo inteiro."},
    {"Ctrl+M", "preenche as notas das casas vazias com os algarismos que as suas duas corridas "
               "ainda admitem; numa casa com notas suas, só tira as que as corridas excluem. "
               "Substituir todas as notas, no menu Jogada, põe em todas só os candidatos."},
    {"Pausa, Ctrl+Shift+P", "pausa o jogo: o relógio pára e o tabuleiro fica escondido até "
                            "continuar."},
    {"Ctrl+P", "imprime o puzzle: numa pré-visualização escolhe-se o puzzle como está, uma "
               "cópia em branco (só as pistas) ou o puzzle com a solução; depois, o diálogo de "
               "impressão do sistema."},
    {"Ctrl+N, Ctrl+S, Ctrl+O, Ctrl+E, F1",
     "Gerar Puzzle, Guardar, Abrir, Exportar Puzzle e Ajuda."},
};

const TLinhaTeclas CAjudas[] = {
    {"Menu do tabuleiro", "o botão direito do rato sobre uma casa abre as notas, explicar um "
                          "passo, preencher notas, desfazer, refazer, apagar notas, a pausa, "
                          "mostrar conflitos e corridas, as estatísticas e imprimir."},
    {"Conflitos", "um algarismo que se repete na sua corrida, ou que completa uma corrida com "
                  "soma errada, aparece a laranja (desliga-se no menu)."},
    {"Corridas", "as duas corridas da casa actual ficam com um fundo azul claro (desliga-se no "
                 "menu); debaixo dos botões, as combinações que ainda as podem somar."},
    {"Pistas", "com o rato sobre uma pista aparecem as combinações de cada soma."},
    {"Relógio", "conta o tempo neste tabuleiro; pára com a janela minimizada, em pausa e no "
                "fim."},
    {"Estatísticas", "por tamanho e nível: tabuleiros resolvidos, melhor tempo e mediana. Só "
                     "contam os acabados sem Dica, sem Explicar um passo e sem Ver Solução; no "
                     "fim diz-se quantas explicações foram precisas."},
    {"Puzzle", "debaixo do tamanho seleccionado, o tamanho e o nível do puzzle em jogo; um "
               "puzzle aberto que o raciocínio do seu nível não resolve di-lo ao abrir."},
};

} // namespace

// The keys page is laid out per section as a bold title, an empty line, one paragraph per row and
// a closing empty line. For example, the "Ctrl+M" row becomes "Ctrl+M" in bold followed by " :
// preenche as notas…" in regular weight, in a single paragraph.
void TFormAjuda::PreencherTeclas() {
    RichEditTeclas->clear();
    QTextDocument* documento = RichEditTeclas->document();
    documento->setUndoRedoEnabled(false);
    TEscritorAjuda escritor(documento);
    // The second parameter is a generic reference, so the lambda takes both arrays even though
    // their different lengths make them different types.
    const auto seccao = [&escritor](const QString& ATitulo, const auto& ALinhas) {
        escritor.Linha(ATitulo, true);
        escritor.Linha(QString(), false);
        for (const TLinhaTeclas& linha : ALinhas) {
            escritor.Acrescentar(QString::fromUtf8(linha.Tecla), true);
            escritor.Linha(QStringLiteral(" : ") + QString::fromUtf8(linha.Descricao), false);
        }
        escritor.Linha(QString(), false);
    };
    seccao(QStringLiteral("TECLAS"), CTeclas);
    seccao(QStringLiteral("AJUDAS"), CAjudas);
    documento->setUndoRedoEnabled(true);
    documento->setModified(false);
    // The cursor is put back at the start, so the page opens at its top rather than where the
    // writing ended.
    RichEditTeclas->setTextCursor(QTextCursor(documento));
}

void TFormAjuda::PreencherAjuda() {
    RichEditRegras->clear();
    QTextDocument* documento = RichEditRegras->document();
    // Filling is not something the reader should be able to undo with Ctrl+Z; switching undo
    // off also drops whatever was on the stack.
    documento->setUndoRedoEnabled(false);

    TEscritorAjuda escritor(documento);
    // There are three rule lists, written in order: how to play, tips, then levels. A title block
    // becomes one bold upper-case paragraph, and every other block becomes one regular paragraph.
    for (const auto* blocos : {&BlocosComoJogar(), &BlocosDicas(), &BlocosNiveis()})
        for (const TBlocoRegras& bloco : *blocos) {
            if (bloco.Tipo == TTipoBloco::tbTitulo)
                escritor.Linha(TituloEmMaiusculas(bloco.Texto), true);
            else
                escritor.Linha(bloco.Texto, false);
        }
    // The buttons section comes after the rules and uses the same "bold name : regular
    // description" layout as the keys page.
    escritor.Linha(QStringLiteral("BOTÕES"), true);
    escritor.Linha(QString(), false);
    for (const TBotaoAjuda& botao : BotoesAjuda()) {
        escritor.Acrescentar(botao.Nome, true);
        escritor.Linha(QStringLiteral(" : ") + botao.Descricao, false);
    }

    documento->setUndoRedoEnabled(true);
    // After filling, the document reports itself as unmodified.
    documento->setModified(false);
    // Opens at the beginning rather than at the end, where the writing left off.
    RichEditRegras->setTextCursor(QTextCursor(documento));
    RichEditRegras->ensureCursorVisible();
}
