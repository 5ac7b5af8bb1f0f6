/*
 * A picture is encoded to PNG in memory before the disk is touched, so a failed encoding leaves an
 * old file as it was. An empty reason string stands for success, both in what writePngFile returns
 * and in what toldWritten takes, and table cells are joined row by row into one text.
 */
#include "export_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QTableWidget>

#include <string_view>

#include "files/csv.h"
#include "files/experiment_file.h"
#include "files/file_write.h"

namespace motus::qt {

std::string writePngFile(const QString& path, const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return QCoreApplication::translate("FileCommands", "ошибка записи").toStdString();
    return writeFileReplacing(QFile::encodeName(path).toStdString(),
                              std::string_view(png.constData(), static_cast<std::size_t>(png.size())));
}

bool toldWritten(QLabel& status, Window& main, const QString& path, const std::string& reason, const QString& written) {
    if (reason.empty()) {
        status.setText(written);
        return true;
    }
    main.message(writeFailedMessage(path.toStdString(), reason));
    return false;
}

QString tableTsv(const QTableWidget& t) {
    // A cell or head that was not set has no item, and its null pointer becomes an empty text, so
    // the columns after it stay in line.
    const auto text = [](const QTableWidgetItem* item) { return item ? item->text().toStdString() : std::string(); };
    TsvWriter tsv;
    tsv.cell("");
    for (int c = 0; c < t.columnCount(); ++c) tsv.cell(text(t.horizontalHeaderItem(c)));
    tsv.endRow();
    for (int r = 0; r < t.rowCount(); ++r) {
        tsv.cell(text(t.verticalHeaderItem(r)));
        for (int c = 0; c < t.columnCount(); ++c) tsv.cell(text(t.item(r, c)));
        tsv.endRow();
    }
    return QString::fromStdString(tsv.take());
}

}  // namespace motus::qt
