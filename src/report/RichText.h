#pragma once
// The plain text of an RTF document, as a TfrxRichView prints it: paragraphs
// and line breaks kept, fonts, colours and pictures dropped.

#include <QString>

namespace vuzuda::report {

class RichText {
public:
    // Text that does not start with "{\rtf" is returned as it is.
    static QString plainText(const QString& rtf);
};

} // namespace vuzuda::report
