// The rows of the command table and what each one does. The handlers of the side panel's
// buttons keep the buttons' names; each runs inside TJogo::Executar, after the busy rule.
#include "game/Comandos.h"

#include "game/Ajudas.h"
#include "game/Exportacao.h"
#include "game/Ficheiros.h"
#include "game/Impressao.h"
#include "game/Jogadas.h"
#include "game/UnitSomadoJogo.h"

#include "io/GravacaoSegura.h"

#include <array>
#include <cstddef>

// Holds the functions the command table points at: handlers, availability tests and switch states.
// Every member is static and takes the game first, so plain function pointers can hold them. A
// handler returns false when it did nothing, such as when a confirmation or a file dialog is
// refused or an argument is out of range.
struct TComandosDoJogo {
    // A move on the play state: the window learns what changed.
    template <uint32_t (*AJogada)(TEstadoJogo&)> static bool Jogar(TJogo& AJogo, const TPedido&) {
        // Each instantiation of Jogar is its own plain function with the handler signature, so any
        // move of the form uint32_t(TEstadoJogo&) can fill a row; the TMudanca flags it returns go
        // to Mudou.
        AJogo.Mudou(AJogada(AJogo.FEstado));
        return true;
    }
    static TEstadoJogo& Estado(TJogo& AJogo) { return AJogo.FEstado; }
    static const TEstadoJogo& Estado(const TJogo& AJogo) { return AJogo.FEstado; }
    static IJanelaJogo& Janela(TJogo& AJogo) { return AJogo.Janela(); }

    // The short-circuit means a new puzzle is generated only after the player confirms.
    static bool BitBtnGerarClick(TJogo& AJogo, const TPedido&) {
        return AJogo.ConfirmarAntesDe(QStringLiteral("gerar um puzzle novo")) &&
               AJogo.GerarNovoPuzzle();
    }
    static bool BitBtnGuardarClick(TJogo& AJogo, const TPedido&) { return AJogo.GuardarPuzzle(); }
    static bool BitBtnAbrirClick(TJogo& AJogo, const TPedido&) {
        if (!AJogo.ConfirmarAntesDe(QStringLiteral("abrir outro puzzle"))) return false;
        QString caminho;
        // A cancelled dialog returns before any file is read; once a path is chosen, the result is
        // true whatever opening the file does.
        if (!Janela(AJogo).EscolherFicheiroParaAbrir(caminho)) return false;
        Ficheiros::AbrirFicheiro(AJogo.FEstado, Janela(AJogo), caminho);
        return true;
    }
    static bool BitBtnExportarPuzzleClick(TJogo& AJogo, const TPedido&) {
        // Without a board there is nothing to export. The path ExportarPuzzle fills in is reported
        // without its folder.
        if (!AJogo.FEstado.Board) return false;
        QString caminho;
        if (!ExportarPuzzle(Janela(AJogo), *AJogo.FEstado.Board, caminho, AJogo.FicheiroDoLote()))
            return false;
        AJogo.Informar({QStringLiteral("Puzzle exportado: ") + NomeSemPasta(caminho)});
        return true;
    }
    static bool BitBtnExportarLoteClick(TJogo& AJogo, const TPedido&) {
        AJogo.ExportarLote();
        return true;
    }
    static bool BitBtnConfigurarClick(TJogo& AJogo, const TPedido&) {
        AJogo.Configurar();
        return true;
    }
    static bool BitBtnAjudaClick(TJogo& AJogo, const TPedido&) {
        Janela(AJogo).MostrarAjuda(false);
        return true;
    }
    static bool MostrarTeclas(TJogo& AJogo, const TPedido&) {
        Janela(AJogo).MostrarAjuda(true);
        return true;
    }
    static bool BitBtnSobreClick(TJogo& AJogo, const TPedido&) {
        Janela(AJogo).MostrarSobre();
        return true;
    }
    static bool BitBtnSairClick(TJogo& AJogo, const TPedido&) {
        Janela(AJogo).Fechar();
        return true;
    }
    static bool MostrarEstatisticas(TJogo& AJogo, const TPedido&) {
        Janela(AJogo).MostrarEstatisticas(AJogo.FEstatisticas.get());
        return true;
    }
    static bool Imprimir(TJogo& AJogo, const TPedido&) {
        AJogo.Mudou(ImprimirTabuleiro(AJogo.FEstado, Janela(AJogo)));
        return true;
    }

