#pragma once
// The producer's settings of one workstation: the row of nnavesky_nast that the
// settings dialog shows and edits.

#include <QString>

namespace vuzuda::settings {

struct ProducerSettings {
    QString regcislo;      // "Reg.číslo (CCCC)"
    QString zemevyroby;    // "Země výroby"
    QString czbio;         // "CZ-BIO-"
    QString vynechatOsivo; // "Vynechat druhy"
    QString druhyBrambory; // "Druhy pro brambory"
    QString druhySmesi;    // "Druhy pro směsi"
    QString druhyRlp;      // "Druhy pro RLP"
    QString emailUkzuz;    // "Email UKZUZ"
    QString obsahqr;       // QR content, shown through "qr_obsah/qrkod.ini"

    bool operator==(const ProducerSettings&) const = default;
};

} // namespace vuzuda::settings
