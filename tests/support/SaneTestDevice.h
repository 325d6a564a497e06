#pragma once
// SANE's "test" backend as the machine's only scanner, configured in a folder of the test
// process (SANE_CONFIG_DIR, read by every SANE session opened afterwards). The folder is
// the same for the whole process; each SaneTestDevice writes its configuration anew.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace vuzuda::test {

class SaneTestDevice {
public:
    struct Setup {
        int width = 700; // pixels, at 254 dpi (ten pixels a millimetre)
        int height = 1000;
        QString readStatus = QStringLiteral("Default"); // what sane_read returns, e.g. "SANE_STATUS_JAMMED"
        int devices = 1;                                // "test:0", "test:1", ...
        bool slow = false;                              // a tiny read every 0.2 s
    };

    explicit SaneTestDevice(const Setup& setup) {
        static QTemporaryDir dir;
        qputenv("SANE_CONFIG_DIR", dir.path().toLocal8Bit());
        write(dir.filePath(QStringLiteral("dll.conf")), "test\n");
        QByteArray conf = "number_of_devices " + QByteArray::number(setup.devices) +
                          "\nmode Color\ndepth 8\nresolution 254\n"
                          "test-picture \"Color pattern\"\n"
                          "read-status-code \"" +
                          setup.readStatus.toLatin1() + "\"\nbr_x " + QByteArray::number(setup.width / 10.0) +
                          "\nbr_y " + QByteArray::number(setup.height / 10.0) + "\n";
        if (setup.slow)
            conf += "read-limit true\nread-limit-size 64\nread-delay true\nread-delay-duration 200000\n";
        write(dir.filePath(QStringLiteral("test.conf")), conf);
    }

private:
    static void write(const QString& path, const QByteArray& text) {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(text);
    }
};

} // namespace vuzuda::test
