// The font the dialogs ask for: "Segoe UI" at a size in pixels, as on Windows; elsewhere the
// font substitution maps it to the nearest one installed.
#pragma once

#include <QFont>
#include <QString>

inline QFont FonteSegoe(int APixeis) {
    QFont fonte(QStringLiteral("Segoe UI"));
    fonte.setPixelSize(APixeis);
    return fonte;
}