    // ---- The current cell and the moves on it
    static bool EscreverDigito(TJogo& AJogo, const TPedido& APedido) {
        // Digits outside 1 to 9 are refused before reaching the move. AlternarNota keeps the same
        // range, since a mark is the bit 1 << digit.
        if (APedido.Digito < 1 || APedido.Digito > 9) return false;
        AJogo.Mudou(Jogadas::EscreverDigito(AJogo.FEstado, APedido.Digito));
        return true;
    }
    static bool AlternarNota(TJogo& AJogo, const TPedido& APedido) {
        if (APedido.Digito < 1 || APedido.Digito > 9) return false;
        AJogo.Mudou(Jogadas::AlternarNota(AJogo.FEstado, APedido.Digito));
        return true;
    }
    static bool ApagarNotasDaCelula(TJogo& AJogo, const TPedido&) {
        // false clears only the current cell's marks, true (in ApagarNotas) clears every mark.
        AJogo.Mudou(Jogadas::ApagarNotas(AJogo.FEstado, false));
        return true;
    }
    static bool ApagarNotas(TJogo& AJogo, const TPedido&) {
        AJogo.Mudou(Jogadas::ApagarNotas(AJogo.FEstado, true));
        return true;
    }
    static bool Mover(TJogo& AJogo, const TPedido& APedido) {
        const uint32_t mudou = Jogadas::MoverCursor(AJogo.FEstado, APedido.Movimento);
        AJogo.Mudou(mudou);
        // Unlike the other moves, Mover reports failure when no change flag came back, that is,
        // when the cursor did not move.
        return mudou != 0;
    }
    static bool Seleccionar(TJogo& AJogo, const TPedido& APedido) {
        AJogo.Mudou(Jogadas::ColocarCursor(AJogo.FEstado, APedido.Celula.Row, APedido.Celula.Col));
        return true;
    }
    static bool MostrarConflitos(TJogo& AJogo, const TPedido& APedido) {
        // The switch takes the request's Ligar value instead of flipping the current one, and the
        // board is redrawn so the marking appears or goes away.
        AJogo.FEstado.MostrarConflitos = APedido.Ligar;
        AJogo.Mudou(mTabuleiro);
        return true;
    }
    static bool MostrarRuns(TJogo& AJogo, const TPedido& APedido) {
        AJogo.FEstado.MostrarRuns = APedido.Ligar;
        AJogo.Mudou(mTabuleiro);
        return true;
    }
    static bool ExplicarPasso(TJogo& AJogo, const TPedido&) {
        // false gives the hint first and the whole step on a repeat; the Inteiro handler asks for
        // the whole step at once.
        AJogo.Mudou(Ajudas::ExplicarPasso(AJogo.FEstado, false));
        return true;
    }
    static bool ExplicarPassoInteiro(TJogo& AJogo, const TPedido&) {
        AJogo.Mudou(Ajudas::ExplicarPasso(AJogo.FEstado, true));
        return true;
    }
    static bool PreencherNotas(TJogo& AJogo, const TPedido&) {
        AJogo.Mudou(Ajudas::PreencherNotas(AJogo.FEstado));
        return true;
    }
    static bool SubstituirNotas(TJogo& AJogo, const TPedido&) {
        AJogo.Mudou(Ajudas::SubstituirNotas(AJogo.FEstado));
        return true;
    }
    // Belongs to the Jogada row, which has no request of its own, so it always reports that
    // nothing was done.
    static bool Nada(TJogo&, const TPedido&) { return false; }

