#pragma once
// The QR content file "qr_obsah/qrkod.ini": the settings dialog's working copy of
// the obsahqr column of the settings table.

#include <QString>

namespace vuzuda::settings {

class QrContentFile {
public:
    explicit QrContentFile(const QString& programFolder);

    const QString& path() const { return m_path; }
    bool exists() const;
    // The file's lines joined by line breaks; empty when there is no file.
    QString text() const;
    // Writes text line by line (the folder is made when missing); false when it cannot.
    bool write(const QString& text) const;
    void remove() const;

private:
    QString m_path;
    QString m_folder;
};

} // namespace vuzuda::settings
