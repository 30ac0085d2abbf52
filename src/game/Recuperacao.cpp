#include "game/Recuperacao.h"

#include "io/GravacaoSegura.h"
#include "model/UnitSomado.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QUuid>

namespace {

const QString CExtensaoJogo = QStringLiteral(".smd");
const QString CExtensaoBloqueio = QStringLiteral(".lock");
constexpr const char* CInicioDaMarca = "[SOMADO-RECUPERACAO ";

QString BloqueioDe(const QString& AJogo) {
    return AJogo.chopped(CExtensaoJogo.size()) + CExtensaoBloqueio;
}

bool EhCopiaPropria(const QFileInfo& AJogo) {
    if (AJogo.isSymLink() || AJogo.isJunction() || !AJogo.isFile()) return false;
    const QByteArray marca = TRecuperacao::Marca(AJogo.fileName());
    QFile ficheiro(AJogo.absoluteFilePath());
    if (!ficheiro.open(QIODevice::ReadOnly) || ficheiro.size() < marca.size()) return false;
    return ficheiro.seek(ficheiro.size() - marca.size()) && ficheiro.read(marca.size()) == marca;
}

// The session whose whole copy a file holds, from the mark at its end: empty when it holds no
// whole copy (a write cut short) or names no session of this program.
QString SessaoDaCopia(const QFileInfo& AFicheiro) {
    if (AFicheiro.isSymLink() || AFicheiro.isJunction() || !AFicheiro.isFile()) return {};
    const QByteArray inicio = CInicioDaMarca;
    const QByteArray marca = inicio + QUuid().toByteArray(QUuid::WithoutBraces) + "]\r\n";
    QFile ficheiro(AFicheiro.absoluteFilePath());
    if (!ficheiro.open(QIODevice::ReadOnly) || ficheiro.size() < marca.size() ||
        !ficheiro.seek(ficheiro.size() - marca.size()))
        return {};
    const QByteArray fim = ficheiro.read(marca.size());
    if (!fim.startsWith(inicio) || !fim.endsWith("]\r\n")) return {};
    const QUuid sessao = QUuid::fromString(QLatin1StringView(fim.mid(inicio.size()).chopped(3)));
    return sessao.isNull() ? QString() : sessao.toString(QUuid::WithoutBraces);
}

// A write cut short this long ago is no write under way: even a slow disk ends one in less.
constexpr qint64 CIdadeDeUmTemporarioPerdido = 60 * 60;

bool MaisVelhoQue(const QFileInfo& AFicheiro, qint64 ASegundos) {
    const QDateTime escrito = AFicheiro.lastModified();
    return escrito.isValid() && escrito.secsTo(QDateTime::currentDateTime()) > ASegundos;
}

// A folder reached through a link is somewhere else, maybe among the player's own files.
bool ELigacao(const QString& APasta) {
    const QFileInfo info(APasta);
    return info.isSymLink() || info.isJunction();
}

// A running program writes its lock whole before it counts as held: one that cannot be read
// was left by a program killed as it wrote it, or on a disk that filled up under it. Only one
// this young may still be on its way from a program starting now.
constexpr qint64 CIdadeDeUmBloqueioPorEscrever = 10;

bool Ilegivel(const QLockFile& ABloqueio) {
    qint64 pid = 0;
    QString maquina;
    QString programa;
    return !ABloqueio.getLockInfo(&pid, &maquina, &programa);
}

bool Antigo(const QString& ACaminho) {
    const QDateTime escrito = QFileInfo(ACaminho).lastModified();
    return !escrito.isValid() ||
           qAbs(escrito.secsTo(QDateTime::currentDateTime())) > CIdadeDeUmBloqueioPorEscrever;
}

// A lock held by no running program, now held by this one; null while a program holds it or
// when it cannot be made (AErro then says which). The lock never goes stale with age: a game
// may be played for days.
std::unique_ptr<QLockFile> TomarSeLivre(const QString& ACaminho, QLockFile::LockError* AErro) {
    auto bloqueio = std::make_unique<QLockFile>(ACaminho);
    bloqueio->setStaleLockTime(0);
    if (bloqueio->tryLock(0)) return bloqueio;
    if (bloqueio->error() == QLockFile::LockFailedError && Ilegivel(*bloqueio) &&
        Antigo(ACaminho) && bloqueio->removeStaleLockFile() && bloqueio->tryLock(0))
        return bloqueio;
    if (AErro) *AErro = bloqueio->error();
    return nullptr;
}

} // namespace

TRecuperacao::TRecuperacao(QString APasta) : FPasta(std::move(APasta)) {
    const QString sessao = QUuid::createUuid().toString(QUuid::WithoutBraces);
    FFicheiro = QDir(FPasta).filePath(sessao + CExtensaoJogo);
}

TRecuperacao::~TRecuperacao() {
    if (!FManter) Descartar();
    // The locks go with their objects; a game kept stays without one, for the next start.
}

// Readers of game files ignore what follows the game.
QByteArray TRecuperacao::Marca(const QString& AJogo) {
    return CInicioDaMarca + QFileInfo(AJogo).completeBaseName().toUtf8() + "]\r\n";
}

bool TRecuperacao::PastaPropria() const {
    return !FPasta.isEmpty() && !ELigacao(FPasta);
}