    // ---- What each command needs beyond the busy rule
    static bool HaBoard(const TJogo& AJogo, const TPedido&) { return AJogo.Board() != nullptr; }
    // The undo and redo tests leave the decision to Jogadas, the same module that performs the
    // moves.
    static bool PodeDesfazer(const TJogo& AJogo, const TPedido&) {
        return Jogadas::PodeDesfazer(AJogo.FEstado);
    }
    static bool PodeRefazer(const TJogo& AJogo, const TPedido&) {
        return Jogadas::PodeRefazer(AJogo.FEstado);
    }
    static bool PodeMarcar(const TJogo& AJogo, const TPedido&) {
        return Jogadas::PodeMarcar(AJogo.FEstado);
    }
    // Available only with a board, while the solution is not shown, and when the cursor cell has
    // at least one mark bit set.
    static bool PodeApagarNotasDaCelula(const TJogo& AJogo, const TPedido&) {
        const TEstadoJogo& e = AJogo.FEstado;
        return e.Board && !e.MostraSolucao() && e.Notas.Da(e.Cursor.Row, e.Cursor.Col) != 0;
    }
    static bool PodeApagarNotas(const TJogo& AJogo, const TPedido&) {
        const TEstadoJogo& e = AJogo.FEstado;
        return e.Board && !e.MostraSolucao() && e.Notas.Alguma();
    }
    // Pause can always be turned off while paused, but can only be turned on during play.
    static bool PodePausar(const TJogo& AJogo, const TPedido&) {
        return AJogo.FEstado.EmPausa || AJogo.FEstado.GameState == TGameState::gsPlaying;
    }
    static bool PodeSeleccionar(const TJogo& AJogo, const TPedido& APedido) {
        return Jogadas::PodeSeleccionar(AJogo.FEstado, APedido.Celula.Row, APedido.Celula.Col);
    }

    // ---- Switches
    static bool NotaLigada(const TJogo& AJogo, const TPedido& APedido) {
        // The switch state is the request's digit bit in the marks of the cursor cell.
        const TCursor cursor = AJogo.FEstado.Cursor;
        return (AJogo.FEstado.Notas.Da(cursor.Row, cursor.Col) & (1u << APedido.Digito)) != 0;
    }
    static bool EmPausa(const TJogo& AJogo, const TPedido&) { return AJogo.FEstado.EmPausa; }
    static bool ConflitosLigados(const TJogo& AJogo, const TPedido&) {
        return AJogo.FEstado.MostrarConflitos;
    }
    static bool RunsLigados(const TJogo& AJogo, const TPedido&) {
        return AJogo.FEstado.MostrarRuns;
    }

    // The size 33 has to match the number of rows and also the size of the index DefinicaoDe
    // builds from them.
    static const std::array<TDefinicaoComando, 33>& Tabela();
};

namespace {

using C = TComando;
using T = TComandosDoJogo;
// Short names keep each table row on a single line.
constexpr uint8_t CBotao = lcBotao;
constexpr uint8_t CMenu = lcMenuGrelha;
constexpr TMenuJanela MJogo = TMenuJanela::Jogo;
constexpr TMenuJanela MJogada = TMenuJanela::Jogada;
constexpr TMenuJanela MAjuda = TMenuJanela::Ajuda;

} // namespace

