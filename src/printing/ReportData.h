#pragma once
// What the label reports of the preview and of the print job read alike: the other
// text of "text_jin.ini".

#include <QString>

namespace vuzuda::printing {

class ReportData {
public:
    // The text of "text_jin.ini" in folder with every carriage return a blank; empty when missing.
    static QString textJin(const QString& folder);
};

} // namespace vuzuda::printing
