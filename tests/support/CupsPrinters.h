#pragma once
// The print queues CUPS offers on this machine, as lpstat lists them.

#include "printing/InstalledPrinters.h"

#include <QProcess>

namespace vuzuda::test {

class CupsPrinters : public printing::InstalledPrinters {
public:
    QStringList names() const override {
        QProcess p;
        p.start(QStringLiteral("lpstat"), {QStringLiteral("-e")});
        p.waitForFinished(10000);
        return QString::fromLocal8Bit(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
};

} // namespace vuzuda::test
