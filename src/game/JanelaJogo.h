// What the game needs of the window: one notification, a way onto its thread, and the requests
// that need an answer (questions, file dialogs, the configuration and print dialogs) or that
// open one of its secondary windows.
#pragma once

#include "game/Configuracao.h"
#include "model/UnitSomado.h"
#include "pdf/UnitSomadoPdf.h"

#include <QString>

#include <cstdint>
#include <functional>

class TEstatisticas;

enum class TEstadoImpressao : uint8_t { Cancelada, Impressa, Falhou };

// What the print dialog came to.
struct TResultadoImpressao {
    TEstadoImpressao Estado = TEstadoImpressao::Cancelada;
    TConteudoImpressao Conteudo = TConteudoImpressao::ComoEsta;
    // Where the pages went: the printer's name, or the file the dialog printed to.
    QString Destino;
    int32_t Paginas = 0;
    // Why nothing, or not everything, was printed (Falhou).
    QString Erro;
};

// Answers of the confirmation boxes; a box dismissed without a button answers Cancelar.
enum class TResposta : uint8_t { Sim, Nao, Cancelar };

class IJanelaJogo {
public:
    virtual ~IJanelaJogo() = default;

    // Something changed: AMudancas holds TMudanca flags naming what to read again.
    virtual void Mudou(uint32_t AMudancas) = 0;
    // Runs AAccao on the window's thread once it is done with what it handles now. Called
    // from worker threads; never runs AAccao before returning.
    virtual void NoCicloPrincipal(std::function<void()> AAccao) = 0;

    // A modal confirmation box with "Sim", "Não" and, when ACancelar, "Cancelar"; "Sim" is
    // the default.
    virtual TResposta Perguntar(const QString& ATexto, bool ACancelar) = 0;
    // The puzzle file dialogs; false when the user cancels. The save dialog adds ".smd" when
    // the name has no extension, and asks nothing about existing files.
    virtual bool EscolherFicheiroParaGuardar(QString& ACaminho) = 0;
    virtual bool EscolherFicheiroParaAbrir(QString& ACaminho) = 0;
    // The configuration dialog, filled from AConfiguracao; on OK it holds what the user chose.
    virtual bool EditarConfiguracao(TConfiguracao& AConfiguracao) = 0;
    // Asks the window to close; closing then asks PodeFechar.
    virtual void Fechar() = 0;
    // The PDF save dialogs (neither asks about existing files). The batch dialog is offered
    // AProposto as the file name, in the folder of the name it held before.
    virtual bool EscolherFicheiroPdf(QString& ACaminho) = 0;
    virtual bool EscolherFicheiroLotePdf(const QString& AProposto, QString& ACaminho) = 0;
    // The print dialog with its preview of ABoard's pages, where the player picks what to print
    // and the printer; what came of it.
    virtual TResultadoImpressao Imprimir(const TSomadoBoard& ABoard) = 0;
    // The secondary windows: help (at its rules, or at its keys and aids), about, and the
    // statistics (none kept: an empty record).
    virtual void MostrarAjuda(bool ATeclas) = 0;
    virtual void MostrarSobre() = 0;
    virtual void MostrarEstatisticas(const TEstatisticas* AEstatisticas) = 0;

    // The program's general error report, for an error a command could not deal with.
    virtual void ReportarErro(const QString& AMensagem) = 0;
    // Runs AAccao on the window's thread after about AMs milliseconds; never once the window
    // is gone.
    virtual void Adiar(int32_t AMs, std::function<void()> AAccao) = 0;
};

// The question before a command replaces a file: true when ACaminho names no file, or when
// the player answers "Sim" to replacing it.
bool PodeSubstituir(IJanelaJogo& AJanela, const QString& ACaminho);

// A name as it was when the player chose it in a save dialog: where it led when it was a
// symbolic link (the end of the chain), empty when it was not.
struct TNomeEscolhido {
    QString Caminho;
    QString Ligacao;
};
TNomeEscolhido NomeEscolhido(const QString& ACaminho);
// Just before a save writes: true when the name still leads where it did when it was chosen,
// or when the player answers "Sim" to writing through the link that took its place since (the
// question names where it leads); ANome then takes the link as chosen.
bool ConfirmarLigacaoNova(IJanelaJogo& AJanela, TNomeEscolhido& ANome);
