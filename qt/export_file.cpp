#include "export_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>

#include <string_view>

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

}  // namespace motus::qt
