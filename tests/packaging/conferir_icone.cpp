// Checks the installed icons from the outside, as a desktop reads them:
//   conferir_icone ICON.svg ICON.png...
// Every image is transparent in its corners and opaque in its middle, and the SVG, drawn at a
// PNG's side, covers the same pixels as that PNG (the same drawing, scaled); at 256 px, the side
// it is drawn at, it shows the same colours, digits included, and it holds no text that would
// take the desktop's fonts. Prints what it
// finds and ends with 1 at the first fault.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

#include <cstdlib>

namespace {

QTextStream saida(stdout);

bool Falhar(const QString& AMensagem) {
    QTextStream(stderr) << "FALHOU: " << AMensagem << '\n';
    return false;
}

// Transparent where the desktop's background must show, opaque where the cell is.
bool ConfereForma(const QImage& AImagem, const QString& ANome) {
    if (!AImagem.hasAlphaChannel()) return Falhar(ANome + QStringLiteral(" não tem transparência"));
    const int u = AImagem.width() - 1;
    for (const QPoint canto : {QPoint(0, 0), QPoint(u, 0), QPoint(0, u), QPoint(u, u)})
        if (qAlpha(AImagem.pixel(canto)) != 0)
            return Falhar(QStringLiteral("%1: o canto (%2, %3) não é transparente")
                              .arg(ANome)
                              .arg(canto.x())
                              .arg(canto.y()));
    if (qAlpha(AImagem.pixel(u / 2, u / 2)) != 255)
        return Falhar(ANome + QStringLiteral(": o meio não é opaco"));
    return true;
}

QImage DesenharSvg(QSvgRenderer& ARenderer, int ALado) {
    QImage imagem(ALado, ALado, QImage::Format_ARGB32);
    imagem.fill(Qt::transparent);
    QPainter pintor(&imagem);
    ARenderer.render(&pintor);
    return imagem;
}

// The share of pixels, opaque in both, whose colours differ plainly (a glyph in another font,
// a line elsewhere), not by the shading of an edge.
double DiferencaDeCor(const QImage& AUma, const QImage& AOutra) {
    int diferentes = 0;
    for (int y = 0; y < AUma.height(); ++y)
        for (int x = 0; x < AUma.width(); ++x) {
            const QRgb a = AUma.pixel(x, y), b = AOutra.pixel(x, y);
            if (qAlpha(a) < 255 || qAlpha(b) < 255) continue;
            if (std::abs(qGray(a) - qGray(b)) > 96) ++diferentes;
        }
    return double(diferentes) / (AUma.width() * AUma.height());
}

// The share of pixels that one image covers and the other does not.
double Diferenca(const QImage& AUma, const QImage& AOutra) {
    int diferentes = 0;
    for (int y = 0; y < AUma.height(); ++y)
        for (int x = 0; x < AUma.width(); ++x)
            if ((qAlpha(AUma.pixel(x, y)) > 127) != (qAlpha(AOutra.pixel(x, y)) > 127))
                ++diferentes;
    return double(diferentes) / (AUma.width() * AUma.height());
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication aplicacao(argc, argv);
    const QStringList argumentos = QGuiApplication::arguments();
    if (argumentos.size() < 3) return Falhar(QStringLiteral("uso: conferir_icone SVG PNG...")), 2;
    QFile ficheiroSvg(argumentos[1]);
    if (!ficheiroSvg.open(QIODevice::ReadOnly))
        return Falhar(argumentos[1] + QStringLiteral(" não se lê")), 1;
    // Text would be drawn in whatever font the desktop finds for the name.
    if (ficheiroSvg.readAll().contains("<text"))
        return Falhar(argumentos[1] +
                      QStringLiteral(" tem texto que depende das fontes do sistema")),
               1;
    QSvgRenderer svg(argumentos[1]);
    if (!svg.isValid()) return Falhar(argumentos[1] + QStringLiteral(" não é um SVG válido")), 1;
    for (const QString& caminho : argumentos.mid(2)) {
        QImage png(caminho);
        if (png.isNull()) return Falhar(caminho + QStringLiteral(" não se lê")), 1;
        png = png.convertToFormat(QImage::Format_ARGB32);
        const QImage desenho = DesenharSvg(svg, png.width());
        if (!ConfereForma(png, caminho) ||
            !ConfereForma(desenho, QStringLiteral("SVG a %1 px").arg(png.width())))
            return 1;
        const double diferenca = Diferenca(png, desenho);
        saida << caminho << ": " << png.width() << " px, " << qRound(diferenca * 1000) / 10.0
              << " % dos pixels cobertos de outro modo pelo SVG\n";
        if (png.width() == 256) {
            // The side the SVG is drawn at: the same digits in the same places.
            const double cor = DiferencaDeCor(png, desenho);
            saida << "  " << qRound(cor * 1000) / 10.0 << " % dos pixels com outra cor\n";
            if (cor > 0.02) return Falhar(caminho + QStringLiteral(": o SVG tem outras cores")), 1;
        }
        // Scaled from 256 px, a small side rounds its edge by a pixel on each side.
        if (diferenca > 0.05)
            return Falhar(caminho + QStringLiteral(": o SVG não é o mesmo desenho")), 1;
    }
    return 0;
}
