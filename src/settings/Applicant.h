#pragma once
// One row of the applicant register nnavesky_dod.

#include <QString>

namespace vuzuda::settings {

struct Applicant {
    qint64 id = 0;
    QString name;      // dodavatel1
    QString line2;     // dodavatel2
    QString regNumber; // dodavatel3: the applicant's registration number
    QString regcislo;  // the producer's registration number when it was saved
    QString branch;    // filialka
    QString country;   // zemevyroby
    QString czbio;
    QString workstation; // pc
};

} // namespace vuzuda::settings