QString TRecuperacao::PastaPredefinida() {
    const QString pasta = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (pasta.isEmpty()) return {};
    return QDir(pasta).filePath(QStringLiteral("recuperacao"));
}

void TRecuperacao::Bloquear() {
    if (FBloqueio) return;
    if (ELigacao(FPasta))
        throw ESomadoError(Format("A pasta \"%s\" é uma ligação para outro sítio: as cópias de "
                                  "segurança só são guardadas numa pasta própria do Somado.",
                                  QDir::toNativeSeparators(FPasta).toUtf8().constData()));
    if (!QDir().mkpath(FPasta))
        throw ESomadoError(Format("Não foi possível criar a pasta \"%s\".",
                                  NomeSemPasta(FPasta).toUtf8().constData()));
    auto bloqueio = TomarSeLivre(BloqueioDe(FFicheiro), nullptr);
    if (!bloqueio)
        throw ESomadoError(Format("Não foi possível criar o ficheiro \"%s\".",
                                  NomeSemPasta(BloqueioDe(FFicheiro)).toUtf8().constData()));
    FBloqueio = std::move(bloqueio);
}

void TRecuperacao::Guardar(const QByteArray& ATexto) {
    Bloquear();
    GravarFicheiroInteiro(FFicheiro, ATexto + TRecuperacao::Marca(FFicheiro));
    FTemJogo = true;
}

void TRecuperacao::Descartar() {
    if (!FTemJogo) return;
    QFile::remove(FFicheiro);
    FTemJogo = false;
}

// What killed sessions left between their writes: a whole copy still under its temporary name
// takes the place its session did not live to give it; a write cut short, once old enough, and
// the lock of a session that left no game, go.
void TRecuperacao::Arrumar() {
    const QDir pasta(FPasta);
    const QFileInfoList temporarios = pasta.entryInfoList(
        {QStringLiteral(".somado-??????")}, QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& temporario : temporarios) {
        const QString sessao = SessaoDaCopia(temporario);
        if (sessao.isEmpty()) {
            if (MaisVelhoQue(temporario, CIdadeDeUmTemporarioPerdido))
                QFile::remove(temporario.absoluteFilePath());
            continue;
        }
        const QString jogo = pasta.filePath(sessao + CExtensaoJogo);
        if (jogo == FFicheiro) continue;
        // Held: its program runs, and the copy is its write under way.
        const auto bloqueio = TomarSeLivre(BloqueioDe(jogo), nullptr);
        if (!bloqueio || !temporario.exists()) continue;
        QFile::remove(jogo);
        QFile::rename(temporario.absoluteFilePath(), jogo);
    }
    const QFileInfoList bloqueios = pasta.entryInfoList(
        {QLatin1Char('*') + CExtensaoBloqueio}, QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& bloqueio : bloqueios) {
        // Only a session's own name: a lock of a game still there is taken with the game.
        const QString base = bloqueio.completeBaseName();
        if (QUuid::fromString(base).isNull() || pasta.exists(base + CExtensaoJogo)) continue;
        // Taken when its program is gone, and removed as it is let go.
        TomarSeLivre(bloqueio.absoluteFilePath(), nullptr);
    }
}

QString TRecuperacao::TomarAbandonado() {
    LargarAbandonado();
    FAviso.clear();
    const QDir pasta(FPasta);
    if (!PastaPropria() || !pasta.exists()) return {};
    Arrumar();
    const QFileInfoList jogos = pasta.entryInfoList({QLatin1Char('*') + CExtensaoJogo},
                                                    QDir::Files | QDir::NoSymLinks, QDir::Time);
    for (const QFileInfo& jogo : jogos) {
        const QString caminho = jogo.absoluteFilePath();
        if (caminho == QFileInfo(FFicheiro).absoluteFilePath() || !EhCopiaPropria(jogo)) continue;
        QLockFile::LockError erro = QLockFile::NoError;
        auto bloqueio = TomarSeLivre(BloqueioDe(caminho), &erro);
        if (!bloqueio && erro != QLockFile::LockFailedError && FAviso.isEmpty())
            FAviso = QStringLiteral("Há um jogo por recuperar de uma sessão que não terminou "
                                    "normalmente, mas não foi possível reservá-lo: não foi "
                                    "possível criar o ficheiro \"%1\" na pasta \"%2\" (pasta "
                                    "só de leitura ou disco cheio?). O jogo fica lá guardado "
                                    "para um próximo arranque.")
                         .arg(NomeSemPasta(BloqueioDe(caminho)), QDir::toNativeSeparators(FPasta));
        // Another program may have recovered it between the listing and the lock.
        if (!bloqueio || !QFileInfo::exists(caminho)) continue;
        FAbandonado = caminho;
        FBloqueioAbandonado = std::move(bloqueio);
        return FAbandonado;
    }
    return {};
}

void TRecuperacao::EsquecerAbandonado() {
    if (FAbandonado.isEmpty()) return;
    QFile::remove(FAbandonado);
    LargarAbandonado();
}

QString TRecuperacao::PorDeParteAbandonado() {
    if (FAbandonado.isEmpty()) return {};
    const QString destino = PorDeParteComData(FAbandonado);
    LargarAbandonado();
    return destino;
}

void TRecuperacao::LargarAbandonado() {
    FAbandonado.clear();
    FBloqueioAbandonado.reset();
}
