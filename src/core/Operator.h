#pragma once
// The operator port: every message, question, input box, pick list and progress
// window goes through here, so each command runs headless in tests with a
// scripted operator and with the real dialogs in the program.

#include "core/DataTable.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace vuzuda::core {

enum class Icon { Information, Stop, Question, Error };

// Captions of the main window's message dialogs.
inline const QString kCaptionMain = QStringLiteral("Zelvor návěsky");
inline const QString kCaptionAlt = QStringLiteral("Zaziduz");

enum class SearchMode { Normal, Extended, Context };

struct PickRequest {
    DataTable table;
    QString displayColumn; // column shown in the list when no search column is given
    QString searchColumn;  // column searched first; the list shows the column searched in
    QString caption = QStringLiteral("Hledat");
    QString okCaption = QStringLiteral("převzít");
    int width = 0; // 0: the dialog's own width
    int startRow = 0;
    SearchMode mode = SearchMode::Normal;
    bool selectFields = true;
    QStringList fields;  // columns offered to search in; empty: every column but binary ones
    QString initialText; // search text the dialog opens with
};

class Operator {
public:
    virtual ~Operator() = default;

    // "\r" in a text is a line break. One button "OK".
    virtual void message(const QString& text, Icon icon = Icon::Information,
                         const QString& caption = kCaptionMain) = 0;
    // Returns the index of the chosen button, -1 when the dialog was closed.
    virtual int ask(const QString& text, const QStringList& buttons, Icon icon = Icon::Question,
                    const QString& caption = kCaptionMain) = 0;
    // Input box; nullopt on cancel.
    virtual std::optional<QString> input(const QString& caption, const QString& prompt,
                                         const QString& initial = {}) = 0;
    // Search and pick dialog; the chosen row index or nullopt on cancel. OK on an
    // empty table gives -1 (confirmed, no row).
    virtual std::optional<int> pick(const PickRequest& request) = 0;
    // The application's error box for an uncaught database or file error.
    virtual void error(const QString& text) = 0;

    // Progress window.
    virtual void showProgress(const QString& text) = 0;
    virtual void advanceProgress() = 0;
    virtual void hideProgress() = 0;
};

} // namespace vuzuda::core
