// Build-time tool: a Markdown text of the repository as an A4 PDF (the help documents of
// the program folder). Qt reads the Markdown and lays the pages out; fonts are embedded.
//   make_pdf <input.md> <output.pdf> <title>

#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <cstdio>

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_pdf <input.md> <output.pdf> <title>\n");
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "make_pdf: cannot read %s\n", argv[1]);
        return 1;
    }
    QTextDocument doc;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(10.5);
    doc.setDefaultFont(font);
    doc.setMarkdown(QString::fromUtf8(in.readAll()));

    const QString out = QString::fromLocal8Bit(argv[2]);
    QPdfWriter writer(out + QStringLiteral(".part"));
    writer.setTitle(QString::fromUtf8(argv[3]));
    writer.setCreator(QStringLiteral("vuzuda"));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                     QPageLayout::Millimeter));
    // QTextDocument::print keeps margins of 2 cm itself.
    writer.setResolution(96);
    doc.print(&writer);
    QFile::remove(out);
    return QFile::rename(out + QStringLiteral(".part"), out) ? 0 : 1;
}
