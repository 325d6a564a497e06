#pragma once
// "Zelvor05 - obsah qrkodu" (Tqrobsah): which label fields the QR code of the
// preview holds, kept in "qr_obsah/qrkod.ini".

#include <QDialog>

class QListWidget;

namespace vuzuda::ui::qr {

class QrContentDialog : public QDialog {
    Q_OBJECT
public:
    QrContentDialog(QString folder, QWidget* parent = nullptr);
    // Runs the dialog centred over its parent; the file is written on "převzít".
    static void open(const QString& folder, QWidget* parent);

private:
    void take();

    QString m_folder;
    QListWidget* m_list;
};

} // namespace vuzuda::ui::qr
