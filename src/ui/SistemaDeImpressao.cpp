#include "ui/SistemaDeImpressao.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPrinterInfo>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#ifdef SOMADO_COM_CUPS
#include <cups/cups.h>
#endif

namespace {

// One question, answered on its own thread whenever the system answers.
template <typename T> struct TPergunta {
    std::mutex Trinco;
    std::condition_variable Respondida;
    std::optional<T> Resposta;
    // Given up on: its late answer frees the next question.
    bool Expirou = false;
};

// A server that hangs holds its thread for minutes: while an earlier question is still
// unanswered, the system is not answering, and no other thread is started to wait on it.
std::atomic<bool> GPerguntaSemResposta{false};

// AQuestao on a thread of its own, waited for at most ALimiteMs while the window keeps
// painting (what the player types waits); nothing when no answer came in time.
template <typename T> std::optional<T> Perguntar(std::function<T()> AQuestao, int ALimiteMs) {
    if (GPerguntaSemResposta.load()) return std::nullopt;
    auto pergunta = std::make_shared<TPergunta<T>>();
    // Detached: a thread stuck in the print system must not hold the window, nor its end.
    std::thread([pergunta, questao = std::move(AQuestao)] {
        T resposta = questao();
        const std::lock_guard trinco(pergunta->Trinco);
        pergunta->Resposta = std::move(resposta);
        if (pergunta->Expirou) GPerguntaSemResposta.store(false);
        pergunta->Respondida.notify_all();
    }).detach();
    QElapsedTimer espera;
    espera.start();
    std::unique_lock trinco(pergunta->Trinco);
    while (!pergunta->Respondida.wait_for(trinco, std::chrono::milliseconds(50),
                                          [&] { return pergunta->Resposta.has_value(); })) {
        if (espera.elapsed() >= ALimiteMs) {
            pergunta->Expirou = true;
            GPerguntaSemResposta.store(true);
            return std::nullopt;
        }
        trinco.unlock();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        trinco.lock();
    }
    return pergunta->Resposta;
}

#ifdef SOMADO_COM_CUPS
// The user's jobs on the printer, every state: the largest number, and the state of the first
// one after AAntes (0 when none is there yet).
struct TTrabalhos {
    int Ultimo = 0;
    int Estado = 0;
};

TTrabalhos LerTrabalhos(const QByteArray& AImpressora, int AAntes) {
    cups_job_t* trabalhos = nullptr;
    const int n =
        cupsGetJobs2(CUPS_HTTP_DEFAULT, &trabalhos, AImpressora.constData(), 1, CUPS_WHICHJOBS_ALL);
    TTrabalhos lidos;
    int primeiro = 0;
    for (int i = 0; i < n; ++i) {
        lidos.Ultimo = std::max(lidos.Ultimo, trabalhos[i].id);
        if (trabalhos[i].id > AAntes && (primeiro == 0 || trabalhos[i].id < primeiro)) {
            primeiro = trabalhos[i].id;
            lidos.Estado = trabalhos[i].state;
        }
    }
    cupsFreeJobs(n, trabalhos);
    return lidos;
}
#endif

} // namespace

QString MensagemSistemaDeImpressaoParado() {
    return QStringLiteral("O sistema de impressão não responde. Verifique o serviço de impressão "
                          "e tente outra vez, ou use \"Exportar Puzzle\" para guardar o puzzle num "
                          "PDF.");
}

QStringList ImpressorasDoSistema(QString& AErro) {
    AErro.clear();
    const std::optional<QStringList> impressoras = Perguntar<QStringList>(
        [] { return QPrinterInfo::availablePrinterNames(); }, CEsperaPeloSistemaDeImpressaoMs);
    if (!impressoras) AErro = MensagemSistemaDeImpressaoParado();
    return impressoras.value_or(QStringList{});
}

int UltimoTrabalho(const QString& AImpressora) {
#ifdef SOMADO_COM_CUPS
    const QByteArray nome = AImpressora.toUtf8();
    return Perguntar<int>([nome] { return LerTrabalhos(nome, 0).Ultimo; },
                          CEsperaPeloSistemaDeImpressaoMs)
        .value_or(-1);
#else
    Q_UNUSED(AImpressora);
    return -1;
#endif
}

QString FalhaDoTrabalho(const QString& AImpressora, int AAntes) {
#ifdef SOMADO_COM_CUPS
    if (AAntes < 0) return {};
    const QByteArray nome = AImpressora.toUtf8();
    // The job is asked about until it ends or the time is up, all on the other thread.
    const std::optional<int> estado = Perguntar<int>(
        [nome, AAntes] {
            QElapsedTimer espera;
            espera.start();
            int ultimo = 0;
            while (espera.elapsed() < CEsperaPeloTrabalhoMs) {
                ultimo = LerTrabalhos(nome, AAntes).Estado;
                if (ultimo >= IPP_JSTATE_STOPPED) return ultimo;
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
            }
            return ultimo;
        },
        CEsperaPeloTrabalhoMs + CEsperaPeloSistemaDeImpressaoMs);
    switch (estado.value_or(0)) {
    case IPP_JSTATE_STOPPED:
        return QStringLiteral("A impressora \"%1\" parou o trabalho: o puzzle pode não ter sido "
                              "impresso. Verifique a impressora.")
            .arg(AImpressora);
    case IPP_JSTATE_CANCELED:
        return QStringLiteral("O trabalho foi cancelado na impressora \"%1\": o puzzle não foi "
                              "impresso.")
            .arg(AImpressora);
    case IPP_JSTATE_ABORTED:
        return QStringLiteral("A impressora \"%1\" não conseguiu imprimir o trabalho: o puzzle "
                              "não foi impresso.")
            .arg(AImpressora);
    default:
        return {};
    }
#else
    Q_UNUSED(AImpressora);
    Q_UNUSED(AAntes);
    return {};
#endif
}
