// The one table of the game's commands. Every way in is built from it: the side panel's
// buttons (at their drawn places), the keyboard shortcuts, the grid's menu and the menus of the
// window, each enabled from TJogo::PodeExecutar; and TJogo::Executar runs a request by its row.
#pragma once

#include "game/Estado.h"

#include <QChar>

#include <cstdint>
#include <span>

class TJogo;

// Where a command is offered besides its shortcuts.
enum TLugarComando : uint8_t {
    lcBotao = 1u << 0,       // a button of the side panel
    lcMenuGrelha = 1u << 1,  // the grid's menu
    lcSoNaBranca = 1u << 2,  // ... only when the menu is about a white cell
    lcUmPorDigito = 1u << 3, // one entry per digit, 1 to 9 (the marks)
    lcInterruptor = 1u << 4, // a switch with a check mark
};

// The menus of the window's menu bar, left to right.
enum class TMenuJanela : uint8_t { Nenhum, Jogo, Jogada, Ajuda };
inline constexpr TMenuJanela CMenusDaJanela[] = {TMenuJanela::Jogo, TMenuJanela::Jogada,
                                                 TMenuJanela::Ajuda};
// The menu's title (UTF-8), its access key after "&".
const char* TituloDoMenu(TMenuJanela AMenu);

// Where a command stands in the menu bar: its menu, its rank there (the entries go by rank,
// which need not follow the table's order) and a separator before it. An entry per digit
// goes into a submenu of that title.
struct TEntradaMenu {
    TMenuJanela Menu = TMenuJanela::Nenhum;
    uint8_t Ordem = 0;
    bool SeparadorAntes = false;
    const char* Submenu = nullptr;
};

struct TDefinicaoComando {
    TComando Comando;
    // The caption (UTF-8) on its button or menu entry; "%1" stands for the digit of an entry
    // per digit.
    const char* Legenda;
    // The button's object name and top in the side panel; none for a command without one.
    const char* NomeBotao;
    int32_t TopoBotao;
    // Its keyboard shortcuts in Qt's portable text, separated by "; " ("Ctrl+Y; Ctrl+Shift+Z"),
    // the first shown on its button and menu entry; "%1" stands for the digit as above.
    const char* Atalhos;
    uint8_t Lugares;
    // A separator before it in a menu.
    bool SeparadorAntes;
    // Runs the request on the game: true when it did something.
    bool (*Fazer)(TJogo&, const TPedido&);
    // Whether it has something to act on now, beyond the busy rule; none: always.
    bool (*Pode)(const TJogo&, const TPedido&);
    // A switch's position; none for a command that is no switch.
    bool (*Ligado)(const TJogo&, const TPedido&);
    // Its entry in the window's menu bar; none for the keys and clicks on the board.
    TEntradaMenu NaBarra{};
};

// Every command, in the order the side panel and the grid's menu list them.
std::span<const TDefinicaoComando> TabelaDeComandos();
// The row of AComando.
const TDefinicaoComando& DefinicaoDe(TComando AComando);

// A character typed on the board: a digit from 1 to 9 is written as a request (refused as any
// move may be); every other character is taken too, with no effect, so that it reaches nothing
// else. False only when there is no board to take it.
bool EscreverCaracter(TJogo& AJogo, QChar ACaracter);