// The function-local static is built on the first call and lasts for the whole program, so the row
// addresses DefinicaoDe keeps stay valid. Each row gives the command, its label, the panel
// button's object name and a number, its shortcuts (several split by "; "), the lc flags, a flag,
// the handler, the availability and switch-state tests (nullptr when there are none), and the menu
// placement. The rows that use "%1" in their label and shortcut carry lcUmPorDigito.
const std::array<TDefinicaoComando, 33>& TComandosDoJogo::Tabela() {
    // One command a row reads better than what the formatter would make of it.
    // clang-format off
    static const std::array<TDefinicaoComando, 33> tabela{{
        // The side panel, top to bottom.
        {C::Gerar, "Gerar Puzzle", "BitBtnGerar", 26, "Ctrl+N", CBotao, false, &T::BitBtnGerarClick, nullptr, nullptr, {MJogo, 1, false}},
        {C::VerSolucao, "Ver Solução", "BitBtnVerSolucao", 57, "", CBotao, false, &T::Jogar<Jogadas::VerSolucao>, nullptr, nullptr, {MJogada, 6, false}},
        {C::Verificar, "Verificar", "BitBtnVerificar", 88, "", CBotao, false, &T::Jogar<Jogadas::Verificar>, nullptr, nullptr, {MJogada, 3, true}},
        {C::Dica, "Dica", "BitBtnDica", 119, "", CBotao, false, &T::Jogar<Jogadas::Dica>, nullptr, nullptr, {MJogada, 4, false}},
        {C::Limpar, "Limpar", "BitBtnLimpar", 150, "", CBotao, false, &T::Jogar<Jogadas::Limpar>, nullptr, nullptr, {MJogada, 11, false}},
        {C::Guardar, "Guardar", "BitBtnGuardar", 213, "Ctrl+S", CBotao, false, &T::BitBtnGuardarClick, nullptr, nullptr, {MJogo, 3, false}},
        {C::Abrir, "Abrir", "BitBtnAbrir", 244, "Ctrl+O", CBotao, false, &T::BitBtnAbrirClick, nullptr, nullptr, {MJogo, 2, false}},
        {C::ExportarPuzzle, "Exportar Puzzle", "BitBtnExportarPuzzle", 275, "Ctrl+E", CBotao, false, &T::BitBtnExportarPuzzleClick, nullptr, nullptr, {MJogo, 5, false}},
        {C::ExportarLote, "Exportar Lote", "BitBtnExportarLote", 306, "", CBotao, false, &T::BitBtnExportarLoteClick, nullptr, nullptr, {MJogo, 6, false}},
        {C::Configurar, "Configurar", "BitBtnConfigurar", 337, "", CBotao, false, &T::BitBtnConfigurarClick, nullptr, nullptr, {MJogo, 7, true}},
        {C::Ajuda, "Ajuda", "BitBtnAjuda", 397, "F1", CBotao, false, &T::BitBtnAjudaClick, nullptr, nullptr, {MAjuda, 1, false}},
        {C::Sobre, "Sobre", "BitBtnSobre", 429, "", CBotao, false, &T::BitBtnSobreClick, nullptr, nullptr, {MAjuda, 3, true}},
        {C::Sair, "Sair", "BitBtnSair", 460, "", CBotao, false, &T::BitBtnSairClick, nullptr, nullptr, {MJogo, 9, true}},
        // The grid's menu, top to bottom.
        {C::AlternarNota, "Nota %1", nullptr, 0, "Ctrl+%1", CMenu | lcSoNaBranca | lcUmPorDigito | lcInterruptor, false, &T::AlternarNota, &T::PodeMarcar, &T::NotaLigada, {MJogada, 8, false, "Notas"}},
        {C::ExplicarPasso, "Explicar um passo", nullptr, 0, "Ctrl+H", CMenu, true, &T::ExplicarPasso, nullptr, nullptr, {MJogada, 5, false}},
        {C::ExplicarPassoInteiro, "Explicar o passo inteiro", nullptr, 0, "Ctrl+Shift+H", 0, false, &T::ExplicarPassoInteiro, nullptr, nullptr, {MJogada, 5, false}},
        {C::PreencherNotas, "Preencher notas", nullptr, 0, "Ctrl+M", CMenu, false, &T::PreencherNotas, nullptr, nullptr, {MJogada, 7, true}},
        {C::Desfazer, "Desfazer", nullptr, 0, "Ctrl+Z", CMenu, true, &T::Jogar<Jogadas::Desfazer>, &T::PodeDesfazer, nullptr, {MJogada, 1, false}},
        {C::Refazer, "Refazer", nullptr, 0, "Ctrl+Y; Ctrl+Shift+Z", CMenu, false, &T::Jogar<Jogadas::Refazer>, &T::PodeRefazer, nullptr, {MJogada, 2, false}},
        {C::ApagarNotasDaCelula, "Apagar notas desta casa", nullptr, 0, "", CMenu | lcSoNaBranca, false, &T::ApagarNotasDaCelula, &T::PodeApagarNotasDaCelula, nullptr, {MJogada, 9, false}},
        {C::ApagarNotas, "Apagar todas as notas", nullptr, 0, "", CMenu, false, &T::ApagarNotas, &T::PodeApagarNotas, nullptr, {MJogada, 10, false}},
        {C::Pausa, "Pausa", nullptr, 0, "Pause; Ctrl+Shift+P", CMenu | lcInterruptor, true, &T::Jogar<Jogadas::AlternarPausa>, &T::PodePausar, &T::EmPausa, {MJogada, 12, true}},
        {C::MostrarConflitos, "Mostrar conflitos", nullptr, 0, "", CMenu | lcInterruptor, false, &T::MostrarConflitos, nullptr, &T::ConflitosLigados, {MJogada, 13, false}},
        {C::MostrarRuns, "Mostrar corridas", nullptr, 0, "", CMenu | lcInterruptor, false, &T::MostrarRuns, nullptr, &T::RunsLigados, {MJogada, 14, false}},
        {C::Estatisticas, "Estatísticas…", nullptr, 0, "", CMenu, true, &T::MostrarEstatisticas, nullptr, nullptr, {MJogo, 8, false}},
        {C::Imprimir, "Imprimir…", nullptr, 0, "Ctrl+P", CMenu, false, &T::Imprimir, &T::HaBoard, nullptr, {MJogo, 4, true}},
        // Only in the menu bar.
        {C::Teclas, "Teclas e ajudas", nullptr, 0, "", 0, false, &T::MostrarTeclas, nullptr, nullptr, {MAjuda, 2, false}},
        // Right under "Preencher notas", which keeps the player's own marks.
        {C::SubstituirNotas, "Substituir todas as notas", nullptr, 0, "", 0, false, &T::SubstituirNotas, nullptr, nullptr, {MJogada, 7, false}},
        // The keys and clicks on the board itself.
        {C::EscreverDigito, nullptr, nullptr, 0, "", 0, false, &T::EscreverDigito, nullptr, nullptr},
        {C::ApagarCelula, nullptr, nullptr, 0, "", 0, false, &T::Jogar<Jogadas::ApagarCelula>, nullptr, nullptr},
        {C::Mover, nullptr, nullptr, 0, "", 0, false, &T::Mover, nullptr, nullptr},
        {C::Seleccionar, nullptr, nullptr, 0, "", 0, false, &T::Seleccionar, &T::PodeSeleccionar, nullptr},
        // The rule the moves above share with the long work and the pause; no request of its own.
        {C::Jogada, nullptr, nullptr, 0, "", 0, false, &T::Nada, nullptr, nullptr},
    }};
    // clang-format on
    return tabela;
}

// The '&' marks the accelerator letter of each menu bar title; Nenhum gives an empty title.
const char* TituloDoMenu(TMenuJanela AMenu) {
    switch (AMenu) {
    case TMenuJanela::Jogo:
        return "&Jogo";
    case TMenuJanela::Jogada:
        return "J&ogada";
    case TMenuJanela::Ajuda:
        return "&Ajuda";
    case TMenuJanela::Nenhum:
        break;
    }
    return "";
}

// The span views the static table, so it stays valid for the life of the program.
std::span<const TDefinicaoComando> TabelaDeComandos() {
    return TComandosDoJogo::Tabela();
}

// The index is built once on the first call, as a function-local static, so later lookups are a
// single array access.
const TDefinicaoComando& DefinicaoDe(TComando AComando) {
    // The rows in the order of the commands, found once.
    static const auto indice = [] {
        // Starts as all null pointers, and each row fills in the slot of its own command. Every
        // TComando value must be below 33 and must have a row before it is looked up here.
        std::array<const TDefinicaoComando*, 33> porComando{};
        for (const TDefinicaoComando& definicao : TComandosDoJogo::Tabela())
            porComando[static_cast<size_t>(definicao.Comando)] = &definicao;
        return porComando;
    }();
    return *indice[static_cast<size_t>(AComando)];
}

// Returns false only when there is no board. Any other character returns true, but only '1' to '9'
// run a command: '7' gives 0x37 − 0x30 = 7, which goes to EscreverDigito.
bool EscreverCaracter(TJogo& AJogo, QChar ACaracter) {
    if (!AJogo.Board()) return false;
    if (ACaracter >= u'1' && ACaracter <= u'9')
        AJogo.Executar(TPedido::ComDigito(TComando::EscreverDigito, ACaracter.unicode() - u'0'));
    return true;
}
